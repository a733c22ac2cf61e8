/*
 * Maps the shell's command ids to actions on the main window and the shell host. Execute handles
 * the fixed ids in a switch, then the skin ids by offset, and returns false for any other id so
 * the caller can handle it. Language and skin choices are written to the settings and saved
 * straight away.
 */
#include "ui/shell/ShellCommands.h"

#include "common/Ini/SettingsStore.h"
#include "model/Log.h"
#include "ui/shell/AboutDialog.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/LanguageManager.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"

#include <QWidget>

ShellCommands::ShellCommands(IShellHost& shell, IMainWindow& window)
    : m_app(shell)
    , m_window(window)
{ }

bool ShellCommands::Execute(int command)
{
    switch (command) {
    case vlxshell::CmdShow:
        ShowWindow();
        return true;
    case vlxshell::CmdRunOnStartup:
        ToggleAutostart();
        return true;
    case vlxshell::CmdExit:
        m_window.CloseHandler();
        return true;
    case vlxshell::CmdAbout:
        ShowAbout();
        return true;
    case vlxshell::CmdLanguageChinese:
    case vlxshell::CmdLanguageEnglish:
        // The two language ids are consecutive, so 51 gives index 0 and 52 gives index 1.
        SwitchLanguage(command - vlxshell::CmdLanguageChinese);
        return true;
    default:
        break;
    }
    if (command >= vlxshell::CmdSkinFirst && command <= vlxshell::CmdSkinLast) {
        // The index is the offset from the first skin id, so command 73 gives skin index 2.
        ApplySkinCommand(command - vlxshell::CmdSkinFirst);
        return true;
    }
    return false;
}

void ShellCommands::SwitchLanguage(int languageIndex)
{
    m_app.SetLanguageIndex(languageIndex);
    m_app.Settings().WriteInt("Config", "Lang", languageIndex);
    m_app.Settings().Save();
    // The index is already stored and saved when the translator fails to load; in that case the
    // window and tray keep their current texts.
    if (!m_app.Languages().Load(languageIndex)) {
        VLX_LOG(vlxlog::Warn, "translator %d did not load", languageIndex);
        return;
    }
    m_window.Retranslate();
    // The window may have no tray controller; only an existing one is retranslated.
    if (TrayController* tray = m_window.Tray())
        tray->Retranslate();
}

void ShellCommands::ApplySkinCommand(int skinIndex)
{
    m_window.ApplySkin(skinIndex);
    m_app.Settings().WriteInt("Config", "colorIndex", skinIndex);
    m_app.Settings().Save();
}

void ShellCommands::ShowWindow()
{
    QWidget* window = m_window.Window();
    // showNormal restores a minimized or hidden window before it is raised and given focus.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

void ShellCommands::ToggleAutostart()
{
    if (!m_app.ToggleAutostart())
        VLX_LOG(vlxlog::Warn, "the autostart entry could not be changed");
}

void ShellCommands::ShowAbout()
{
    RunAboutDialog(m_window.Window(), AboutDialogDeps {});
}
