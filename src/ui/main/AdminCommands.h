#pragma once
// The main menu's commands for the box's administration:
//   3  "Enable Key Lock"        the keys' lock turned the other way: "Key unlock" / "Key locked",
//                               or "Set key lock status failed"
//   40 "User", 41 "Administrators"   the user mode, after the login ("Administrator password") when
//                               nobody has logged in during this connection; "Set user mode failed"
//   1  "Change Key Password", 2 "Change Admin Password"   the password dialog
//   16 "Volume Limit"           the volume limit window; afterwards a master volume above its new
//                               limit comes down to it
//   80 "NetWork Setting"        the network settings dialog, when one is plugged in
//                               (SetNetworkSettingsOpener); nothing otherwise
// A command that needs the box says "Device not connected" when no link is open. Every request to
// the box runs on the window's device job runner (on the UI thread over USB, on the wireless
// worker with the loading window over Wi-Fi); results are told in the window's message box.

#include "ui/dialogs/DlgChangePwd.h"

#include <QObject>

#include <functional>

class CMainDlg;
struct DeviceJobOptions;

class AdminCommands : public QObject
{
    Q_OBJECT
public:
    explicit AdminCommands(CMainDlg& window);

    // Runs a command of the list above; false for any other id.
    bool Execute(int command);

    void ToggleKeyLock();
    // administrator: 41 "Administrators" (true) or 40 "User" (false).
    void SwitchUserMode(bool administrator);
    void ChangePassword(const PasswordChange& change);
    void EditVolumeLimits();

    // What item 80 opens (the window plugs in the network settings dialog); empty: nothing.
    void SetNetworkSettingsOpener(std::function<void()> open) { m_openNetworkSettings = std::move(open); }
    void OpenNetworkSettings();

private:
    bool IsConnected() const;
    // True when connected; otherwise says "Device not connected".
    bool RequireConnected();
    // The login dialog unless the administrator has logged in during this connection; true when
    // logged in afterwards.
    bool EnsureLoggedIn();
    void Say(const char* sourceText);
    DeviceJobOptions JobOptions() const;

    CMainDlg& m_window;
    std::function<void()> m_openNetworkSettings;
};
