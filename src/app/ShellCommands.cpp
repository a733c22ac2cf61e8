/*
 * Turns a numeric shell command into an action on the main window or the app context: showing the
 * window, toggling autostart, exiting, the about box, a language or a skin. Language and skin
 * choices are written under Config in the settings and saved at once, so they last beyond this
 * run. Execute returns false only for an id it does not know, which leaves it to the caller.
 */
#include "app/ShellCommands.h"

#include "app/AboutDialog.h"
#include "app/AppContext.h"
#include "app/Autostart.h"
#include "app/IMainWindow.h"
#include "app/ShellIds.h"
#include "app/TrayIcon.h"
#include "model/Log.h"
#include "ui/dialogs/Tr.h"

#include <QWidget>

CShellCommands::CShellCommands(AppContext& app, IMainWindow& window)
    : m_app(app)
    , m_window(window)
{ }

bool CShellCommands::Execute(int command)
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
        // The language index is the offset from CmdLanguageChinese, so Chinese is index 0.
        SwitchLanguage(command - vlxshell::CmdLanguageChinese);
        return true;
    default:
        break;
    }
    // Skin ids form an inclusive range, and the offset from CmdSkinFirst is the skin index:
    // CmdSkinFirst itself gives skin 0.
    if (command >= vlxshell::CmdSkinFirst && command <= vlxshell::CmdSkinLast) {
        ApplySkinCommand(command - vlxshell::CmdSkinFirst);
        return true;
    }
    return false;
}

void CShellCommands::SwitchLanguage(int languageIndex)
{
    m_app.SetLanguageIndex(languageIndex);
    m_app.Settings().WriteInt("Config", "Lang", languageIndex);
    m_app.Settings().Save();
    // The index is stored and saved before the load is tried, so a failed load still persists the
    // choice while the window and tray keep their current text.
    if (!m_app.Languages().Load(languageIndex)) {
        VLX_LOG(vlxlog::Warn, "translator %d did not load", languageIndex);
        return;
    }
    m_window.Retranslate();
    if (CTrayController* tray = m_window.Tray())
        tray->Retranslate();
}

void CShellCommands::ApplySkinCommand(int skinIndex)
{
    m_window.ApplySkin(skinIndex);
    m_app.Settings().WriteInt("Config", "colorIndex", skinIndex);
    m_app.Settings().Save();
}

void CShellCommands::ShowWindow()
{
    QWidget* window = m_window.Window();
    window->showNormal();
    window->raise();
    window->activateWindow();
}

void CShellCommands::ToggleAutostart()
{
    // A failed toggle is only logged; Execute still reports the command as handled.
    AutostartEntry entry = m_app.Autostart();
    if (!entry.Toggle())
        VLX_LOG(vlxlog::Warn, "autostart entry %s could not be changed", entry.UserEntryPath().c_str());
}

void CShellCommands::ShowAbout()
{
    // exec blocks until the dialog closes, so the dialog can live on the stack.
    CDlgAbout about(m_window.Window());
    about.exec();
}
