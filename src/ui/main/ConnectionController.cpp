/*
 * Drives the link from the window's USB and Wireless buttons. A click either closes the link of a
 * checked button or starts a connect. A connect first asks the connect gate, then runs ConnectJob
 * on the device job runner and passes the result to OnConnected. OnConnected sets the buttons,
 * shows a tip for Wi-Fi and emits blockReadIn, boxSettingsRead or connectFailed. LinkEvents feed
 * the indicators, a USB close, a version mismatch and a wireless arrival, which waits out
 * m_acceptPause before connecting. Once Stop has set m_stopped, no click and no connect does
 * anything.
 */
#include "ui/main/ConnectionController.h"

#include "common/Link/LinkFacade.h"
#include "common/Link/WindowSink.h"
#include "common/NetWork/WirelessLink.h"
#include "model/Log.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/main/ModeGroup.h"
#include "ui/shell/LinkEvents.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/CTipWnd.h"
#include "ui/widgets/NyCheckButton.h"

#include <QLabel>

using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

// The connect job, the same on both links: open the link, then read what the box holds.
ConnectionController::ConnectResult ConnectJob(LinkFacade& link)
{
    // Both results start as LinkClosed, so a read that is never tried because the open failed
    // still reads as not done.
    ConnectionController::ConnectResult result;
    result.open = link.OpenLink();
    // The block is read only over an open link; OnConnected relies on read staying a failure
    // whenever open is one.
    if (result.open)
        result.read = link.ReadAll();
    return result;
}

} // namespace

ConnectionController::ConnectionController(Parts parts, Devices devices, QObject* parent)
    : QObject(parent)
    , m_parts(parts)
    , m_devices(devices)
{
    // Single-shot: each wireless arrival restarts the same pause, so arrivals close together end
    // in one OnAcceptSettled.
    m_acceptPause.setSingleShot(true);
    m_acceptPause.setInterval(kAcceptSettleMs);
    connect(&m_acceptPause, &QTimer::timeout, this, &ConnectionController::OnAcceptSettled);
    LinkEvents* events = &m_parts.events;
    // Any change of link state redraws the indicators and, through indicatorsRefreshed, whatever
    // follows them.
    connect(events, &LinkEvents::linkStateChanged, this, [this] { RefreshIndicators(); });
    connect(events, &LinkEvents::usbStateClosed, this, &ConnectionController::OnUsbStateClosed);
    connect(events, &LinkEvents::versionMismatch, this, &ConnectionController::OnVersionMismatch);
    connect(events, &LinkEvents::wirelessAccepted, this, &ConnectionController::OnWirelessAccepted);
}

ConnectionController::~ConnectionController()
{
    // Stop guards itself with m_stopped, so a window that already stopped the controller is not
    // stopped twice here.
    Stop();
}

bool ConnectionController::IsConnected() const
{
    // An open link counts only when no offline document stands in for the box; while the gate
    // stands in, the window treats itself as disconnected even with the link open.
    return m_devices.facade.IsLinkOpen() && (m_gate == nullptr || !m_gate->StandsInForBox());
}

bool ConnectionController::IsConnecting() const
{
    return m_devices.jobs.IsBusy();
}

void ConnectionController::RefreshIndicators()
{
    // The lit button follows the session's kind, which Connect sets before the job starts, so it
    // names the last link tried even when nothing is open.
    const bool wireless = m_devices.facade.Session().Kind() == LinkKind::Wireless;
    m_parts.modes.ShowLinkState(IsConnected(), wireless);
    emit indicatorsRefreshed();
}

void ConnectionController::Retranslate()
{
    RefreshIndicators();
    // Redraws the scanning text in the new language at the step before the counter: counter 2
    // gives one dot, and counter 0 gives the last step, three dots.
    if (m_parts.scanning.isVisible())
        ShowScanningText(m_scanningCounter == 0 ? kScanningDotsCycle - 1 : m_scanningCounter - 1);
}

void ConnectionController::Stop()
{
    // The destructor calls this again after the window's close path; the flag makes the second
    // call do nothing.
    if (m_stopped)
        return;
    m_stopped = true;
    m_acceptPause.stop();
    StopScanning();
    m_devices.jobs.Cancel(); // a connect in progress is abandoned with the window
}

// --- the buttons --------------------------------------------------------------------------------

