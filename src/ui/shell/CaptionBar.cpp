#include "ui/shell/CaptionBar.h"

#include "ui/shell/Tr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

CaptionBar::CaptionBar(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_close(new QToolButton(this))
{
    setObjectName("caption");
    setFixedHeight(30);
    m_title->setObjectName("txt_title");
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet("color: white; font-weight: bold;");
    m_close->setObjectName("btn_close");
    m_close->setProperty("id", 2);
    m_close->setText(QString::fromUtf8("\u2715"));
    m_close->setAutoRaise(true);
    m_close->setStyleSheet("QToolButton { color: white; border: none; padding: 2px 8px; }"
                           "QToolButton:hover { background: #d9453c; }");
    m_close->setAccessibleName(vlxui::Tr("Close"));
    m_close->setToolTip(vlxui::Tr("Close"));
    connect(m_close, &QToolButton::clicked, this, &CaptionBar::closeClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 2, 0);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_close);
}

void CaptionBar::SetTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

QString CaptionBar::Title() const
{
    return m_title->text();
}

void CaptionBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr)
        window()->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void CaptionBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x2c, 0x4a, 0x78));
    gradient.setColorAt(1, QColor(0x1d, 0x33, 0x57));
    painter.fillRect(rect(), gradient);
}
