#pragma once
// The USB half of the device manager: the list of matching HID devices, the connected one, its
// protocol engine and the receive thread that serves it. Frames the box sends unasked and the loss
// of the connected device go to the link listener (the link facade, through UsbLinkTransport).

#include "common/HidDevice/HidBackend.h"
#include "common/HidDevice/Protocol.h"
#include "common/Link/LinkTransport.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class DeviceEvent { Arrival, RemoveComplete };

class CDeviceManager : public IProtocolOwner
{
public:
    static constexpr uint16_t kVendorId = 0x2B53;
    static constexpr uint16_t kProductId = 0x0016;

    explicit CDeviceManager(IHidBackend* backend);
    // Closes the engine (with NotifyDisconnected), then stops the receive thread.
    ~CDeviceManager() override;
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;

    // Where unasked frames and "device gone" go; null: nowhere. Must outlive its registration.
    void SetLinkListener(ILinkListener* listener) { m_listener = listener; }
    ILinkListener* LinkListener() const { return m_listener.load(); }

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
    CHidRecvThread* ReceiveThread() const override { return m_recvThread.get(); }
    const std::string& CurrentPath() const { return m_currentPath; }
    int DeviceCount() const { return m_deviceCount; }
    const std::vector<std::string>& DevicePaths() const { return m_devicePaths; }

    // Called by an engine's OnReceive (receive thread) for a frame no request waits for.
    void OnUnsolicitedFrame(const uint8_t* frame, CProtocol* from) override;

    // The key every new engine is created with (all zeros unless the box needs another).
    void SetScrambleKey(const ScrambleKey& key) { m_key = key; }
    // Pause between the removal of the connected device and the new enumeration.
    void SetRemovalSettleMs(int ms) { m_removalSettleMs = ms; }

private:
    IHidBackend* m_backend;
    std::atomic<ILinkListener*> m_listener {nullptr};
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
