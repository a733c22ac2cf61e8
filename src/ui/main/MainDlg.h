#pragma once
// The program's main window: the caption bar, the volume bar with the mode group, the channel tab
// strip with the scanning text, and the page container. CMainDlg builds these parts and is the
// window's glue to the shell (IMainWindow), to the core layers (LinkEvents, the link facade's
// window sink, turns their messages into typed signals; ITimerHost for the window timers) and to
// the keyboard. The decisions are its collaborators': the handler (CUIEventHandler: window-level
// events and the close path), the connection (ConnectionController), the parts themselves; device
// operations run on the window's DeviceJobRunner, which its dialogs share.
//
// Its services (WindowServices: the device parts, the edit path, the job runner, the undo history,
// the settings) are handed in by the composition root and outlive the window, so the program and
// its tests wire the same parts.

#include "common/Link/WindowSink.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/QtWindowMessageQueue.h"
#include "ui/shell/ShellCommands.h"
#include "ui/shell/Skins.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class AdminCommands;
class DocumentCommands;
class VenueCommands;
class CUIEventHandler;
class ChannelPages;
class EqCoordinator;
class EqTextCommands;
class ConnectionController;
class SnapshotKeeper;
class IShellHost;
class LinkEvents;
class MainCaptionBar;
class MainMenu;
class ModeGroup;
class QLabel;
class QStackedWidget;
class QTimer;
class TabStripController;
class TrayController;
class VolumeBar;
class StatusStrip;
struct WindowServices;

class CMainDlg final : public QWidget, public IMainWindow, public ITimerHost
{
    Q_OBJECT
public:
    CMainDlg(IShellHost& shell, WindowServices& services);
    ~CMainDlg() override;
    Q_DISABLE_COPY_MOVE(CMainDlg)

    // IMainWindow
    QWidget* Window() override { return this; }
    QtWindowMessageQueue* MessageQueue() override { return &m_queue; }
    TrayController* Tray() override { return m_tray.get(); }
    void InitDialog() override;
    void Retranslate() override;
    void ApplySkin(int skinIndex) override;
    void CloseHandler() override;

    // ITimerHost: window timers (repeating until killed), any thread; each expiry calls the callback
    // given with it on the UI thread.
    void SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> onExpiry) override;
    void KillTimer(uint32_t id) override;
    bool IsTimerActive(uint32_t id) const;

    // The link's messages as signals (the facade's window sink once the window is initialised).
    LinkEvents& Events() const { return *m_events; }
    // What the window works with: the device parts, the one edit path every user edit of this
    // window and its dialogs takes (undo listens there; values from the box never pass through
    // it), the device job runner, the undo history, the settings.
    WindowServices& Services() const { return m_services; }

    // The collaborators and parts.
    CUIEventHandler& Handler() { return *m_handler; }
    AdminCommands& Admin() const { return *m_admin; }
    DocumentCommands& Documents() const { return *m_documents; }
    VenueCommands& Venue() const { return *m_venue; }
    MainMenu& Menu() const { return *m_menu; }
    ConnectionController& Connection() const { return *m_connection; }
    SnapshotKeeper& Snapshots() const { return *m_snapshots; }
    MainCaptionBar& Caption() const { return *m_caption; }
    VolumeBar& Volumes() const { return *m_volumes; }
    StatusStrip& Status() const { return *m_status; }
    ModeGroup& Modes() const { return *m_modes; }
    TabStripController& Tabs() const { return *m_tabs; }
    QLabel* ScanningText() const { return m_scanning; } // "scanningdevice_txt"
    QStackedWidget* Pages() const { return m_pages; } // "vlx_tab", 999
    // The channel pages with the EQ row beside them and every bound control of the window.
    ChannelPages& Channels() const { return *m_channels; }
    // The EQ part: the graph, the band rows of every page and the curve models.
    EqCoordinator& Eq() const { return *m_eq; }
    EqTextCommands& EqText() const { return *m_eqText; }

    ShellCommands& Commands() { return m_commands; }
    int SkinIndex() const { return m_skin.SkinIndex(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Queue : public QtWindowMessageQueue
    {
    public:
        explicit Queue(CMainDlg& window)
            : m_window(window)
        { }

    protected:
        intptr_t OnWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;

    private:
        CMainDlg& m_window;
    };

    void BuildPages();
    QWidget* BottomBand();
    void BuildEq();
    void OpenCurveShowSetting();
    void LayOut();
    void ConnectEvents();
    void ConnectStatusStrip();
    // Undo takes a drag on each bound slider under `root` as one step.
    void TrackSliders(const QWidget& root);
    void RefreshStatus();
    // The caption and the status strip name the offline document when one is open.
    void ShowDocumentState();
    void InstallKeyboardRules();
    void OnTimer(uint32_t id);
    // A main menu item: the shell's commands first, then the box's administration.
    void OnMenuCommand(int command);
    // Enter in an edit: the focus leaves it (which commits it) and comes back.
    void CommitEditByFocus(QWidget* edit);

    IShellHost& m_app;
    WindowServices& m_services;
    Queue m_queue;
    ShellCommands m_commands;
    SkinPainter m_skin;
    std::unique_ptr<TrayController> m_tray;
    std::map<uint32_t, QTimer*> m_timers;
    std::map<uint32_t, std::function<void()>> m_timerCallbacks;

    MainCaptionBar* m_caption;
    MainMenu* m_menu;
    ModeGroup* m_modes;
    VolumeBar* m_volumes;
    QStackedWidget* m_pages;
    QLabel* m_scanning;
    StatusStrip* m_status;
    LinkEvents* m_events;
    ChannelPages* m_channels = nullptr;
    std::unique_ptr<EqCoordinator> m_eq;
    std::unique_ptr<TabStripController> m_tabs;
    std::unique_ptr<ConnectionController> m_connection;
    std::unique_ptr<SnapshotKeeper> m_snapshots;
    std::unique_ptr<CUIEventHandler> m_handler;
    AdminCommands* m_admin = nullptr;
    DocumentCommands* m_documents = nullptr;
    VenueCommands* m_venue = nullptr;
    EqTextCommands* m_eqText = nullptr;
};

// The factory the shell uses for the program's window.
std::unique_ptr<IMainWindow> CreateMainDlg(IShellHost& shell, WindowServices& services);
