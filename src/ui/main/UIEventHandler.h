#pragma once
// The main window's façade for window-level events: window initialisation, the full refresh the
// link or a connect asks for (UPDATE_ALL), the mode buttons and the "?" link, the language switch,
// and the close path. The connection itself (the link buttons, indicators, scanning text, connect
// job, tips) is the ConnectionController's; the parts of the window are CMainDlg's.

class ChannelPages;
class ConnectionController;
class IMainWindow;
class IShellHost;
class ITimerHost;
class LinkEvents;
class SkinPainter;
class TabStripController;
class QWidget;
class VolumeBar;
struct WindowServices;

class CUIEventHandler
{
public:
    // What the handler works with; all of it belongs to the window or outlives it.
    struct Parts
    {
        IMainWindow& window; // the window as the shell drives it: its widget, its tray, its skin
        const SkinPainter& skin; // the skin shown (saved on close)
        IShellHost& shell; // settings, language, the instance
        WindowServices& services; // the link, the wireless server, the preset dialogs' context
        ITimerHost& timers; // the parameter sender's throttle timer
        LinkEvents& events;
        ConnectionController& connection;
        TabStripController& tabs;
        VolumeBar& volumes;
        ChannelPages& channels;
    };

    explicit CUIEventHandler(Parts parts);
    CUIEventHandler(const CUIEventHandler&) = delete;
    CUIEventHandler& operator=(const CUIEventHandler&) = delete;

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
    QWidget& Window() const;

    Parts m_parts;
    bool m_initialising = false;
    bool m_closed = false;
};
