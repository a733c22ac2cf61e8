#include "ui/dialogs/DlgWirelessConnect.h"

#include "ui/shell/CaptionBar.h"
#include "ui/shell/Tr.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

DlgWirelessConnect::DlgWirelessConnect(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_caption(new CaptionBar(this))
    , m_text(new QLabel(this))
{
    setObjectName("XML_WIRELESSCONNECT");
    resize(kWidth, kHeight);
    setStyleSheet("DlgWirelessConnect { background: #f3f6fb; border: 1px solid #1d3357; }");
    m_text->setObjectName("txt_description");
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_text->setStyleSheet("color: #6b6b6b;");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_caption);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 10, 14, 10);
    body->addWidget(m_text, 1);
    layout->addLayout(body, 1);
    connect(m_caption, &CaptionBar::closeClicked, this, [this] { done(2); });
    Retranslate();
}

void DlgWirelessConnect::Place(int languageIndex)
{
    const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    QRect area;
    if (owner != nullptr)
        area = owner->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    QPoint topLeft = area.center() - QPoint(kWidth / 2, kHeight / 2);
    if (languageIndex != 0) {
        topLeft.ry() -= kEnglishRaise;
        resize(kWidth, kHeight);
    }
    move(topLeft);
}

int DlgWirelessConnect::Show(int languageIndex)
{
    DlgWirelessConnect dialog(QApplication::activeWindow());
    dialog.Place(languageIndex);
    return dialog.exec();
}

void DlgWirelessConnect::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

void DlgWirelessConnect::Retranslate()
{
    const QString title = vlxui::Tr(kTitle);
    setWindowTitle(title);
    setAccessibleName(title);
    m_caption->SetTitle(title);
    m_caption->CloseButton()->setAccessibleName(vlxui::Tr("Close"));
    m_text->setText(vlxui::Tr(kText));
    m_text->setAccessibleName(m_text->text());
}
