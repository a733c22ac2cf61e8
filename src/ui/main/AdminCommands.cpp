/*
 * Runs the administrator menu commands for the main window. Execute dispatches a menu id to one
 * handler and reports whether it knew the id. Commands that talk to the box first check that the
 * link is open; the ones that do their own box work run it on the shared device job runner, behind
 * a loading window owned by the main window, and report results in message boxes without a
 * caption. Dialogs receive the services they need from the window's parts.
 */
#include "ui/main/AdminCommands.h"

#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/DlgCompare.h"
#include "ui/dialogs/DlgLogin.h"
#include "ui/dialogs/DlgSetNetWork.h"
#include "ui/dialogs/DlgVolumeLimit.h"
#include "ui/main/MainMenu.h"
#include "ui/main/WindowServices.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/Tr.h"

namespace {

// What a key-lock job found and did.
struct KeyLockResult
{
    // The defaults describe a job that never ran: nothing was locked, and the result is
    // LinkClosed.
    bool wasLocked = false;
    LinkResult set = LinkStatus::LinkClosed;
};

} // namespace

AdminCommands::AdminCommands(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(parts)
{ }

// True means the id belongs here, even when a check inside the handler stops the command; false
// lets the caller try other handlers.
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
        // User and administrator mode share one handler, and the flag says which mode is wanted.
        SwitchUserMode(command == vlxmenu::CmdAdministratorMode);
        return true;
    case vlxmenu::CmdNetworkSetting:
        OpenNetworkSettings();
        return true;
    case vlxmenu::CmdCompare:
    case vlxmenu::CmdHistory:
        OpenCompare(command == vlxmenu::CmdHistory);
        return true;
    default:
        return false;
    }
}

bool AdminCommands::IsConnected() const
{
    return m_parts.services.facade.IsLinkOpen();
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
    vlxui::ShowMessageBox(&m_parts.window, vlxui::Tr(sourceText), vlxui::MsgCaption::None);
}

DeviceJobOptions AdminCommands::JobOptions() const
{
    DeviceJobOptions options;
    options.loadingText = vlxui::Tr("Loading,Please wait");
    options.loadingOwner = &m_parts.window;
    return options;
}

void AdminCommands::ToggleKeyLock()
{
    if (!RequireConnected())
        return;
    // The lock is read and set inside one job, so the toggle is based on the state the box reports
    // at that moment.
    m_parts.services.jobs.Run(
        this,
        [](LinkFacade& link) {
            KeyLockResult result;
            result.wasLocked = link.IsKeyLocked();
            result.set = link.SetKeyLock(!result.wasLocked);
            return result;
        },
        [this](const KeyLockResult& result) {
            // The message follows the state before the toggle: a box that was locked gets "Key
            // unlock", and an unlocked one gets "Key locked".
            if (!result.set)
                Say("Set key lock status failed");
            else
                Say(result.wasLocked ? "Key unlock" : "Key locked");
        },
        JobOptions());
}

bool AdminCommands::EnsureLoggedIn()
{
    const LinkSession& session = m_parts.services.facade.Session();
    if (session.AdminLoggedIn())
        return true;
    RunLoginDialog(&m_parts.window, LoginDialogDeps {m_parts.services.jobs});
    // The login dialog runs modally, and the session is read again after it closes, so a cancelled
    // or failed login stops the command.
    return session.AdminLoggedIn();
}

void AdminCommands::SwitchUserMode(bool administrator)
{
    // The login is checked only once the link is known to be open, so no login dialog opens
    // without a box.
    if (!RequireConnected() || !EnsureLoggedIn())
        return;
    m_parts.services.jobs.Run(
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
    RunChangePwdDialog(&m_parts.window, ChangePwdDialogDeps {change, m_parts.services.jobs});
}

void AdminCommands::EditVolumeLimits()
{
    const ParamModel& model = m_parts.services.model;
    // This command needs no open link. Because the window is modal, the lowering below runs only
    // after it closes, as one change set of its own.
    RunVolumeLimitDialog(&m_parts.window, VolumeLimitDialogDeps {model, m_parts.services.editor});
    // The volume bar watches the model and shows the lowered volumes itself.
    LowerVolumesToLimits(model, m_parts.services.editor);
}

void AdminCommands::OpenNetworkSettings()
{
    WindowServices& services = m_parts.services;
    // The language index is passed so that the dialog's help window opens in the matching
    // language.
    RunNetworkSettingsDialog(&m_parts.window,
        NetworkSettingsDialogDeps {
            services.jobs, services.wireless.Addresses(), m_parts.shell.LanguageIndex()});
}

void AdminCommands::OpenCompare(bool history)
{
    RunCompareDialog(&m_parts.window, CompareDeps(history));
}

void AdminCommands::CompareWithBox(const vlxcompare::Settings& settings, const QString& name)
{
    // Comparing with a given document starts from the deps without history and adds that document
    // and its name.
    CompareDialogDeps deps = CompareDeps(false);
    deps.document = settings;
    deps.documentName = name;
    RunCompareDialog(&m_parts.window, deps);
}

CompareDialogDeps AdminCommands::CompareDeps(bool history) const
{
    WindowServices& services = m_parts.services;
    UndoHistory& undo = services.history;
    // asOneStep wraps the dialog's edits between BeginGesture and EndGesture, so they undo as one
    // step; it holds a reference to the undo history, so it must not be called once that history
    // is gone.
    return CompareDialogDeps {.model = services.model,
        .facade = services.facade,
        .jobs = services.jobs,
        .editor = services.editor,
        .asOneStep =
            [&undo](const std::function<void()>& edits) {
                undo.BeginGesture();
                edits();
                undo.EndGesture();
            },
        .snapshotFolder = services.snapshotFolder,
        .openHistory = history};
}
