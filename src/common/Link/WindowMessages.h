#pragma once
// Every number the core layers and the windows share, in one place: the main window's messages
// (WM_USER = 1024 based), the wParam values of UM_UI_UPDATE, the wireless worker's result messages
// (wParam = 1 success, 0 failure), the tray icon's message and the main window's timers.

#include <cstdint>

// Messages of the main window.
inline constexpr uint32_t UM_UI_UPDATE = 1124;
inline constexpr uint32_t UM_RESERVED = 1125; // accepted and ignored by the window
inline constexpr uint32_t UM_WIRELESS_ACCEPTED = 1126;
inline constexpr uint32_t UM_WIRELESS_RESULT = 1128;
inline constexpr uint32_t UM_MODE_NAMES_RESULT = 0x469;
inline constexpr uint32_t UM_SAVE_MODE_RESULT = 0x46A;
inline constexpr uint32_t UM_RECALL_MODE_RESULT = 0x46B;
inline constexpr uint32_t UM_PC_MODE_RESULT = 0x46C;
inline constexpr uint32_t UM_LINK_STATE = 1134;
inline constexpr uint32_t UM_USB_STATE = 1135;
inline constexpr uint32_t UM_EQ_DISPLAY = 1136;
inline constexpr uint32_t UM_VERSION_MISMATCH = 1137;
inline constexpr uint32_t UM_WIFI_LOADED = 1224;
inline constexpr uint32_t UM_WIFI_SET_RESULT = 1225;
// The tray icon's notification (lParam = the mouse message).
inline constexpr uint32_t UM_TRAY_NOTIFY = 2125;

// wParam values of UM_UI_UPDATE.
inline constexpr uintptr_t UPDATE_ALL = 256;
inline constexpr uintptr_t UPDATE_EQ_CURVE = 512;
inline constexpr uintptr_t UPDATE_SPDIF = 768;

// Timers of the main window.
inline constexpr uint32_t TIMER_TOPMOST = 1011;
inline constexpr uint32_t TIMER_PARAM_THROTTLE = 1012;
inline constexpr uint32_t TIMER_FOCUS_BAND = 1013;
inline constexpr uint32_t TIMER_HIDE_RENAME = 1014;
inline constexpr uint32_t TIMER_SCANNING = 1015;