void ConnectionController::OnUsbClicked()
{
    LinkFacade& facade = m_devices.facade;
    // After Stop a click does nothing, so no connect begins while the window closes.
    if (m_stopped)
        return;
    ModeGroup& modes = m_parts.modes;
    // A checked USB button means USB is in use, so pressing it again disconnects; the indicators
    // are redrawn only when CloseLink returns true.
    if (modes.UsbButton()->isChecked()) {
        if (facade.CloseLink())
            RefreshIndicators();
        return;
    }
    if (IsConnected()) {
        // Connected over Wi-Fi: leave that link first. Another box may be on USB: it is read as a
        // first connection is.
        if (modes.WirelessButton()->isChecked())
            CloseWirelessLink();
        Connect(LinkKind::Usb);
        return;
    }
    // Not connected: a Wi-Fi search in progress is abandoned, with its scanning text and announcer
    // stopped, before USB is tried.
    StopScanning();
    m_devices.wireless.StopAnnouncer();
    Connect(LinkKind::Usb);
}

void ConnectionController::OnWirelessClicked()
{
    LinkFacade& facade = m_devices.facade;
    WirelessLink& wireless = m_devices.wireless;
    if (m_stopped)
        return;
    ModeGroup& modes = m_parts.modes;
    if (modes.WirelessButton()->isChecked()) {
        if (facade.CloseLink())
            RefreshIndicators();
        return;
    }
    // A USB link in use is dropped first so that Wi-Fi replaces it.
    if (IsConnected() && modes.UsbButton()->isChecked()) {
        modes.UsbButton()->setChecked(false);
        if (facade.CloseLink())
            RefreshIndicators();
    }
    // The refusal is asked only after a USB link has been closed, so a refused press still leaves
    // USB disconnected.
    if (m_refuseWireless && m_refuseWireless())
        return;
    // A box already on the server is connected at once; otherwise Wi-Fi starts and the scanning
    // text runs until OnWirelessAccepted.
    if (wireless.Server().IsDeviceConnected()) {
        Connect(LinkKind::Wireless);
        return;
    }
    wireless.StartWireless();
    StartScanning();
}

void ConnectionController::CloseWirelessLink()
{
    // The Wireless button and the connect-state light are unchecked before the close, so they are
    // off even when CloseLink closes nothing.
    m_parts.modes.WirelessButton()->setChecked(false);
    m_parts.modes.ConnectState()->setChecked(false);
    m_devices.facade.CloseLink();
}

void ConnectionController::LeaveWireless()
{
    // Only an open Wi-Fi link is closed here, and an open USB link is left alone; the search, the
    // pause, the announcer and the server stop in every case.
    if (m_devices.facade.Session().Kind() == LinkKind::Wireless && m_devices.facade.IsLinkOpen()) {
        CloseWirelessLink();
        RefreshIndicators();
    }
    StopScanning();
    m_acceptPause.stop();
    m_devices.wireless.StopAnnouncer();
    m_devices.wireless.Server().StopServer();
}

bool ConnectionController::MayConnect(LinkKind kind)
{
    // Without a gate, or with a gate that does not stand in, a connect always goes on; otherwise
    // the gate decides and may ask the user.
    return m_gate == nullptr || !m_gate->StandsInForBox() || m_gate->BeforeConnect(kind);
}

void ConnectionController::LeaveUsb()
{
    // Returns at once for a session of another kind, so this never touches a Wi-Fi link.
    if (m_devices.facade.Session().Kind() != LinkKind::Usb)
        return;
    m_parts.modes.UsbButton()->setChecked(false);
    if (m_devices.facade.IsLinkOpen())
        m_devices.facade.CloseLink();
    RefreshIndicators();
}

// --- the link's events --------------------------------------------------------------------------

void ConnectionController::OnWirelessAccepted()
{
    StopScanning();
    m_acceptPause.start(); // the box settles before it is asked anything
}

void ConnectionController::OnAcceptSettled()
{
    // Not connected, the pause ends in a full Wi-Fi connect. An open link whose offline document
    // stands in for the box also takes this path, since IsConnected is false then, and Connect
    // asks the gate.
    if (!IsConnected()) {
        Connect(LinkKind::Wireless);
        return;
    }
    // The box came back while the link is open: tell it so, without waiting.
    m_devices.facade.ConfirmLink();
}

void ConnectionController::OnUsbStateClosed()
{
    // Only when USB is the link in use: a box closing USB while Wi-Fi is checked leaves Wi-Fi
    // alone.
    if (m_parts.modes.UsbButton()->isChecked() && m_devices.facade.CloseLink())
        RefreshIndicators();
}

void ConnectionController::OnVersionMismatch()
{
    vlxui::ShowMessageBox(&m_parts.window,
        Tr(kMainWindowContext, "Connect Fail,Device version does not match the current software version"),
        vlxui::MsgCaption::Prompt);
}

