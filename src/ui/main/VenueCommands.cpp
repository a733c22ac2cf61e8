#include "ui/main/VenueCommands.h"

#include "common/Link/LinkFacade.h"
#include "common/NetWork/VenueRoomTransport.h"
#include "model/Log.h"
#include "ui/dialogs/DlgRooms.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/WindowServices.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"
#include "venue/RoomActions.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>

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
    // A box connected on USB takes the window: it leaves its room.
    connect(&m_parts.connection, &ConnectionController::blockReadIn, this, [this] {
        if (m_room && m_parts.services.facade.Session().Kind() == LinkKind::Usb)
            LeaveRoom();
    });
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
    Leave(false);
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
        LeaveRoom(); // before its session goes with the venue
        const bool wasOn = venue.IsOn();
        venue.TurnOff();
        if (wasOn)
            emit venueModeChanged();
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
    emit venueModeChanged();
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
            .refreshMs = m_refreshMs,
            .chooseRoom = [this](const std::string& address) { return ChooseRoom(address); },
            .chosenRoom = [this] { return ChosenRoom(); }});
    connect(this, &VenueCommands::roomChanged, m_rooms, &RoomsWindow::ShowChosenRoom);
    connect(m_rooms, &RoomsWindow::runFinished, this, &VenueCommands::ReadRoomAfterRun);
    return m_rooms;
}

bool VenueCommands::ChooseRoom(const std::string& address)
{
    VenueHost& venue = m_parts.services.venue;
    WindowServices& services = m_parts.services;
    if (!venue.IsOn())
        return false;
    if (services.jobs.IsBusy()) {
        VLX_LOG(vlxlog::Warn, "a device job is running: room %s not chosen", address.c_str());
        return false;
    }
    std::shared_ptr<VenueSession> session = venue.Server()->Find(address);
    if (!session)
        return false;
    LinkFacade& facade = services.facade;
    if (m_room && &m_room->Session() == session.get()) {
        if (!facade.IsLinkOpen())
            m_parts.connection.ConnectWireless();
        return true;
    }
    if (!m_parts.connection.MayConnect(LinkKind::Wireless))
        return false; // the offline document stays
    Leave(false);
    m_parts.connection.LeaveUsb(); // a box on USB gives the window over to the room
    m_room = std::make_unique<VenueRoomTransport>(std::move(session));
    m_oneBox = facade.TransportOf(LinkKind::Wireless);
    facade.SetTransport(LinkKind::Wireless, m_room.get());
    facade.SetLinkKind(LinkKind::Wireless);
    facade.Session().ClearFlags();
    VLX_LOG(vlxlog::Info, "the window tunes room %s", address.c_str());
    emit roomChanged();
    m_parts.connection.ConnectWireless();
    return true;
}

void VenueCommands::LeaveRoom()
{
    Leave(true);
}

void VenueCommands::Leave(bool tell)
{
    if (!m_room)
        return;
    WindowServices& services = m_parts.services;
    LinkFacade& facade = services.facade;
    services.jobs.Cancel(); // a job on the room's link ends with the room
    ParamSender& sender = facade.Sender();
    sender.StopWirelessSender();
    if (facade.TransportOf(LinkKind::Wireless) == m_room.get()) {
        // What was changed in this room goes to this room's box now, or nowhere (a flush takes
        // every pending row and drops them when the box is gone): never to the next room.
        // (On USB the rows pending are the USB box's.)
        const bool onRoom = facade.Session().Kind() == LinkKind::Wireless;
        if (onRoom)
            sender.Flush();
        facade.SetTransport(LinkKind::Wireless, m_oneBox);
        if (onRoom)
            facade.Session().ClearFlags();
    }
    VLX_LOG(vlxlog::Info, "the window leaves room %s", m_room->Address().c_str());
    m_room.reset();
    m_oneBox = nullptr;
    // An undo must never write one room's values into another.
    services.history.Clear();
    if (!tell)
        return;
    m_parts.connection.RefreshIndicators();
    emit roomChanged();
}

void VenueCommands::ReadRoomAfterRun()
{
    WindowServices& services = m_parts.services;
    if (!m_room || !m_rooms || !services.facade.IsLinkOpen() || services.jobs.IsBusy()
        || services.facade.Session().Kind() != LinkKind::Wireless)
        return;
    const std::string chosen = m_room->Address();
    const std::vector<vlxvenue::RoomRun> runs = m_rooms->Runner().Rooms();
    const bool touched = std::any_of(runs.begin(), runs.end(), [&chosen](const vlxvenue::RoomRun& run) {
        return run.address == chosen && run.state == vlxvenue::RoomRunState::Done;
    });
    if (!touched)
        return;
    // The action changed the box the window shows: the window reads it again (the undo history
    // goes with the read, as after any read of the box).
    services.jobs.Run(
        this, [](LinkFacade& link) { return link.ReadAll(); },
        [this](LinkResult read) {
            if (!read)
                VLX_LOG(vlxlog::Warn, "the tuned room was not read again: %s", read.Name());
            emit roomRead();
        });
}

bool VenueCommands::RoomOnline() const
{
    return m_room && m_room->IsUp();
}

std::string VenueCommands::ChosenRoom() const
{
    return m_room ? m_room->Address() : std::string();
}

QString VenueCommands::RoomCaption() const
{
    if (!m_room)
        return {};
    const std::string& address = m_room->Address();
    return QString::fromStdString(vlxvenue::RoomCaption(m_parts.services.venue.RoomName(address), address));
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
