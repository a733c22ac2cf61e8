#pragma once
// Numbers the application shell shares with the main window: the window's default and minimum size,
// the tray callback message and the mouse messages it carries, the start-up topmost timer, and the
// command ids of the tray menu and of the main menu's language, skin and About items.

#include "common/Link/WindowMessages.h"

#include <cstdint>

namespace vlxshell {

// The program's icon ("ICON_LOGO"), a resource of the shell.
inline constexpr const char* kProgramIcon = ":/velvox/icons/velvox.svg";

inline constexpr int kMainWindowWidth = 1200;
inline constexpr int kMainWindowHeight = 630;
inline constexpr int kMainWindowMinimumWidth = 1024;
inline constexpr int kMainWindowMinimumHeight = 630;

inline constexpr uint32_t kTrayNotifyMessage = UM_TRAY_NOTIFY; // lParam = the mouse message
inline constexpr intptr_t kMouseLeftDown = 0x0201;
inline constexpr intptr_t kMouseRightDown = 0x0204;

inline constexpr int kTimerTopmost = static_cast<int>(TIMER_TOPMOST);
inline constexpr int kTopmostAtStartMs = 500;
inline constexpr int kTopmostOnRaiseMs = 200;

inline constexpr int kTrayIconId = 100;

enum Command : int {
    CmdShow = 7,
    CmdRunOnStartup = 8,
    CmdExit = 10,
    CmdLanguageChinese = 51,
    CmdLanguageEnglish = 52,
    CmdAbout = 63,
    CmdSkinFirst = 71, // 71 + skin index
    CmdSkinLast = 79,
};

} // namespace vlxshell
