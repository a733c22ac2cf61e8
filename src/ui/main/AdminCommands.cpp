#include "ui/main/AdminCommands.h"

#include "common/Link/LinkFacade.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/DlgLogin.h"
#include "ui/dialogs/DlgVolumeLimit.h"
#include "ui/main/MainDlg.h"
#include "ui/main/MainMenu.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"

namespace {

// What a key-lock job found and did.
struct KeyLockResult
{
    bool wasLocked = false;
    LinkResult set = LinkStatus::LinkClosed;
};

} // namespace

AdminCommands::AdminCommands(CMainDlg& window)
    : QObject(&window)
    , m_window(window)
{ }

bool AdminCommands::Execute(int command)
{
    switch (command) {
    case vlxmenu::CmdChangeKeyPassword:
        ChangePassword(kKeyPasswordChange);
        return true;
    case vlxmenu::CmdChangeAdminPassword:
        ChangePassword(kAdminPasswordChange);
        return true;
    case vlxmenu::CmdKeyLock:
        ToggleKeyLock();
        return true;
    case vlxmenu::CmdVolumeLimit:
        EditVolumeLimits();
        return true;
    case vlxmenu::CmdUserMode:
    case vlxmenu::CmdAdministratorMode:
        SwitchUserMode(command == vlxmenu::CmdAdministratorMode);
        return true;
    case vlxmenu::CmdNetworkSetting:
        OpenNetworkSettings();
        return true;
    default:
        return false;
    }
}

bool AdminCommands::IsConnected() const
{
    const LinkFacade* facade = m_window.Devices().facade;
    return facade != nullptr && facade->IsLinkOpen() && m_window.Jobs() != nullptr;
}

bool AdminCommands::RequireConnected()
{
    if (IsConnected())
        return true;
    Say("Device not connected");
    return false;
}

void AdminCommands::Say(const char* sourceText)
{
    vlxui::ShowMessageBox(&m_window, vlxui::Tr(sourceText), vlxui::MsgCaption::None);
}

DeviceJobOptions AdminCommands::JobOptions() const
{
    DeviceJobOptions options;
    options.loadingText = vlxui::Tr("Loading,Please wait");
    options.loadingOwner = &m_window;
    return options;
}

void AdminCommands::ToggleKeyLock()
{
    if (!RequireConnected())
        return;
    m_window.Jobs()->Run(
        this,
        [](LinkFacade& link) {
            KeyLockResult result;
            result.wasLocked = link.IsKeyLocked();
            result.set = link.SetKeyLock(!result.wasLocked);
            return result;
        },
        [this](const KeyLockResult& result) {
            if (!result.set)
                Say("Set key lock status failed");
            else
                Say(result.wasLocked ? "Key unlock" : "Key locked");
        },
        JobOptions());
}

bool AdminCommands::EnsureLoggedIn()
{
    const LinkSession& session = m_window.Devices().facade->Session();
    if (session.AdminLoggedIn())
        return true;
    RunLoginDialog(&m_window, LoginDialogDeps {*m_window.Jobs()});
    return session.AdminLoggedIn();
}

void AdminCommands::SwitchUserMode(bool administrator)
{
    if (!RequireConnected() || !EnsureLoggedIn())
        return;
    m_window.Jobs()->Run(
        this, [administrator](LinkFacade& link) { return link.SetUserMode(administrator); },
        [this](LinkResult result) {
            if (!result)
                Say("Set user mode failed");
        },
        JobOptions());
}

void AdminCommands::ChangePassword(const PasswordChange& change)
{
    if (!RequireConnected())
        return;
    RunChangePwdDialog(&m_window, ChangePwdDialogDeps {change, *m_window.Jobs()});
}

void AdminCommands::EditVolumeLimits()
{
    const ParamModel& model = *m_window.Devices().model;
    RunVolumeLimitDialog(&m_window, VolumeLimitDialogDeps {model, m_window.Editor()});
    // The volume bar watches the model and shows the lowered volumes itself.
    LowerVolumesToLimits(model, m_window.Editor());
}

void AdminCommands::OpenNetworkSettings()
{
    if (m_openNetworkSettings)
        m_openNetworkSettings();
}
