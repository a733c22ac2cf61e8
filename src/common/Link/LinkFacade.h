#pragma once
// The link half of the device manager: link type, link-open state and every operation that
// sends a command. Each exchange goes through the transport of the current link type
// (ParamModel::linkKind): USB through the device manager's engine, wireless through the
// transport the wireless layer installs with SetWirelessTransport.

#include "common/HidDevice/DeviceManager.h"
#include "common/Link/Frame.h"
#include "common/Link/LinkTransport.h"
#include "common/Link/ParamSender.h"
#include "common/Link/WindowSink.h"
#include "model/ParamModel.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

inline constexpr int kWifiScanEntries = 20;
inline constexpr int kWifiNameBytes = 20;
using WifiScanTable = std::array<std::array<char, kWifiNameBytes + 1>, kWifiScanEntries>;

// Result codes of CheckAdminPassword and ChangePassword.
enum PasswordResult : int {
    PWD_OK = 0,
    PWD_LINK_CLOSED = 1,
    PWD_MISMATCH = 2,
    PWD_SEND_FAILED = 3,
    PWD_READ_FAILED = 4,
    PWD_BAD_INPUT = 5
};

class LinkFacade : public IParamLink
{
public:
    // Registers itself with the model (SetLink) and the device manager; both must outlive it.
    LinkFacade(ParamModel& model, CDeviceManager* manager);
    ~LinkFacade() override;
    LinkFacade(const LinkFacade&) = delete;
    LinkFacade& operator=(const LinkFacade&) = delete;

    void SetWindowSink(IWindowSink* sink) { m_sink = sink; }
    IWindowSink* WindowSink() const { return m_sink; }
    // The wireless layer's transport; null removes it.
    void SetWirelessTransport(ILinkTransport* transport) { m_wireless = transport; }
    // The transport of the current link type (null: wireless chosen but none installed).
    ILinkTransport* Transport() const;
    ParamSender& Sender() { return m_sender; }
    ParamModel& Model() { return m_model; }
    CDeviceManager* DeviceManager() const { return m_manager; }
    // Pause after an accepted CMD_LINK open, giving the box time to settle (200 ms).
    void SetLinkSettleMs(int ms) { m_linkSettleMs = ms; }

    // IParamLink
    bool IsLinkOpen() const override;
    void WakeThrottle() override { m_sender.WakeThrottle(); }
    void FlushPending() override { m_sender.FlushPending(); }
    void SendEqReset(int group, int side) override;

    // One exchange over the current link (USB: 5 attempts of timeoutMs; wireless: its own rules).
    bool SendRequest(Frame& request, Frame& reply, int timeoutMs, bool scramble);
    // The reply wait of `cmd` on the current link.
    int TimeoutFor(uint8_t cmd) const;

    bool OpenLink();
    bool CloseLink();
    bool ConfirmLink();
    bool AckLinkState();
    // Reads both scene images and makes the active one current. Fails, changing nothing, when a
    // scene's block does not arrive completely.
    bool ReadAll();
    // Reads the box's 1402 bytes into `scratch` (zeroed first). True only when all arrived.
    bool ReadBlock(ParamBlock& scratch);
    bool WriteBlocks(
        const ParamBlock& current, const ParamBlock& sing, const ParamBlock& disco, int slot, int notify);
    bool SaveToModeSlot(int slot);
    bool ReadModeNames();
    bool NameModeSlot(std::string_view name, int slot);
    bool RecallMode(int slot);
    bool ReadPasswords();
    int CheckAdminPassword(std::string_view text);
    int ChangePassword(int which, std::string_view oldText, std::string_view newText);
    bool SetUserMode(bool administrator);
    bool IsAdminMode() const;
    bool SetKeyLock(bool locked);
    bool IsKeyLocked() const;

    // The box's Wi-Fi module.
    uint8_t ReadWifiState();
    bool ReadWifiScanList();
    const char* ReadWifiCurrent();
    int WriteWifiSettings(const WifiRequest& request);
    const WifiScanTable& WifiScanList() const { return m_scan; }

    // A frame the box sent unasked, from the link it arrived on (receive thread or socket thread).
    void OnUnaskedFrame(const uint8_t* frame, LinkKind from, IUnaskedReplyPath& path);
    // The USB device went away (CDeviceManager::NotifyDisconnected).
    void OnUsbDisconnected();

private:
    bool Exchange(Frame& request, Frame& reply);
    bool SetSystemByte(int index, uint8_t value);
    void Post(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    intptr_t Send(uint32_t msg, uintptr_t wParam, intptr_t lParam);

    ParamModel& m_model;
    CDeviceManager* m_manager;
    UsbLinkTransport m_usb;
    std::atomic<ILinkTransport*> m_wireless {nullptr};
    std::atomic<IWindowSink*> m_sink {nullptr};
    ParamSender m_sender;
    int m_linkSettleMs = 200;
    WifiScanTable m_scan {};
    char m_wifiCurrent[kWifiNameBytes + 1] = {};
};
