#pragma once
// The connection as the main window drives and shows it: the rules of the "USB" (1000) and
// "Wireless" (1001) buttons, the connection indicators, the "Scanning Device" text animated by
// timer 1015 while a wireless box is awaited, the 500 ms pause after a wireless box has arrived,
// the connect job (open the link, then read the box's block) on the device job runner — the same
// flow for both links — and what the user is told: the loading window and the tips "Connect
// Success" / "Connect Fail" above "Wireless" for Wi-Fi, the message box for a box of another
// version.
//
// It hears the link through LinkEvents (link state, the box's USB close, version mismatch, a
// wireless box accepted) and says through blockReadIn() when a connect has read the box's block,
// so the window refreshes every control.

#include "common/Link/LinkResult.h"
#include "common/Link/LinkSession.h"

#include <QObject>
#include <QTimer>

#include <functional>

class DeviceJobRunner;
class ITimerHost;
class LinkEvents;
class LinkFacade;
class ModeGroup;
class QLabel;
class QWidget;
class WirelessLink;

// Something that stands in for the box on the link (the offline document). While it does, the link
// counts as not connected, and every connect asks it first.
class IConnectGate
{
public:
    virtual ~IConnectGate() = default;
    virtual bool StandsInForBox() const = 0;
    // Called on the UI thread before a connect over `kind` starts; true lets it go on (whatever
    // stood in for the box has stepped aside), false drops it.
    virtual bool BeforeConnect(LinkKind kind) = 0;
};

class ConnectionController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionController)
public:
    static constexpr int kAcceptSettleMs = 500;
    static constexpr int kScanningPeriodMs = 500;
    static constexpr int kTipMs = 1000;
    static constexpr int kScanningDotsCycle = 4; // no, one, two, three dots

    // What the controller works with; the widgets, the timer host and the events belong to the
    // window and outlive the controller.
    struct Parts
    {
        QWidget& window; // owns the message box
        ModeGroup& modes; // the link buttons and the indicator
        QLabel& scanning; // "scanningdevice_txt"
        ITimerHost& timers; // timer 1015
        LinkEvents& events;
    };
    // The device objects; they outlive the controller.
    struct Devices
    {
        LinkFacade& facade;
        WirelessLink& wireless;
        DeviceJobRunner& jobs;
    };
    // What a connect job found.
    struct ConnectResult
    {
        LinkResult open = LinkStatus::LinkClosed; // CMD_LINK open
        LinkResult read = LinkStatus::LinkClosed; // the block read after it (not tried when not open)
    };

    ConnectionController(Parts parts, Devices devices, QObject* parent = nullptr);
    ~ConnectionController() override;

    // The buttons' click paths.
    void OnUsbClicked();
    void OnWirelessClicked();

    bool IsConnected() const;
    // The indicator, and the button of the link kind in use, follow the link.
    void RefreshIndicators();
    void Retranslate();
    // Timer 1015: the next step of the scanning text.
    void OnScanningTimer();
    // The close path: no scanning, no pending connect, a connect job in progress cancelled.
    void Stop();

    // A connect job runs.
    bool IsConnecting() const;
    // Asked before every connect; null: nobody (it must outlive the controller or be unset).
    void SetConnectGate(IConnectGate* gate) { m_gate = gate; }
    // Asked when "Wireless" is pressed with no Wi-Fi link open: true refuses the press (the refuser
    // has said why). Empty: never refused.
    void SetWirelessRefusal(std::function<bool()> refuse) { m_refuseWireless = std::move(refuse); }
    // Ends the one-box Wi-Fi link: a Wi-Fi link open is closed, the scanning stops, the announcement
    // and the one-box server end (something else is to listen on the Wi-Fi port).
    void LeaveWireless();
    // Asks what stands in for the box (the connect gate) to step aside before a connect over
    // `kind`; true when nothing stands in any more.
    bool MayConnect(LinkKind kind);
    // Ends a USB link that is open (the box is told), its button and light off.
    void LeaveUsb();
    // Connects over the transport in the link's wireless place now (a venue's room the window
    // tunes): the connect job as for the one-box Wi-Fi link, with its loading window and tips.
    void ConnectWireless() { Connect(LinkKind::Wireless); }
    // Tests shorten the pause after a wireless arrival.
    void SetAcceptSettleMs(int ms) { m_acceptPause.setInterval(ms); }

signals:
    // A connect has read the box's block: every control shows it again.
    void blockReadIn();
    // A connect has read the box's whole settings (both scenes) without a fault.
    void boxSettingsRead(LinkKind kind);
    // A connect the user asked for ended without reading the box (refused, timed out, dropped).
    void connectFailed(LinkKind kind);
    // The connection indicators have been shown again (the S/PDIF indicator goes with them).
    void indicatorsRefreshed();

private:
    void OnWirelessAccepted();
    void OnAcceptSettled();
    void OnUsbStateClosed();
    void OnVersionMismatch();
    // The Wi-Fi link closed and its button and light off.
    void CloseWirelessLink();
    void Connect(LinkKind kind);
    void OnConnected(LinkKind kind, const ConnectResult& result);
    void StartScanning();
    void StopScanning();
    void ShowScanningText(int dots);
    void ShowTip(const char* sourceText);

    Parts m_parts;
    Devices m_devices;
    QTimer m_acceptPause;
    int m_scanningCounter = 0;
    IConnectGate* m_gate = nullptr;
    std::function<bool()> m_refuseWireless;
    bool m_stopped = false;
};
