#include "ui/main/ModeGroup.h"

#include "ui/shell/Tr.h"
#include "ui/widgets/NyCheckButton.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

// Compact enough to fit the 36 % of the narrowest window that the volume bar leaves the group.
constexpr int kSpacing = 4;
constexpr int kLinkButtonMinimumWidth = 58;
constexpr int kHelpWidth = 18;
constexpr int kLightSize = 18;
// The link buttons' texts on their own (dark) button skin, in every window skin.
const QColor kLinkButtonText(0xdf, 0xe6, 0xee);
const QColor kLinkButtonTextChecked(0xff, 0xff, 0xff);

NyCheckButton* LinkButton(QWidget* parent, int id, const char* name, const char* caption)
{
    auto* button = new NyCheckButton(parent);
    button->setProperty("id", id);
    button->setObjectName(name);
    button->SetTranslationContext(QByteArray()); // their texts are shared ones
    button->SetCaption(QString::fromLatin1(caption));
    button->SetAutoCheck(false);
    button->setMinimumWidth(kLinkButtonMinimumWidth);
    button->SetTextColors(kLinkButtonText, kLinkButtonTextChecked);
    button->SetMultiColor(true);
    return button;
}

} // namespace

ModeGroup::ModeGroup(QWidget* parent)
    : QWidget(parent)
    , m_deviceMode(new QPushButton(this))
    , m_pcMode(new QPushButton(this))
    , m_usb(LinkButton(this, 1000, "btn_usb", "USB"))
    , m_wireless(LinkButton(this, 1001, "btn_wireless", "Wireless"))
    , m_help(new QPushButton(QStringLiteral("?"), this))
    , m_connectState(new ConnectionLight(this))
{
    setObjectName("modeWnd");
    m_deviceMode->setProperty("id", 9002);
    m_deviceMode->setObjectName("btn_devicemode");
    m_pcMode->setProperty("id", 9003);
    m_pcMode->setObjectName("btn_pcmode");
    m_help->setObjectName("link_description");
    m_help->setFlat(true);
    m_help->setCursor(Qt::PointingHandCursor);
    m_help->setFixedWidth(kHelpWidth);
    m_connectState->setObjectName("dev_connect_state");
    m_connectState->SetAutoCheck(false);
    m_connectState->setFixedSize(kLightSize, kLightSize);
    m_connectState->setFocusPolicy(Qt::NoFocus);
    m_connectState->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_connectState->SetTranslationContext(QByteArray());
    m_connectState->SetMultiTip(true);
    m_connectState->SetTips(QStringLiteral("Disconnected"), QStringLiteral("Connected"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(m_deviceMode);
    layout->addWidget(m_pcMode);
    layout->addSpacing(kSpacing);
    layout->addWidget(m_usb);
    layout->addWidget(m_wireless);
    layout->addWidget(m_help);
    layout->addWidget(m_connectState);
    layout->addStretch(1);
}

ConnectionLight::ConnectionLight(QWidget* parent)
    : NyCheckButton(parent)
{ }

void ConnectionLight::paintEvent(QPaintEvent*)
{
    // A ring in the body's text colour, which reads on the body in every skin, filled green while
    // connected: the state shows by the fill, not by a colour that may sink into the skin.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ring = palette().color(QPalette::WindowText);
    const QRectF circle = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setPen(QPen(ring, 2.0));
    painter.setBrush(isChecked() ? QBrush(kConnectedFill) : QBrush(Qt::NoBrush));
    painter.drawEllipse(circle);
}

void ModeGroup::ShowLinkState(bool connected, bool wireless)
{
    m_connectState->setChecked(connected);
    m_connectState->setAccessibleName(Tr(connected ? "Connected" : "Disconnected"));
    (wireless ? m_wireless : m_usb)->setChecked(connected);
}

void ModeGroup::Retranslate()
{
    m_deviceMode->setText(Tr(kMainWindowContext, "Device Mode"));
    m_pcMode->setText(Tr(kMainWindowContext, "PC Mode"));
    m_deviceMode->setAccessibleName(m_deviceMode->text());
    m_pcMode->setAccessibleName(m_pcMode->text());
    // At once, not when the buttons' own language-change events arrive.
    m_usb->SetCaption(QStringLiteral("USB"));
    m_wireless->SetCaption(QStringLiteral("Wireless"));
    m_usb->setAccessibleName(Tr(kMainWindowContext, "USB"));
    m_wireless->setAccessibleName(Tr(kMainWindowContext, "Wireless"));
    m_help->setAccessibleName(Tr(kMainWindowContext, "Wireless Connection Operation"));
    m_help->setToolTip(m_help->accessibleName());
    m_connectState->setAccessibleName(Tr(m_connectState->isChecked() ? "Connected" : "Disconnected"));
}
