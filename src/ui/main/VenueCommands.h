#pragma once
// Venue mode as the main window offers it: the main menu's
//   100 "Venue mode"   checkable: on runs the venue (VenueHost) and stops the one-box Wi-Fi link
//                      first; off ends the venue (and closes the Rooms window)
//   101 "Rooms…"       (venue mode on) the Rooms window over the running venue
// and the refusal of "Wireless" while venue mode is on (both would listen on the Wi-Fi port), with
// the reason in a message box. A venue mode kept on in config.ini is turned on with the window.
//
// The room the window tunes: choosing a room (the Rooms window's double-click or Enter) plugs a
// VenueRoomTransport over that box's session into the wireless place of the window's link facade
// and runs the connect job over it (open the link, read both scenes), so the pages, the EQ graph,
// presets, dialogs and undo work on that box through their usual paths, and what the box sends
// unasked reaches the window. Leaving a room (another room chosen, venue mode off, the window
// closing) stops the window's sender, writes what is still pending to that room's box (or drops
// it when the box is gone), puts the one-box Wi-Fi transport back and clears the undo history, so
// nothing of one room ever reaches another. An action of the Rooms window that ran on the tuned
// room (a load, a recall, the volume limits) is followed by a read of that room into the window.
// Closing the Rooms window keeps the room; a box
// connected on USB takes the window from it.

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>

class ConnectionController;
class ILinkTransport;
class VenueRoomTransport;
class QWidget;
class RoomsWindow;
struct WindowServices;

namespace vlxvenuemenu {

enum Command : int {
    CmdVenueMode = 100,
    CmdRooms = 101,
};

} // namespace vlxvenuemenu

class VenueCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VenueCommands)
public:
    struct Parts
    {
        QWidget& window; // owns the Rooms window and the messages
        WindowServices& services; // the venue, the room names' settings, the folders
        ConnectionController& connection;
    };

    VenueCommands(Parts parts, QObject* parent);
    ~VenueCommands() override;

    // Runs a command of the list above; false for any other id.
    bool Execute(int command);
    // Turns venue mode on or off; false when it could not be turned on (the user has been told).
    bool SetVenueMode(bool on);
    bool IsVenueMode() const;
    // Opens the Rooms window (or raises the open one); null when venue mode is off.
    RoomsWindow* OpenRooms();
    RoomsWindow* Rooms() const;
    // How often the Rooms window reads its rooms (tests: shorter).
    void SetRoomsRefreshMs(int ms) { m_refreshMs = ms; }

    // Makes the box of `address` the one the window tunes (see above); the connect runs on the job
    // runner. Choosing the room the window tunes again connects it again when its link is down.
    // False when venue mode is off, no box has connected from the address, or a device job runs.
    bool ChooseRoom(const std::string& address);
    // The window leaves its room (nothing when it tunes none).
    void LeaveRoom();
    // The address of the room the window tunes; empty when none.
    std::string ChosenRoom() const;
    // The room as the window names it: "Room 12 (127.0.0.5)", the address alone when the room has
    // no name; empty when the window tunes none.
    QString RoomCaption() const;
    // The tuned room's box is connected to the venue; false when the window tunes none.
    bool RoomOnline() const;

signals:
    // The window tunes another room, or none any more.
    void roomChanged();
    // Venue mode turned on or off.
    void venueModeChanged();
    // The tuned room was read again after a Rooms window action that ran on it.
    void roomRead();

private:
    bool RefuseWireless();
    void Leave(bool tell);
    // A Rooms window action that changed the tuned room's box: the window reads it again.
    void ReadRoomAfterRun();

    Parts m_parts;
    std::unique_ptr<VenueRoomTransport> m_room; // in the facade's wireless place while it lives
    ILinkTransport* m_oneBox = nullptr; // the one-box Wi-Fi transport it stands in for
    QPointer<RoomsWindow> m_rooms;
    int m_refreshMs = 2000;
};
