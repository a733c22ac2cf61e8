#pragma once
// Venue mode as the main window offers it: the main menu's
//   100 "Venue mode"   checkable: on runs the venue (VenueHost) and stops the one-box Wi-Fi link
//                      first; off ends the venue (and closes the Rooms window)
//   101 "Rooms…"       (venue mode on) the Rooms window over the running venue
// and the refusal of "Wireless" while venue mode is on (both would listen on the Wi-Fi port), with
// the reason in a message box. A venue mode kept on in config.ini is turned on with the window.

#include <QObject>
#include <QPointer>

class ConnectionController;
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

private:
    bool RefuseWireless();

    Parts m_parts;
    QPointer<RoomsWindow> m_rooms;
    int m_refreshMs = 2000;
};
