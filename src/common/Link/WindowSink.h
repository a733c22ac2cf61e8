#pragma once
// How the core layers reach the main window: numbered messages, posted (queued) or sent (the
// caller waits until the window has handled it), and the window's timers. The UI implements
// these interfaces; core code keeps a pointer and checks it for null before every use.

#include <cstdint>

// Messages of the main window (WM_USER = 1024).
inline constexpr uint32_t UM_UI_UPDATE = 1124;
inline constexpr uint32_t UM_WIRELESS_ACCEPTED = 1126;
inline constexpr uint32_t UM_WIRELESS_RESULT = 1128;
inline constexpr uint32_t UM_LINK_STATE = 1134;
inline constexpr uint32_t UM_USB_STATE = 1135;
inline constexpr uint32_t UM_EQ_DISPLAY = 1136;
inline constexpr uint32_t UM_VERSION_MISMATCH = 1137;
inline constexpr uint32_t UM_WIFI_LOADED = 1224;
inline constexpr uint32_t UM_WIFI_SET_RESULT = 1225;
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

class IWindowSink
{
public:
    virtual ~IWindowSink() = default;
    // Queues the message for the window's thread and returns at once.
    virtual void Post(uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
    // Hands the message to the window and waits until it has been handled. Never call it from a
    // thread the window's thread may be waiting for.
    virtual intptr_t Send(uint32_t msg, uintptr_t wParam, intptr_t lParam) = 0;
};

// One-shot or repeating timers owned by the window; expiry comes back through the owner's
// handler (for the parameter sender: ParamSender::OnThrottleTimer).
class ITimerHost
{
public:
    virtual ~ITimerHost() = default;
    virtual void SetTimer(uint32_t id, uint32_t periodMs) = 0;
    virtual void KillTimer(uint32_t id) = 0;
};

// A millisecond tick count (wraps like any 32-bit tick count); tests drive it by hand.
class ITickClock
{
public:
    virtual ~ITickClock() = default;
    virtual uint32_t NowMs() const = 0;
};

// The monotonic clock of the process.
class SteadyTickClock : public ITickClock
{
public:
    uint32_t NowMs() const override;
};
