#pragma once
// The program's main window: our own caption bar, the volume bar with the connection buttons, the
// channel tab strip and the page container. CMainDlg builds the widgets and is the window's glue
// to the shell (IMainWindow), to the core layers (IWindowSink for their messages, ITimerHost for
// the window timers); every decision is taken by its handler CUIEventHandler.
//
// The device objects are handed in (MainDlgDevices), so the program wires the real ones and tests
// wire the simulated box; any of them may be missing.

#include "common/Link/WindowSink.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/QtWindowMessageQueue.h"
#include "ui/shell/ShellCommands.h"
#include "ui/shell/Skins.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class IShellHost;
class CDeviceManager;
class LinkFacade;
class TrayController;
class CUIEventHandler;
class WirelessLink;
class NyCheckButton;
class NySlider;
class ParamModel;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class SChromeTabCtrl;
class SEdit2;

struct MainDlgDevices
{
    ParamModel* model = nullptr; // the one parameter model (required)
    CDeviceManager* manager = nullptr;
    LinkFacade* facade = nullptr;
    WirelessLink* wireless = nullptr;
};

inline constexpr int kPageCount = 7;

// The widgets the handler works with, resolved once when the window is built.
struct MainWidgets
{
    QWidget* captionBar = nullptr;
    QLabel* logo = nullptr;
    QLabel* captionTitle = nullptr; // "Audio processor"
    QLabel* captionSub = nullptr; // "System Setting"
    QToolButton* mainMenu = nullptr; // 6000
    QToolButton* minimise = nullptr;
    QToolButton* maximise = nullptr;
    QToolButton* restore = nullptr;
    QToolButton* close = nullptr;

    QWidget* volumeBar = nullptr; // "main_volume"
    std::array<QWidget*, 4> volumeGroups {}; // "musicWnd", "micWnd", "effWnd", "modeWnd"
    std::array<QLabel*, 3> volumeCaptions {};
    std::array<NySlider*, 3> volumeSliders {}; // 2000..2002
    std::array<QLabel*, 3> volumeTexts {}; // 4000..4002
    QPushButton* deviceMode = nullptr; // 9002
    QPushButton* pcMode = nullptr; // 9003
    NyCheckButton* usb = nullptr; // 1000
    NyCheckButton* wireless = nullptr; // 1001
    QPushButton* help = nullptr; // "link_description"
    NyCheckButton* connectState = nullptr; // "dev_connect_state"

    SChromeTabCtrl* tabs = nullptr; // 997 "vlx_chromeTab"
    QLabel* scanning = nullptr; // "scanningdevice_txt"
    SEdit2* renameEdit = nullptr; // 4003
    QStackedWidget* pages = nullptr; // 999 "vlx_tab"
    std::array<QWidget*, kPageCount> pageWidgets {};
};

class CMainDlg : public QWidget, public IMainWindow, public ITimerHost, public IWindowSink
{
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 1200;
    static constexpr int kDefaultHeight = 630;
    static constexpr int kMinimumWidth = 1024;
    static constexpr int kMinimumHeight = 630;

    CMainDlg(IShellHost& shell, MainDlgDevices devices);
    ~CMainDlg() override;

    // IMainWindow
    QWidget* Window() override { return this; }
    QtWindowMessageQueue* MessageQueue() override { return &m_queue; }
    TrayController* Tray() override { return m_tray.get(); }
    void InitDialog() override;
    void Retranslate() override;
    void ApplySkin(int skinIndex) override;
    void CloseHandler() override;

    // IWindowSink: the core layers' messages, through the window's queue.
    void Post(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;
    intptr_t Send(uint32_t msg, uintptr_t wParam, intptr_t lParam) override;

    // Window timers (repeating until killed), any thread. The window's own timers expire into its
    // handler; ITimerHost timers (the parameter sender's) into the callback given with them.
    void SetTimer(uint32_t id, uint32_t periodMs);
    void SetTimer(uint32_t id, uint32_t periodMs, std::function<void()> onExpiry) override;
    void KillTimer(uint32_t id) override;
    bool IsTimerActive(uint32_t id) const;

    // A device interface arrived or went away (the hot-plug monitor, any thread): handed to the
    // device manager on the window's thread.
    void PostDeviceChange(bool arrived, const std::string& path, uint16_t vendorId, uint16_t productId);
    // Resume from sleep (any thread).
    void PostResume();

    CUIEventHandler& Handler() { return *m_handler; }
    const MainWidgets& Widgets() const { return m_widgets; }
    ShellCommands& Commands() { return m_commands; }
    int SkinIndex() const { return m_skin.SkinIndex(); }
    QMenu* MainMenu() const { return m_mainMenu; }
    IShellHost& Shell() { return m_app; }
    const MainDlgDevices& Devices() const { return m_devices; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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

    void BuildCaption();
    void BuildVolumeBar();
    void BuildTabsAndPages();
    void BuildMainMenu();
    void OnTimer(uint32_t id);
    // Ctrl+Tab, Enter in an edit, Left and Right: true when the key is consumed.
    bool FilterKey(QKeyEvent* event);

    IShellHost& m_app;
    MainDlgDevices m_devices;
    Queue m_queue;
    ShellCommands m_commands;
    SkinPainter m_skin;
    std::unique_ptr<TrayController> m_tray;
    MainWidgets m_widgets;
    QMenu* m_mainMenu = nullptr;
    std::map<uint32_t, QTimer*> m_timers;
    std::map<uint32_t, std::function<void()>> m_timerCallbacks; // ITimerHost timers
    std::unique_ptr<CUIEventHandler> m_handler;

    friend class CUIEventHandler;
};

// The factory the shell uses for the program's window.
std::unique_ptr<IMainWindow> CreateMainDlg(IShellHost& shell, MainDlgDevices devices);
