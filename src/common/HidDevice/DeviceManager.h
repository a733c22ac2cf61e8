#pragma once
// The USB half of the device manager: the list of matching HID devices, the connected one, its
// protocol engine and the receive thread that serves it.

#include "common/HidDevice/HidBackend.h"
#include "common/HidDevice/Protocol.h"
#include "common/Link/LinkTransport.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LinkFacade;

enum class DeviceEvent { Arrival, RemoveComplete };

class CDeviceManager
{
public:
    static constexpr uint16_t kVendorId = 0x2B53;
    static constexpr uint16_t kProductId = 0x0016;

    explicit CDeviceManager(IHidBackend* backend);
    // Closes the engine (with NotifyDisconnected), then stops the receive thread.
    ~CDeviceManager();
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;

    // The link half; it registers itself and unregisters in its destructor.
    void SetLinkFacade(::LinkFacade* facade) { m_facade = facade; }
    ::LinkFacade* Facade() const { return m_facade; }

    bool StartReceiveThread();
    int Enumerate();
    bool ConnectDevice(int index);
    bool ConnectDevice(const std::string& path);
    void Disconnect();
    void NotifyDisconnected();
    // A device interface arrived or went away. The path form reads the ids out of a
    // Windows-style path; the hot-plug monitor passes the ids it already knows.
    void OnDeviceChange(DeviceEvent event, const std::string& path);
    void OnDeviceChange(DeviceEvent event, const std::string& path, uint16_t vendorId, uint16_t productId);
    void OnResume();

    bool IsUsbConnected() const { return m_engine != nullptr; }
    CProtocolDev* Engine() const { return m_engine.get(); }
    CHidRecvThread* ReceiveThread() const { return m_recvThread.get(); }
    const std::string& CurrentPath() const { return m_currentPath; }
    int DeviceCount() const { return m_deviceCount; }
    const std::vector<std::string>& DevicePaths() const { return m_devicePaths; }

    // Called by an engine's OnReceive (receive thread) for a frame no request waits for.
    void OnUnsolicitedFrame(const uint8_t* frame, CProtocol* from);

    // The key every new engine is created with (all zeros unless the box needs another).
    void SetScrambleKey(const ScrambleKey& key) { m_key = key; }
    // Pause between the removal of the connected device and the new enumeration.
    void SetRemovalSettleMs(int ms) { m_removalSettleMs = ms; }

private:
    IHidBackend* m_backend;
    LinkFacade* m_facade = nullptr;
    int m_deviceCount = 0;
    std::vector<std::string> m_devicePaths;
    uint16_t m_vendorId = kVendorId;
    uint16_t m_productId = kProductId;
    std::string m_currentPath;
    std::unique_ptr<CProtocolDev> m_engine;
    std::unique_ptr<CHidRecvThread> m_recvThread;
    ScrambleKey m_key;
    int m_removalSettleMs = 200;
};

// The USB transport behind the link facade: the device manager's current engine.
class UsbLinkTransport : public ILinkTransport
{
public:
    explicit UsbLinkTransport(CDeviceManager* manager)
        : m_manager(manager)
    { }
    bool IsUp() const override;
    bool SendAndReceive(Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble) override;
    bool SendNotReceive(Frame& frame) override;
    void UnscramblePayload(Frame& frame) override;
    LinkTimeouts Timeouts() const override { return LinkTimeouts::Usb; }

private:
    CDeviceManager* m_manager;
};