// --- the connect job ----------------------------------------------------------------------------

void ConnectionController::Connect(LinkKind kind)
{
    if (m_stopped)
        return;
    // One job at a time: a second connect is dropped, not queued.
    if (m_devices.jobs.IsBusy()) {
        VLX_LOG(vlxlog::Warn, "a device job is running: no connect now");
        return; // the link kind stays that of the job in progress
    }
    // A gate that refuses leaves the link as it was; the indicators are redrawn so the buttons
    // show the link as it is.
    if (!MayConnect(kind)) {
        VLX_LOG(vlxlog::Info, "connect dropped: the offline document stays");
        RefreshIndicators();
        return;
    }
    // The kind is set before the job, so the facade's session and RefreshIndicators name the link
    // being tried.
    m_devices.facade.SetLinkKind(kind);
    // USB: the job runs at once on this thread; Wi-Fi: on the worker behind the loading window.
    if (!m_devices.jobs.Run(
            this, ConnectJob, [this, kind](const ConnectResult& result) { OnConnected(kind, result); }))
        VLX_LOG(vlxlog::Warn, "the connect job did not start");
}

void ConnectionController::OnConnected(LinkKind kind, const ConnectResult& result)
{
    // A USB failure shows no tip, while Wi-Fi shows a tip either way.
    if (kind == LinkKind::Usb) {
        // A box that refused the link leaves the buttons as they are (a version mismatch speaks
        // for itself through its message).
        if (!result.open) {
            VLX_LOG(vlxlog::Info, "USB link not opened: %s", result.open.Name());
            emit connectFailed(kind);
            return;
        }
        VLX_LOG(vlxlog::Info, "USB link open");
        m_parts.modes.UsbButton()->setChecked(true);
        if (!result.read)
            VLX_LOG(vlxlog::Warn, "USB block read incomplete: %s", result.read.Name());
        // blockReadIn is emitted even after an incomplete read, so the controls show whatever part
        // of the block arrived. boxSettingsRead follows only a full read, and connectFailed
        // follows otherwise.
        emit blockReadIn();
        if (result.read)
            emit boxSettingsRead(kind);
        else
            emit connectFailed(kind);
        return;
    }
    // For Wi-Fi, an open link whose read failed is still a failure. The log names the result that
    // failed first: open when it failed, else read.
    if (!result.open || !result.read) {
        VLX_LOG(
            vlxlog::Warn, "wireless connect failed: %s", (result.open ? result.read : result.open).Name());
        ShowTip("Connect Fail");
        RefreshIndicators();
        emit connectFailed(kind);
        return;
    }
    VLX_LOG(vlxlog::Info, "wireless connect succeeded");
    ShowTip("Connect Success");
    emit blockReadIn();
    emit boxSettingsRead(kind);
    // The wireless sender starts only after a full read.
    m_devices.facade.Sender().StartWirelessSender();
}

// --- scanning and tips --------------------------------------------------------------------------

void ConnectionController::StartScanning()
{
    // Every start shows no dots. The ticks then show no dots again, then one, two and three dots,
    // and repeat.
    m_scanningCounter = 0;
    ShowScanningText(0);
    m_parts.timers.SetTimer(TIMER_SCANNING, kScanningPeriodMs, [this] { OnScanningTimer(); });
}

void ConnectionController::OnScanningTimer()
{
    // Reset at 4 (kScanningDotsCycle), so the shown count cycles from 0 to 3 dots, one step per
    // 500 ms tick.
    if (m_scanningCounter >= kScanningDotsCycle)
        m_scanningCounter = 0;
    ShowScanningText(m_scanningCounter);
    ++m_scanningCounter;
}

void ConnectionController::ShowScanningText(int dots)
{
    QLabel& scanning = m_parts.scanning;
    scanning.setText(Tr(kMainWindowContext, "Scanning Device") + QString(dots, QChar('.')));
    // The accessible name follows the text, so it reads the current step.
    scanning.setAccessibleName(scanning.text());
    scanning.show();
}

void ConnectionController::StopScanning()
{
    m_parts.timers.KillTimer(TIMER_SCANNING);
    m_parts.scanning.hide();
}

void ConnectionController::ShowTip(const char* sourceText)
{
    // Below the middle of the "Wireless" button, for one second: above it, the bubble would cover
    // the caption bar's buttons.
    NyCheckButton* anchor = m_parts.modes.WirelessButton();
    const QPoint at = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    CTipWnd::ShowTip(at.x(), at.y(), Tr(kMainWindowContext, sourceText), kTipMs, CTipWnd::AnchorTopLeft);
}
