#include "ui/main/UIEventHandler.h"

#include "common/Ini/SettingsStore.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/WirelessLink.h"
#include "common/NetWork/WirelessWorkThread.h"
#include "model/Log.h"
#include "model/ParamModel.h"
#include "ui/dialogs/DlgLoadingWnd.h"
#include "ui/dialogs/DlgWirelessConnect.h"
#include "ui/main/MainDlg.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/TabStripController.h"
#include "ui/main/VolumeBar.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"
#include "ui/widgets/CTipWnd.h"
#include "ui/widgets/NyCheckButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

constexpr int kScanningDotsCycle = 4; // no, one, two, three dots

} // namespace

CUIEventHandler::CUIEventHandler(CMainDlg& window)
    : m_window(window)
{ }

CUIEventHandler::~CUIEventHandler()
{
    if (m_worker)
        m_worker->Stop();
}

ParamModel& CUIEventHandler::Model() const
{
    return *m_window.Devices().model;
}

bool CUIEventHandler::IsConnected() const
{
    LinkFacade* facade = m_window.Devices().facade;
    return facade != nullptr ? facade->IsLinkOpen() : Model().IsLinkOpen();
}

// --- initialisation and close -------------------------------------------------------------------

void CUIEventHandler::OnInitDialog()
{
    m_initialising = true;
    if (LinkFacade* facade = m_window.Devices().facade) {
        facade->SetWindowSink(&m_window);
        facade->Sender().Configure(&m_window);
    }
    m_window.ScanningText()->hide();
    FitNarrowScreen();
    m_window.Tabs().Load(m_window.Shell().Settings());
    m_window.Volumes().LayoutFor(m_window.width());
    RefreshAll();
    m_window.ApplySkin(static_cast<int>(m_window.Shell().Settings().ReadInt("Config", "colorIndex", 0)));
    m_initialising = false;
}

void CUIEventHandler::FitNarrowScreen()
{
    // A screen narrower than the window: the window takes the screen's width (and the volume bar
    // its percentage positions).
    QScreen* screen = m_window.screen();
    if (screen == nullptr)
        return;
    const int screenWidth = screen->availableGeometry().width();
    if (screenWidth >= vlxshell::kMainWindowMinimumWidth && screenWidth < m_window.width())
        m_window.resize(screenWidth, m_window.height());
}

void CUIEventHandler::OnClose()
{
    if (m_closed)
        return;
    m_closed = true;
    VLX_LOG(vlxlog::Info, "closing the main window");
    IShellHost& app = m_window.Shell();
    CTipWnd::HideTip();
    CloseLoading(); // a connect in progress is abandoned below
    if (TrayController* tray = m_window.Tray())
        tray->Remove();
    m_window.KillTimer(TIMER_SCANNING);
    m_window.Tabs().StopTimers();

    SettingsStore& settings = app.Settings();
    m_window.Tabs().Save(settings);
    // The in-memory settings go out with the rest, so nothing the user chose is lost.
    settings.WriteInt("Config", "Lang", app.LanguageIndex());
    settings.WriteInt("Config", "colorIndex", m_window.SkinIndex());
    settings.Save();

    if (m_worker) {
        m_worker->Stop();
        m_worker.reset();
    }
    const MainDlgDevices& devices = m_window.Devices();
    if (devices.facade != nullptr)
        devices.facade->CloseLink();
    if (devices.wireless != nullptr) {
        devices.wireless->StopAnnouncer();
        devices.wireless->Server().StopServer();
    }
    app.ReleaseInstance();
    m_window.hide();
    QCoreApplication::quit();
}

// --- messages and timers -----------------------------------------------------------------------

intptr_t CUIEventHandler::OnMessage(uint32_t msg, uintptr_t wParam, intptr_t)
{
    if (m_closed)
        return 0;
    switch (msg) {
    case UM_UI_UPDATE:
        if (wParam == UPDATE_ALL)
            RefreshAll();
        // UPDATE_EQ_CURVE and UPDATE_SPDIF concern the channel pages.
        return 0;
    case UM_RESERVED:
        return 0;
    case UM_WIRELESS_ACCEPTED:
        OnWirelessAccepted();
        return 0;
    case UM_WIRELESS_RESULT:
        OnWirelessResult(wParam != 0);
        return 0;
    case UM_LINK_STATE:
        RefreshIndicators();
        return 0;
    case UM_USB_STATE:
        if (m_window.Modes().UsbButton()->isChecked() && m_window.Devices().facade != nullptr
            && m_window.Devices().facade->CloseLink())
            RefreshIndicators();
        return 0;
    case UM_EQ_DISPLAY:
        return 0; // no curve overlay on this window yet
    case UM_VERSION_MISMATCH:
        vlxui::ShowMessageBox(&m_window,
            Tr(kMainWindowContext, "Connect Fail,Device version does not match the current software version"),
            vlxui::MsgCaption::Prompt);
        return 0;
    default:
        return 0;
    }
}

void CUIEventHandler::OnTimer(uint32_t id)
{
    if (id != TIMER_SCANNING) {
        m_window.KillTimer(id);
        return;
    }
    if (m_scanningCounter >= kScanningDotsCycle)
        m_scanningCounter = 0;
    ShowScanningText(m_scanningCounter);
    ++m_scanningCounter;
}

// --- refresh -----------------------------------------------------------------------------------

void CUIEventHandler::RefreshAll()
{
    RefreshIndicators();
    m_window.Volumes().Refresh();
}

void CUIEventHandler::RefreshIndicators()
{
    const LinkFacade* facade = m_window.Devices().facade;
    const bool wireless = facade != nullptr && facade->Session().Kind() == LinkKind::Wireless;
    m_window.Modes().ShowLinkState(IsConnected(), wireless);
}

