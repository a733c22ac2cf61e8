#pragma once
// The main menu's commands for the box's administration:
//   3  "Enable Key Lock"        the keys' lock turned the other way: "Key unlock" / "Key locked",
//                               or "Set key lock status failed"
//   40 "User", 41 "Administrators"   the user mode, after the login ("Administrator password") when
//                               nobody has logged in during this connection; "Set user mode failed"
//   1  "Change Key Password", 2 "Change Admin Password"   the password dialog
//   16 "Volume Limit"           the volume limit window; afterwards a master volume above its new
//                               limit comes down to it
//   80 "NetWork Setting"        the network settings dialog (the menu offers it while a box is
//                               connected over USB)
//   93 "Compare settings…"      the compare window (this PC against the box, or the factory
//                               settings without one); 94 "History…" opens it on the newest snapshot
// A command that needs the box says "Device not connected" when no link is open. Every request to
// the box runs on the window's device job runner (on the UI thread over USB, on the wireless
// worker with the loading window over Wi-Fi); results are told in the window's message box.

#include "ui/dialogs/DlgChangePwd.h"
#include "ui/dialogs/DlgCompare.h"

#include <QObject>

class IShellHost;
class QWidget;
struct DeviceJobOptions;
struct WindowServices;

class AdminCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdminCommands)
public:
    // What the commands work with; all of it outlives them.
    struct Parts
    {
        QWidget& window; // owns the dialogs, the message boxes and the loading window
        const IShellHost& shell; // the language of the network settings dialog
        WindowServices& services; // the link, the job runner, the edit path, the model
    };

    AdminCommands(Parts parts, QObject* parent);

    // Runs a command of the list above; false for any other id.
    bool Execute(int command);

    void ToggleKeyLock();
    // administrator: 41 "Administrators" (true) or 40 "User" (false).
    void SwitchUserMode(bool administrator);
    void ChangePassword(const PasswordChange& change);
    void EditVolumeLimits();

    void OpenNetworkSettings();
    // The compare window; `history`: with the newest box snapshot against the box.
    void OpenCompare(bool history);
    // The compare window with `settings` (shown as `name`) against the box.
    void CompareWithBox(const vlxcompare::Settings& settings, const QString& name);

private:
    bool IsConnected() const;
    // True when connected; otherwise says "Device not connected".
    bool RequireConnected();
    // The login dialog unless the administrator has logged in during this connection; true when
    // logged in afterwards.
    bool EnsureLoggedIn();
    void Say(const char* sourceText);
    DeviceJobOptions JobOptions() const;
    CompareDialogDeps CompareDeps(bool history) const;

    Parts m_parts;
};
