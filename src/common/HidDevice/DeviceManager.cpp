/*
 * Manages the USB side of the link. It enumerates the HID paths matching the vendor and product
 * ids, connects to one of them by creating and initialising a CProtocolDev, and swaps that engine
 * out on hot-plug events and on resume, reconnecting to the first device found. Each disconnect is
 * reported to the link listener through NotifyDisconnected, including a connect that fails. The
 * listener pointer is atomic because the receive thread reads it when forwarding unasked frames.
 * Those frames travel with a reply path bound to the engine they came from.
 */
#include "common/HidDevice/DeviceManager.h"

#include "common/Link/LinkLog.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <new>
#include <thread>

namespace {

bool SamePath(const std::string& a, const std::string& b)
{
    // Two paths are equal when they have the same length and every character matches ignoring
    // ASCII case.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Answers to an unasked USB frame go back through the engine it came from.
class EngineReplyPath : public IUnaskedReplyPath
{
public:
    // Does not own the engine. The object lives on the stack for a single OnUnsolicitedFrame call.
    explicit EngineReplyPath(CProtocol* engine)
        : m_engine(engine)
    { }
    bool SendNotReceive(Frame& frame) override { return m_engine->SendNotReceive(frame.data()); }
    void UnscramblePayload(Frame& frame) override
    {
        // Only the payload region, starting at kPayloadOffset, is unscrambled; the rest of the
        // frame is left as it is.
        m_engine->Unscramble(frame.data() + kPayloadOffset, static_cast<int>(kPayloadBytes));
    }

private:
    CProtocol* m_engine;
};

} // namespace

CDeviceManager::CDeviceManager(IHidBackend* backend)
    : m_backend(backend)
{ }

CDeviceManager::~CDeviceManager()
{
    if (m_engine)
        Disconnect();
    if (m_recvThread) {
        m_recvThread->Stop();
        m_recvThread.reset();
    }
}

bool CDeviceManager::StartReceiveThread()
{
    // Returns false if a thread already exists, or if it fails to start. A failed start leaves no
    // thread behind, so a later call can try again.
    if (m_recvThread)
        return false;
    m_recvThread = std::make_unique<CHidRecvThread>();
    if (!m_recvThread->Start()) {
        m_recvThread.reset();
        return false;
    }
    return true;
}

int CDeviceManager::Enumerate()
{
    // Clearing first means a failed enumeration leaves a count of 0.
    m_devicePaths.clear();
    m_deviceCount = 0;
    CHidBase hid(m_backend);
    hid.EnumDevices(m_devicePaths, m_vendorId, m_productId);
    // The count is capped at kMaxHidDevices even when the path list holds more. Indexes beyond the
    // cap are rejected by ConnectDevice(int).
    m_deviceCount = static_cast<int>(std::min<size_t>(m_devicePaths.size(), kMaxHidDevices));
    return m_deviceCount;
}

bool CDeviceManager::ConnectDevice(int index)
{
    if (index < 0 || index >= m_deviceCount) {
        VLX_LINK_TRACE(
            "CDeviceManager::ConnectDevice", "ERROR - CDeviceManager::ConnectDevice invalid parameter.\n");
        return false;
    }
    return ConnectDevice(m_devicePaths[static_cast<size_t>(index)]);
}

bool CDeviceManager::ConnectDevice(const std::string& path)
{
    // The current engine is closed and the listener told it is gone before a new engine is built.
    // If the new connect then fails, no engine is left at all.
    if (m_engine) {
        std::unique_ptr<CProtocolDev> old = std::move(m_engine);
        old->Close();
        old.reset();
        NotifyDisconnected();
    }
    std::unique_ptr<CProtocolDev> engine(new (std::nothrow) CProtocolDev(m_backend));
    if (!engine) {
        VLX_LINK_TRACE("CDeviceManager::ConnectDevice", "ERROR - CreateDeviceProtocol failed.\n");
        return false;
    }
    engine->SetOwner(this);
    engine->SetScrambleKey(m_key);
    if (!engine->Init(m_vendorId, m_productId, path)) {
        VLX_LINK_TRACE("CDeviceManager::ConnectDevice", "ERROR - CDeviceManager::ConnectDevice Init false\n");
        engine->Close();
        engine.reset();
        NotifyDisconnected();
        return false;
    }
    if (!engine->OnConnectDevice()) {
        VLX_LINK_TRACE("CDeviceManager::ConnectDevice", "ERROR - OnConnectDevice failed.\n");
        engine->Close();
        engine.reset();
        NotifyDisconnected();
        return false;
    }
    // The engine is stored only after Init and OnConnectDevice both succeed, so IsUsbConnected
    // stays false until then.
    m_engine = std::move(engine);
    m_currentPath = path;
    VLX_LINK_TRACE("CDeviceManager::ConnectDevice", "VLXQ7: ====Connect device=====\n");
    return true;
}

void CDeviceManager::Disconnect()
{
    // The engine pointer is moved out before Close, so IsUsbConnected is already false while it
    // closes. The listener is notified even when nothing was connected.
    std::unique_ptr<CProtocolDev> old = std::move(m_engine);
    if (old) {
        old->Close();
        old.reset();
    }
    m_currentPath.clear();
    NotifyDisconnected();
}

void CDeviceManager::NotifyDisconnected()
{
    VLX_LINK_TRACE("CDeviceManager::NotifyDisconnected", "VLXQ7: ====Disconnect device=====\n");
    if (ILinkListener* listener = m_listener.load())
        listener->OnUsbDeviceGone();
}

void CDeviceManager::OnDeviceChange(DeviceEvent event, const std::string& path)
{
    uint16_t vid = 0;
    uint16_t pid = 0;
    // Only an arrival needs ids parsed from the path, and an arrival whose path yields none is
    // ignored. A removal passes 0 and 0.
    if (event == DeviceEvent::Arrival && !CHidBase::ParseVidPid(path, vid, pid))
        return;
    OnDeviceChange(event, path, vid, pid);
}

void CDeviceManager::OnDeviceChange(
    DeviceEvent event, const std::string& path, uint16_t vendorId, uint16_t productId)
{
    if (event == DeviceEvent::RemoveComplete) {
        // Removals of other devices, or removals while nothing is connected, are ignored.
        if (!IsUsbConnected() || !SamePath(path, m_currentPath))
            return;
        Disconnect();
        // With the default of 200 ms, the manager waits, then re-enumerates and reconnects to the
        // first device if one is found.
        if (m_removalSettleMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_removalSettleMs));
        if (Enumerate() > 0)
            ConnectDevice(0);
        return;
    }
    // An arrival connects only when nothing is connected and both ids match the configured ones.
    if (!IsUsbConnected() && vendorId == m_vendorId && productId == m_productId)
        ConnectDevice(path);
}

void CDeviceManager::OnResume()
{
    VLX_LINK_TRACE("CDeviceManager::OnResume", "休眠唤醒");
    // After resume, any connection is dropped and rebuilt on the first enumerated device.
    if (IsUsbConnected())
        Disconnect();
    if (Enumerate() == 0)
        return;
    ConnectDevice(m_devicePaths[0]);
}

void CDeviceManager::OnUnsolicitedFrame(const uint8_t* frame, CProtocol* from)
{
    ILinkListener* listener = m_listener.load();
    if (frame == nullptr || from == nullptr || listener == nullptr)
        return;
    // The listener receives its own copy of kFrameSize bytes rather than the engine's buffer.
    Frame copy;
    std::copy_n(frame, kFrameSize, copy.begin());
    EngineReplyPath path(from);
    listener->OnUnaskedFrame(copy, LinkKind::Usb, path);
}