void CUIEventHandler::Retranslate()
{
    RefreshIndicators();
    if (m_window.ScanningText()->isVisible())
        ShowScanningText(m_scanningCounter == 0 ? kScanningDotsCycle - 1 : m_scanningCounter - 1);
}

// --- connection buttons ------------------------------------------------------------------------

void CUIEventHandler::OnUsbClicked()
{
    const MainDlgDevices& devices = m_window.Devices();
    LinkFacade* facade = devices.facade;
    if (facade == nullptr)
        return;
    ModeGroup& modes = m_window.Modes();
    if (modes.UsbButton()->isChecked()) {
        if (facade->CloseLink())
            RefreshIndicators();
        return;
    }
    if (IsConnected()) {
        // Connected over Wi-Fi: leave that link first.
        if (modes.WirelessButton()->isChecked()) {
            modes.WirelessButton()->setChecked(false);
            modes.ConnectState()->setChecked(false);
            facade->CloseLink();
        }
        // Another box may be on USB: show what it holds, as a first connection does.
        OpenUsbLink();
        return;
    }
    StopScanning();
    if (devices.wireless != nullptr)
        devices.wireless->StopAnnouncer();
    OpenUsbLink();
}

void CUIEventHandler::OpenUsbLink()
{
    LinkFacade* facade = m_window.Devices().facade;
    facade->SetLinkKind(LinkKind::Usb);
    if (!facade->OpenLink())
        return;
    VLX_LOG(vlxlog::Info, "USB link open");
    m_window.Modes().UsbButton()->setChecked(true);
    if (!facade->ReadAll())
        VLX_LOG(vlxlog::Warn, "USB block read incomplete");
    RefreshAll();
}

void CUIEventHandler::OnWirelessClicked()
{
    const MainDlgDevices& devices = m_window.Devices();
    LinkFacade* facade = devices.facade;
    if (facade == nullptr || devices.wireless == nullptr)
        return;
    ModeGroup& modes = m_window.Modes();
    if (modes.WirelessButton()->isChecked()) {
        if (facade->CloseLink())
            RefreshIndicators();
        return;
    }
    if (IsConnected() && modes.UsbButton()->isChecked()) {
        modes.UsbButton()->setChecked(false);
        if (facade->CloseLink())
            RefreshIndicators();
    }
    if (devices.wireless->Server().IsDeviceConnected()) {
        StartWirelessConnect();
        return;
    }
    devices.wireless->StartWireless();
    m_scanningCounter = 0;
    ShowScanningText(0);
    m_window.SetTimer(TIMER_SCANNING, kScanningPeriodMs);
}

void CUIEventHandler::OnWirelessAccepted()
{
    StopScanning();
    QPointer<CMainDlg> window(&m_window);
    QTimer::singleShot(m_acceptSettleMs, &m_window, [this, window] {
        if (window.isNull() || m_closed)
            return;
        if (!IsConnected()) {
            StartWirelessConnect();
            return;
        }
        // The box came back while the link is open: tell it so, without waiting.
        if (LinkFacade* facade = m_window.Devices().facade)
            facade->ConfirmLink();
    });
}

void CUIEventHandler::OnWirelessResult(bool connected)
{
    if (m_worker) {
        m_worker->Stop();
        m_worker.reset();
    }
    CloseLoading();
    if (!connected) {
        VLX_LOG(vlxlog::Warn, "wireless connect failed");
        ShowTip("Connect Fail");
        RefreshIndicators();
        return;
    }
    VLX_LOG(vlxlog::Info, "wireless connect succeeded");
    ShowTip("Connect Success");
    RefreshAll();
    if (LinkFacade* facade = m_window.Devices().facade)
        facade->Sender().StartWirelessSender();
}

void CUIEventHandler::StartWirelessConnect()
{
    const MainDlgDevices& devices = m_window.Devices();
    if (devices.wireless == nullptr || devices.facade == nullptr)
        return;
    devices.facade->SetLinkKind(LinkKind::Wireless);
    if (!m_worker)
        m_worker = devices.wireless->MakeWorker();
    if (!m_worker->Start(&m_window, WORK_CONNECT)) {
        VLX_LOG(vlxlog::Warn, "wireless connect task did not start");
        return;
    }
    ShowLoading(&m_window, QString());
}

void CUIEventHandler::ShowScanningText(int dots)
{
    QLabel* scanning = m_window.ScanningText();
    scanning->setText(Tr(kMainWindowContext, "Scanning Device") + QString(dots, QChar('.')));
    scanning->setAccessibleName(scanning->text());
    scanning->show();
}

void CUIEventHandler::StopScanning()
{
    m_window.KillTimer(TIMER_SCANNING);
    m_window.ScanningText()->hide();
}

void CUIEventHandler::ShowTip(const char* sourceText)
{
    // Above the middle of the "Wireless" button, for one second.
    NyCheckButton* anchor = m_window.Modes().WirelessButton();
    const QPoint at = anchor->mapToGlobal(QPoint(anchor->width() / 2, 0));
    CTipWnd::ShowTip(at.x(), at.y(), Tr(kMainWindowContext, sourceText), kTipMs);
}

void CUIEventHandler::OnDeviceModeClicked()
{
    if (!IsConnected())
        vlxui::ShowMessageBox(
            &m_window, Tr(kMainWindowContext, "Device not connected"), vlxui::MsgCaption::None);
    // Connected: the device mode dialog belongs here once it exists.
}

void CUIEventHandler::OnPcModeClicked()
{
    // The PC mode dialog belongs here once it exists.
}

void CUIEventHandler::OnHelpClicked()
{
    DlgWirelessConnect help(&m_window);
    help.Place(m_window.Shell().LanguageIndex());
    help.exec();
}
