#pragma once
// The main window's logic: its state (tab names, current page, scanning dots, the wireless worker),
// the window messages of the core layers, the timers, the connection buttons and indicators, the
// tab strip with its settings and the close path. It works on the widget pointers CMainDlg
// resolved once, never looks widgets up by name.

#include "common/Link/WindowSink.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class CMainDlg;
class CWirelessWorkThread;
class ParamModel;
struct MainWidgets;

// One row of the volume bar: slider 2000 + i, text 4000 + i.
struct VolumeBarRow
{
    int sliderId;
    int textId;
    int maximum;
    int param; // catalogue index of the volume
    int limit; // catalogue index of its limit
};
const std::array<VolumeBarRow, 3>& VolumeBarRows();

// Page index → page name, default tab name (source text).
struct PageRow
{
    const char* pageName;
    const char* defaultTabName;
};
const std::array<PageRow, 7>& PageRows();

class CUIEventHandler
{
public:
    // Pause between a wireless box's arrival and the start of its connect task.
    static constexpr int kAcceptSettleMs = 500;
    static constexpr int kScanningPeriodMs = 500;
    static constexpr int kHideRenameMs = 100;
    static constexpr int kFocusBandMs = 500;

    explicit CUIEventHandler(CMainDlg& window);
    ~CUIEventHandler();

    // Window initialisation (after the window is published).
    void OnInitDialog();
    // The close path: tip, tray, tabs to the settings, link, wireless server, instance, loop.
    void OnClose();
    bool IsClosed() const { return m_closed; }

    // Window messages; the result of a sent message.
    intptr_t OnMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    void OnTimer(uint32_t id);

    // Widget events.
    void OnVolumeSlider(int row, int position);
    void OnUsbClicked();
    void OnWirelessClicked();
    void OnDeviceModeClicked();
    void OnPcModeClicked();
    void OnHelpClicked();
    void OnChromeTabSelChanged(int oldPosition, int newPosition);
    void OnChromeTabDbClick(int position);
    void OnRenameCommit();
    void OnCtrlTab();

    // Full refresh of the shown parameters (UPDATE_ALL).
    void RefreshAll();
    void RefreshIndicators();
    // Volume bar positions for a window width (the re-layout while sizing).
    void LayoutVolumeBar(int windowWidth);
    void Retranslate();

    // State.
    int CurrentPage() const { return m_currentPage; }
    QString TabName(int tabId) const { return m_tabNames[static_cast<size_t>(tabId)]; }
    int ScanningCounter() const { return m_scanningCounter; }
    bool IsInitialising() const { return m_initialising; }
    bool IsConnected() const;
    CWirelessWorkThread* Worker() const { return m_worker.get(); }
    // Tests shorten the pause after a wireless arrival.
    void SetAcceptSettleMs(int ms) { m_acceptSettleMs = ms; }

private:
    ParamModel& Model() const;
    MainWidgets& W() const;
    void BuildTabStrip();
    void SelectPage(int page);
    void StartWirelessConnect();
    void StopScanning();
    void ShowScanningText();
    void ShowTip(const char* sourceText);
    void RefreshVolumeBar();
    int TabIdAt(int position) const;
    void SetTabText(int position);

    CMainDlg& m_window;
    bool m_handling = false;
    bool m_initialising = false;
    bool m_closed = false;
    std::array<QString, 7> m_tabNames;
    int m_currentPage = 0;
    int m_scanningCounter = 0;
    int m_renamePosition = -1;
    int m_acceptSettleMs = kAcceptSettleMs;
    std::unique_ptr<CWirelessWorkThread> m_worker;
    std::array<int, 3> m_volumeX {50, 280, 510};
};
