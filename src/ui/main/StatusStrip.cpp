/*
 * Turns link and model state into the status strip's texts. StatusFactsOf gathers the link kind,
 * box address, scene, device-mode name, key lock and user mode into a StatusFacts. Show stores
 * those facts and fills one plain-text label per field, plus a flat button after the link label
 * that asks for the Rooms window. SetField gives each label its text, a fixed accessible name and
 * its visibility, so a field that doesn't apply is hidden rather than left blank.
 */
#include "ui/main/StatusStrip.h"

#include "common/Link/BoxText.h"
#include "common/Link/LinkFacade.h"
#include "model/ParamCatalogue.h"
#include "model/ParamModel.h"
#include "ui/shell/Tr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

// Only the low seven bits decide the scene: a work-mode value of 0x80 still reads as Sing, while
// 0x01 or 0x81 read as Disco.
constexpr int kSceneBits = 0x7F; // the work-mode row's low bits: 0 Sing, otherwise Disco

// Both tables are indexed by the Field value, so they must stay in the fields' order; the
// accessible names are source texts that SetField translates.
constexpr std::array<const char*, StatusStrip::FieldCount> kObjectNames
    = {"status_link", "status_scene", "status_device_mode", "status_key_lock", "status_user_mode"};
constexpr std::array<const char*, StatusStrip::FieldCount> kAccessibleNames
    = {"Link", "Scene", "Device Mode", "Key Lock", "User Mode"};

QString QtText(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

StatusFacts StatusFactsOf(const LinkFacade& facade, const ParamModel& model, std::string boxAddress)
{
    StatusFacts facts;
    facts.linkOpen = facade.IsLinkOpen();
    facts.wireless = facade.Session().Kind() == LinkKind::Wireless;
    // The address is kept only for an open wireless link; otherwise it stays empty.
    if (facts.linkOpen && facts.wireless)
        facts.boxAddress = std::move(boxAddress);
    facts.disco = (model.GetParam(epi_MainWorkMode) & kSceneBits) != 0;
    // Without loaded mode names, or with an out-of-range current index, deviceMode stays empty and
    // Show hides that field.
    if (facts.linkOpen && facade.Session().ModeNamesLoaded()) {
        const size_t current = model.CurrentDeviceMode();
        if (current < model.DeviceModeNames().size()) {
            const DeviceModeName& field = model.DeviceModeNames()[current];
            facts.deviceMode = ShownModeName(std::string_view(field.data(), field.size()));
        }
    }
    facts.keyLocked = facade.IsKeyLocked();
    facts.administrator = facade.IsAdminMode();
    return facts;
}

StatusStrip::StatusStrip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("status_strip");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    for (int field = 0; field < FieldCount; ++field) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(kObjectNames[static_cast<size_t>(field)]));
        label->setTextFormat(Qt::PlainText);
        label->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(label);
        m_labels[static_cast<size_t>(field)] = label;
        // The rooms button goes right after the link label, so when shown it takes that label's
        // place in the row.
        if (field == Link) {
            m_rooms = new QPushButton(this);
            m_rooms->setObjectName("status_link_rooms");
            m_rooms->setFlat(true);
            m_rooms->setAutoDefault(false);
            m_rooms->setFocusPolicy(Qt::StrongFocus);
            m_rooms->setCursor(Qt::PointingHandCursor); // its look: the window's style sheet
            m_rooms->hide();
            connect(m_rooms, &QPushButton::clicked, this, &StatusStrip::roomsRequested);
            layout->addWidget(m_rooms);
        }
    }
    layout->addStretch(1);
    // With default facts, "Not connected" and "Sing" show, while device mode, key lock and user
    // mode stay hidden.
    Show(m_facts);
}

void StatusStrip::Show(const StatusFacts& facts)
{
    m_facts = facts;
    QString link = Tr(kMainWindowContext, "Not connected");
    if (facts.linkOpen && !facts.wireless)
        link = Tr(kMainWindowContext, "USB");
    else if (facts.linkOpen)
        link = facts.boxAddress.empty() ? Tr(kMainWindowContext, "Wireless")
                                        : Tr(kMainWindowContext, "Wireless %1").arg(QtText(facts.boxAddress));
    // An open offline document's name wins over any link or room text; a room reads as connected
    // when the link is open, and otherwise by whether the room is online.
    const bool offline = !facts.document.empty();
    if (offline)
        link = Tr(kMainWindowContext, "Offline: %1").arg(QtText(facts.document));
    else if (!facts.room.empty() && facts.linkOpen)
        link = Tr(kMainWindowContext, "Wi-Fi · %1").arg(QtText(facts.room));
    else if (!facts.room.empty() && facts.roomOnline)
        link = Tr(kMainWindowContext, "Wi-Fi · %1: not connected").arg(QtText(facts.room));
    else if (!facts.room.empty())
        link = Tr(kMainWindowContext, "Wi-Fi · %1 is offline: not connected").arg(QtText(facts.room));
    // In venue mode the link text moves onto the rooms button and the label hides.
    SetField(Link, link, !facts.venue);
    m_rooms->setVisible(facts.venue);
    m_rooms->setText(link);
    m_rooms->setAccessibleName(Tr(kMainWindowContext, "Link"));
    m_rooms->setAccessibleDescription(link);
    m_rooms->setToolTip(Tr(kMainWindowContext, "Open the Rooms window"));
    SetField(Scene, Tr(kMainWindowContext, facts.disco ? "Disco" : "Sing"));
    SetField(DeviceMode, Tr(kMainWindowContext, "Device mode: %1").arg(QtText(facts.deviceMode)),
        !facts.deviceMode.empty() && !offline);
    SetField(KeyLock, Tr(kMainWindowContext, facts.keyLocked ? "Keys locked" : "Keys unlocked"),
        facts.linkOpen && !offline);
    SetField(UserMode, Tr(kMainWindowContext, facts.administrator ? "Administrator" : "User"),
        facts.linkOpen && !offline);
}

void StatusStrip::SetField(Field field, const QString& text, bool shown)
{
    QLabel* label = m_labels[static_cast<size_t>(field)];
    label->setText(text);
    label->setAccessibleName(Tr(kMainWindowContext, kAccessibleNames[static_cast<size_t>(field)]));
    label->setAccessibleDescription(text);
    label->setVisible(shown);
}
