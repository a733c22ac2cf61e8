#pragma once
// The main window's logic: window initialisation and the close path, the window messages of the
// core layers, the timers, and the connection — the "USB" and "Wireless" buttons, the indicators,
// the scanning text while a wireless box is awaited and the wireless worker that connects it. It
// reaches the window's parts through CMainDlg's accessors.

#include "common/Link/WindowSink.h"

#include <cstdint>
#include <memory>

class CMainDlg;
class CWirelessWorkThread;
class ParamModel;

class CUIEventHandler
{
public:
    // Pause between a wireless box's arrival and the start of its connect task.
    static constexpr int kAcceptSettleMs = 500;
    static constexpr int kScanningPeriodMs = 500;
    static constexpr int kTipMs = 1000;

    explicit CUIEventHandler(CMainDlg& window);
    ~CUIEventHandler();

    // Window initialisation (after the window is published).
    void OnInitDialog();
    // The close path: tip, tray, tabs to the settings, link, wireless server, instance, loop.
    void OnClose();

    // Window messages; the result of a sent message.
    intptr_t OnMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    void OnTimer(uint32_t id);

    // Widget events.
    void OnUsbClicked();
    void OnWirelessClicked();
    void OnDeviceModeClicked();
    void OnPcModeClicked();
    void OnHelpClicked();

    // Full refresh of the shown parameters (UPDATE_ALL).
    void RefreshAll();
    void RefreshIndicators();
    void Retranslate();

    // State.
    bool IsInitialising() const { return m_initialising; }
    bool IsConnected() const;
    CWirelessWorkThread* Worker() const { return m_worker.get(); }
    // Tests shorten the pause after a wireless arrival.
    void SetAcceptSettleMs(int ms) { m_acceptSettleMs = ms; }

private:
    ParamModel& Model() const;
    void FitNarrowScreen();
    void OnWirelessAccepted();
    void OnWirelessResult(bool connected);
    // Opens the USB link and shows what the box holds.
    void OpenUsbLink();
    void StartWirelessConnect();
    void StopScanning();
    void ShowScanningText(int dots);
    void ShowTip(const char* sourceText);

    CMainDlg& m_window;
    bool m_initialising = false;
    bool m_closed = false;
    int m_scanningCounter = 0;
    int m_acceptSettleMs = kAcceptSettleMs;
    std::unique_ptr<CWirelessWorkThread> m_worker;
};
