#pragma once
// The main window's façade for window-level events: window initialisation, the full refresh the
// link or a connect asks for (UPDATE_ALL), the mode buttons and the "?" link, the language switch,
// and the close path. The connection itself (the link buttons, indicators, scanning text, connect
// job, tips) is the ConnectionController's; the parts of the window are CMainDlg's.

class CMainDlg;

class CUIEventHandler
{
public:
    explicit CUIEventHandler(CMainDlg& window);

    // Window initialisation (after the window is published).
    void OnInitDialog();
    // The close path: tip, tray, connection, tabs and settings, link, wireless server, instance,
    // event loop.
    void OnClose();

    // Every control from the parameter block, and the indicators (UPDATE_ALL).
    void RefreshAll();
    void Retranslate();

    // Widget events.
    void OnDeviceModeClicked();
    void OnPcModeClicked();
    void OnHelpClicked();

    bool IsInitialising() const { return m_initialising; }
    bool IsClosed() const { return m_closed; }

private:
    void FitNarrowScreen();

    CMainDlg& m_window;
    bool m_initialising = false;
    bool m_closed = false;
};
