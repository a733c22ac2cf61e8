#include "ui/shell/AboutDialog.h"

#include "ui/shell/CaptionBar.h"
#include "ui/shell/Tr.h"
#include "ui/shell/Version.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr const char* kContext = "dlg_about";
}

AboutDialog::AboutDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_caption(new CaptionBar(this))
    , m_name(new QLabel(this))
    , m_version(new QLabel(this))
{
    setObjectName("XML_ABOUT");
    setFixedSize(kWidth, kHeight);
    setStyleSheet("AboutDialog { background: #f3f6fb; border: 1px solid #1d3357; }");

    auto* icon = new QLabel(this);
    icon->setObjectName("img_logo");
    icon->setPixmap(QIcon(QStringLiteral(":/velvox/icons/velvox.svg")).pixmap(64, 64));
    icon->setFixedSize(64, 64);
    m_name->setObjectName("txt_name");
    m_name->setTextFormat(Qt::PlainText);
    m_name->setStyleSheet("font-size: 18px; font-weight: bold; color: #1d3357;");
    m_version->setObjectName("txt_version");
    m_version->setTextFormat(Qt::PlainText);
    m_version->setText(VersionText());
    m_version->setAccessibleName(VersionText());

    auto* texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(m_name);
    texts->addWidget(m_version);
    texts->addStretch();
    auto* body = new QHBoxLayout;
    body->setContentsMargins(24, 8, 24, 12);
    body->setSpacing(20);
    body->addWidget(icon, 0, Qt::AlignVCenter);
    body->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_caption);
    layout->addLayout(body, 1);
    connect(m_caption, &CaptionBar::closeClicked, this, [this] { done(2); });
    Retranslate();
}

QString AboutDialog::VersionText()
{
    return QStringLiteral(VELVOX_VERSION);
}

QString AboutDialog::ProductName() const
{
    return m_name->text();
}

void AboutDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

void AboutDialog::Retranslate()
{
    const QString title = vlxui::Tr(kContext, "About");
    setWindowTitle(title);
    setAccessibleName(title);
    m_caption->SetTitle(title);
    m_name->setText(vlxui::Tr(kContext, "Velvox"));
    m_name->setAccessibleName(m_name->text());
}
