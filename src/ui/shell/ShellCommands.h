#pragma once
// The shell's menu commands, shared by the tray menu and the main menu:
//   7 Show, 8 Run on startup, 10 Exit, 63 About, 51/52 language, 71..79 skin (71 + index).
// The main window hands every command id here first; Execute returns false for ids it does not own.

class IShellHost;
class IMainWindow;

class ShellCommands
{
public:
    ShellCommands(IShellHost& shell, IMainWindow& window);

    bool Execute(int command);

    // Language index 0 = Simplified Chinese, other = English: stored and saved at once, then the
    // translator is replaced, the window re-translated and the tray tip renewed.
    void SwitchLanguage(int languageIndex);
    // Applies the skin and stores "Config"/"colorIndex", saved at once.
    void ApplySkinCommand(int skinIndex);
    void ShowWindow();
    void ToggleAutostart();
    void ShowAbout();

private:
    IShellHost& m_app;
    IMainWindow& m_window;
};
