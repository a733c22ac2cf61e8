#include "ui/main/VenueCommands.h"

#include "ui/dialogs/DlgRooms.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/WindowServices.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"

#include <QTimer>
#include <QWidget>

namespace {

constexpr const char* kContext = "main_menu";

QString T(const char* source)
{
    return vlxui::Tr(kContext, source);
}

} // namespace

VenueCommands::VenueCommands(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(parts)
{
    m_parts.connection.SetWirelessRefusal([this] { return RefuseWireless(); });
    if (m_parts.services.venue.Configured()) {
        // After the window is up: a venue that cannot listen is said over the window.
        QTimer::singleShot(0, this, [this] {
            if (!IsVenueMode())
                SetVenueMode(true);
        });
    }
}

// The connection controller may be gone already (it is the window's member; this is its child).
VenueCommands::~VenueCommands()
{
    delete m_rooms.data(); // its reads and runs end here, while the venue still runs
}

bool VenueCommands::Execute(int command)
{
    switch (command) {
    case vlxvenuemenu::CmdVenueMode:
        SetVenueMode(!IsVenueMode());
        return true;
    case vlxvenuemenu::CmdRooms:
        OpenRooms();
        return true;
    default:
        return false;
    }
}

RoomsWindow* VenueCommands::Rooms() const
{
    return m_rooms;
}

bool VenueCommands::IsVenueMode() const
{
    return m_parts.services.venue.IsOn();
}

bool VenueCommands::SetVenueMode(bool on)
{
    VenueHost& venue = m_parts.services.venue;
    if (!on) {
        delete m_rooms.data();
        venue.TurnOff();
        return true;
    }
    if (venue.IsOn())
        return true;
    m_parts.connection.LeaveWireless();
    if (!venue.TurnOn()) {
        vlxui::ShowMessageBox(&m_parts.window,
            T("Venue mode cannot start: the Wi-Fi port %1 is in use by another program.")
                .arg(venue.Options().tcpPort),
            vlxui::MsgCaption::Prompt);
        return false;
    }
    return true;
}

RoomsWindow* VenueCommands::OpenRooms()
{
    VenueHost& venue = m_parts.services.venue;
    if (!venue.IsOn())
        return nullptr;
    if (m_rooms) {
        m_rooms->show();
        m_rooms->raise();
        m_rooms->activateWindow();
        return m_rooms;
    }
    WindowServices& services = m_parts.services;
    m_rooms = ShowRoomsDialog(&m_parts.window,
        RoomsDialogDeps {.venue = *venue.Server(),
            .roomName = [&venue](const std::string& address) { return venue.RoomName(address); },
            .setRoomName = [&venue](const std::string& address,
                               const std::string& name) { venue.SetRoomName(address, name); },
            .modeFolder = services.modeFolder,
            .snapshotFolder = services.snapshotFolder,
            .refreshMs = m_refreshMs});
    return m_rooms;
}

bool VenueCommands::RefuseWireless()
{
    if (!IsVenueMode())
        return false;
    vlxui::ShowMessageBox(&m_parts.window,
        T("Venue mode is on: the venue serves every box over Wi-Fi, so the one-box Wi-Fi link is off. "
          "Open Rooms to see the boxes, or turn Venue mode off in the main menu to use Wireless."),
        vlxui::MsgCaption::Prompt);
    return true;
}
