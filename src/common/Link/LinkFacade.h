#pragma once
// The link to the box as the UI sees it: one entry point for every device operation. The facade
// keeps the session (link kind and flags), the request channel over the two transports it is given
// (USB and wireless), the parameter sender, and forwards each operation to the focused service
// that implements it: session, block transfer, device modes, access control, Wi-Fi module.
//
// Wiring: SetTransport(LinkKind::Usb, &usbTransport) and (LinkKind::Wireless, &tcpManager) plug
// the transports in (the facade becomes their listener; null unplugs); SetWindowSink names the
// window for the messages; SetLinkKind picks the transport every exchange goes through.

#include "common/Link/AccessControlService.h"
#include "common/Link/BlockTransferService.h"
#include "common/Link/DeviceModeService.h"
#include "common/Link/DeviceOperations.h"
#include "common/Link/Frame.h"
#include "common/Link/LinkChannel.h"
#include "common/Link/LinkPort.h"
#include "common/Link/LinkResult.h"
#include "common/Link/LinkSession.h"
#include "common/Link/LinkTransport.h"
#include "common/Link/ParamSender.h"
#include "common/Link/SessionService.h"
#include "common/Link/WifiModuleService.h"
#include "common/Link/WindowSink.h"
#include "model/ParamModel.h"

#include <cstdint>
#include <string>
#include <string_view>

class LinkFacade : public IParamLink, public ILinkListener, public IDeviceOperations, public ILinkPort
{
public:
    // Registers itself with the model (SetLink); the model must outlive it.
    explicit LinkFacade(ParamModel& model);
    // Unplugs its transports (they stop calling it) and leaves the model.
    ~LinkFacade() override;
    LinkFacade(const LinkFacade&) = delete;
    LinkFacade& operator=(const LinkFacade&) = delete;

    // --- wiring ----------------------------------------------------------------------------------
    void SetWindowSink(IWindowSink* sink) { m_window.SetSink(sink); }
    IWindowSink* WindowSink() const { return m_window.Sink(); }
    // ILinkPort: a transport for a link kind (null unplugs it). It must stay until unplugged.
    void SetTransport(LinkKind kind, ILinkTransport* transport) override;
    // The transport of the current link kind (null: none plugged in).
    ILinkTransport* Transport() const { return m_channel.Transport(); }
    ILinkTransport* TransportOf(LinkKind kind) const { return m_channel.TransportOf(kind); }
    // Which link every exchange goes through (the "USB" and "Wireless" buttons).
    void SetLinkKind(LinkKind kind) { m_session.SetKind(kind); }
    const LinkSession& Session() const { return m_session; }
    LinkSession& Session() { return m_session; }
    ParamSender& Sender() override { return m_sender; }
    IDeviceOperations& Operations() override { return *this; }
    // One exchange over the current link, serialised with every other exchange on it.
    IRequestChannel& Channel() { return m_channel; }
    ParamModel& Model() { return m_model; }
    // Pause after an accepted CMD_LINK open, giving the box time to settle (200 ms).
    void SetLinkSettleMs(int ms) { m_sessionService.SetSettleMs(ms); }
    // Ends the exchanges of a requester that runs inside an ExchangeCancelScope of `cancel`
    // (LinkChannel::Cancel); nobody else's exchange is touched.
    void CancelExchanges(ExchangeCancel& cancel) { m_channel.Cancel(cancel); }
    // Caps every reply wait (tests: a box that never answers fails fast); 0 = no cap.
    void SetReplyWaitCapMs(int ms) { m_channel.SetReplyWaitCapMs(ms); }

    // --- IParamLink ------------------------------------------------------------------------------
    bool IsLinkOpen() const override { return m_channel.IsLinkOpen(); }
    void WakeThrottle() override { m_sender.WakeThrottle(); }
    void FlushPending() override { m_sender.FlushPending(); }
    void SendEqReset(int group, int side) override { m_blocks.SendEqReset(group, side); }

    // --- session ---------------------------------------------------------------------------------
    LinkResult OpenLink() override { return m_sessionService.OpenLink(); }
    LinkResult CloseLink() { return m_sessionService.CloseLink(); }
    LinkResult ConfirmLink() { return m_sessionService.ConfirmLink(); }
    LinkResult AckLinkState() { return m_sessionService.AckLinkState(); }

    // --- block transfer --------------------------------------------------------------------------
    LinkResult ReadAll() override { return m_blocks.ReadAll(); }
    LinkResult ReadBlock(ParamBlock& scratch) { return m_blocks.ReadBlock(scratch); }
    // Both scene images and the active scene as the box holds them, leaving the model alone.
    LinkResult ReadScenes(ParamBlock& sing, ParamBlock& disco, bool& haveDisco, bool& singActive)
    {
        return m_blocks.ReadScenes(sing, disco, haveDisco, singActive);
    }
    LinkResult WriteBlocks(const ParamBlock& current, const ParamBlock& sing, const ParamBlock& disco,
        int slot, int notify) override
    {
        return m_blocks.WriteBlocks(current, sing, disco, slot, notify);
    }

    // --- device modes ----------------------------------------------------------------------------
    LinkResult SaveToModeSlot(int slot) override { return m_modes.SaveToModeSlot(slot); }
    LinkResult ReadModeNames() override { return m_modes.ReadModeNames(); }
    LinkResult NameModeSlot(std::string_view name, int slot) override
    {
        return m_modes.NameModeSlot(name, slot);
    }
    LinkResult RecallMode(int slot) override { return m_modes.RecallMode(slot); }

    // --- access control --------------------------------------------------------------------------
    LinkResult ReadPasswords() { return m_access.ReadPasswords(); }
    int CheckAdminPassword(std::string_view text) { return m_access.CheckAdminPassword(text); }
    int ChangePassword(int which, std::string_view oldText, std::string_view newText)
    {
        return m_access.ChangePassword(which, oldText, newText);
    }
    LinkResult SetUserMode(bool administrator) { return m_access.SetUserMode(administrator); }
    bool IsAdminMode() const { return m_access.IsAdminMode(); }
    LinkResult SetKeyLock(bool locked) { return m_access.SetKeyLock(locked); }
    bool IsKeyLocked() const { return m_access.IsKeyLocked(); }

    // --- the box's Wi-Fi module ------------------------------------------------------------------
    uint8_t ReadWifiState() { return m_wifi.ReadWifiState(); }
    LinkResult ReadWifiScanList() { return m_wifi.ReadWifiScanList(); }
    std::string ReadWifiCurrent() { return m_wifi.ReadWifiCurrent(); }
    int WriteWifiSettings(const WifiRequest& request) { return m_wifi.WriteWifiSettings(request); }
    WifiScanTable WifiScanList() const { return m_wifi.WifiScanList(); }

    // --- ILinkListener: what the transports report, on their threads ------------------------------
    void OnUnaskedFrame(const Frame& frame, LinkKind from, IUnaskedReplyPath& path) override
    {
        m_sessionService.OnUnaskedFrame(frame, from, path);
    }
    void OnUsbDeviceGone() override { m_sessionService.OnUsbDeviceGone(); }
    void OnWirelessAccepted() override { m_sessionService.OnWirelessAccepted(); }
    void OnWirelessClosedByBox() override { m_sessionService.OnWirelessClosedByBox(); }

private:
    ParamModel& m_model;
    LinkSession m_session;
    WindowPoster m_window;
    LinkChannel m_channel;
    ParamSender m_sender;
    ServiceContext m_context;
    SessionService m_sessionService;
    BlockTransferService m_blocks;
    DeviceModeService m_modes;
    AccessControlService m_access;
    WifiModuleService m_wifi;
};
