#include "common/HidDevice/Protocol.h"

#include "common/HidDevice/DeviceManager.h"
#include "common/Link/LinkLog.h"

#include <chrono>
#include <cstring>

namespace {
long TickCount()
{
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
constexpr int kCloseWaitMs = 3000;
constexpr int kPathChars = 260;
} // namespace

CProtocol::CProtocol(IHidBackend* backend)
    : m_hid(backend)
{ }

CProtocol::~CProtocol()
{
    if (m_connected.load() == 1 || m_hid.IsOpen())
        CProtocol::Close();
}

bool CProtocol::OnUnsolicited(const uint8_t*)
{
    return false;
}

bool CProtocol::Init(uint16_t vendorId, uint16_t productId, const std::string& path)
{
    m_connected = 0;
    m_hid.CloseDevice();
    m_vendorId = vendorId;
    m_productId = productId;
    m_replySize = static_cast<int32_t>(kFrameSize);
    m_writeSize = static_cast<int32_t>(kFrameSize);
    m_devicePath = path.substr(0, kPathChars);
    return true;
}

bool CProtocol::OnConnectDevice()
{
    if (!m_hid.OpenDevice(m_devicePath)) {
        VLX_LINK_TRACE(
            "CProtocolDev::OnConnectDevice", "ERROR - CProtocolDev::OnConnectDevice OpenDevice failed.\n");
        return false;
    }
    m_deviceFailed = false;
    m_connected = 1;
    if (m_owner != nullptr && m_owner->ReceiveThread() != nullptr)
        m_owner->ReceiveThread()->Attach(this);
    return true;
}

void CProtocol::Close()
{
    {
        std::lock_guard lock(m_endedMutex);
        m_receiveEnded = false;
    }
    m_connected = 0;
    {
        // A request waiting on this engine ends now.
        std::lock_guard lock(m_lock);
        m_replyCv.notify_all();
    }
    m_hid.WakeReader();
    bool served = false;
    if (m_owner != nullptr && m_owner->ReceiveThread() != nullptr)
        served = m_owner->ReceiveThread()->Detach(this);
    if (served) {
        std::unique_lock lock(m_endedMutex);
        if (!m_endedCv.wait_for(
                lock, std::chrono::milliseconds(kCloseWaitMs), [this] { return m_receiveEnded; })) {
            VLX_LINK_LOG(
                vlxlog::Error, "CProtocol::Close", "receive thread slow to leave the device; waiting");
            m_endedCv.wait(lock, [this] { return m_receiveEnded; });
        }
    }
    m_hid.CloseDevice();
}

void CProtocol::SetReceiveEnded()
{
    // Notified under the lock: the closing thread may destroy the engine as soon as it sees the flag.
    std::lock_guard lock(m_endedMutex);
    m_receiveEnded = true;
    m_endedCv.notify_all();
}

void CProtocol::OnReadFailed()
{
    m_deviceFailed = true;
    std::lock_guard lock(m_lock);
    m_replyCv.notify_all();
}

bool CProtocol::CheckReply(const uint8_t* reply, uint8_t expectedCode, int length)
{
    if (length < 0)
        return false;
    return ::CheckReply(reply, expectedCode, static_cast<size_t>(length));
}

bool CProtocol::Write(const uint8_t* frame, int length)
{
    return m_hid.Write(frame, length);
}

void CProtocol::OnReceive(const uint8_t* frame)
{
    if (frame == nullptr)
        return;
    if (m_deviceFailed.load(std::memory_order_relaxed))
        m_deviceFailed = false;
    {
        std::lock_guard lock(m_lock);
        if (m_pending.pending == 1 && frame[kFrameCmd] == m_pending.expectedCode
            && m_pending.destination != nullptr) {
            std::memcpy(m_pending.destination, frame, static_cast<size_t>(m_replySize));
            m_pending.signalled = true;
            m_replyCv.notify_all();
            return;
        }
    }
    if (!OnUnsolicited(frame) && m_owner != nullptr)
        m_owner->OnUnsolicitedFrame(frame, this);
}

bool CProtocol::SendAndReceive(uint8_t* request, uint8_t* reply, int attempts, int timeoutMs, bool scramble)
{
    if (request == nullptr || reply == nullptr)
        return false;
    const uint8_t cmd = request[kFrameCmd];
    const uint8_t expected = static_cast<uint8_t>(cmd + 1);
    if (scramble)
        Unscramble(request + kPayloadOffset, static_cast<int>(kPayloadBytes));
    request[kFrameCheck] = CheckByte(std::span<const uint8_t>(request, kCheckedBytes));
    std::memset(reply, 0, kFrameSize);
    {
        std::lock_guard lock(m_lock);
        m_pending.signalled = false;
        m_pending.pending = 1;
        m_pending.expectedCode = expected;
        m_pending.destination = reply;
    }
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (m_connected.load() != 1)
            break; // closed under the request: nothing can answer any more
        if (!Write(request, m_writeSize)) {
            VLX_LINK_LOG(vlxlog::Error, "CProtocol::SendAndReceive", "Send failed. cmd=0x%02x", cmd);
            continue;
        }
        std::unique_lock lock(m_lock);
        m_replyCv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
            [this] { return m_pending.signalled || m_deviceFailed.load() || m_connected.load() != 1; });
        const bool signalled = m_pending.signalled;
        m_pending.signalled = false;
        if (signalled && CheckReply(reply, expected, static_cast<int>(kCheckedBytes))) {
            m_pending.pending = 0;
            m_pending.destination = nullptr;
            lock.unlock();
            if (scramble) {
                Unscramble(reply + kPayloadOffset, static_cast<int>(kPayloadBytes));
                Unscramble(request + kPayloadOffset, static_cast<int>(kPayloadBytes));
            }
            return true;
        }
        lock.unlock();
        VLX_LINK_LOG(vlxlog::Error, "CProtocol::SendAndReceive", "WaitTimeout. cmd=0x%02x", cmd);
    }
    std::lock_guard lock(m_lock);
    m_pending.pending = 0;
    m_pending.destination = nullptr;
    m_pending.signalled = false;
    return false;
}

bool CProtocol::SendNotReceive(uint8_t* frame)
{
    if (frame == nullptr)
        return false;
    Unscramble(frame + kPayloadOffset, static_cast<int>(kPayloadBytes));
    frame[kFrameCheck] = CheckByte(std::span<const uint8_t>(frame, kCheckedBytes));
    for (int attempt = 0; attempt < kSendAttempts; ++attempt) {
        if (Write(frame, m_writeSize))
            return true;
        VLX_LINK_LOG(vlxlog::Error, "CProtocol::SendNotReceive", "send failed. cmd=0x%02x", frame[kFrameCmd]);
    }
    return false;
}

CProtocolDev::~CProtocolDev()
{
    if (m_connected.load() == 1 || m_hid.IsOpen())
        Close();
}

bool CProtocolDev::Unscramble(uint8_t* payload, int length)
{
    if (payload == nullptr || length < 0 || length > static_cast<int>(kPayloadBytes))
        return false;
    ApplyKeystream(m_key, std::span<uint8_t>(payload, static_cast<size_t>(length)));
    return true;
}

// --- receive thread -------------------------------------------------------------------------

CHidRecvThread::~CHidRecvThread()
{
    Stop();
}

void CHidRecvThread::Attach(CProtocol* engine)
{
    if (engine == nullptr)
        return;
    if (!WaitIdle(kAttachIdleWaitMs)) {
        VLX_LINK_LOG(vlxlog::Error, "CHidRecvThread::Attach", "receive thread still busy; restarting it");
        Stop();
        {
            std::lock_guard lock(m_mutex);
            m_wake = false;
            m_pProtocol = nullptr;
        }
        Start();
    }
    {
        std::lock_guard lock(m_mutex);
        m_pProtocol = engine;
        m_wake = true;
    }
    m_cv.notify_all();
}

bool CHidRecvThread::Detach(CProtocol* engine)
{
    std::lock_guard lock(m_mutex);
    const bool serving = m_serving == engine;
    if (m_pProtocol == engine && !serving)
        m_pProtocol = nullptr;
    m_cv.notify_all();
    return serving;
}

bool CHidRecvThread::WaitIdle(uint32_t ms)
{
    std::unique_lock lock(m_mutex);
    return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_idle; });
}

void CHidRecvThread::OnStopRequested()
{
    std::lock_guard lock(m_mutex);
    m_wake = true;
    if (m_serving != nullptr)
        m_serving->Hid().WakeReader();
    m_cv.notify_all();
}

void CHidRecvThread::Run()
{
    for (;;) {
        CProtocol* p = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_cv.wait(lock, [this] { return m_wake || StopRequested(); });
            m_wake = false;
            if (StopRequested())
                break;
            p = m_pProtocol;
            if (p == nullptr)
                continue;
            m_serving = p;
            m_idle = false;
        }
        while (p->IsConnected() && !StopRequested()) {
            const uint8_t* frame = nullptr;
            const bool ok = p->Hid().Read(&frame);
            if (!p->IsConnected() || StopRequested())
                break;
            if (ok) {
                p->OnReceive(frame);
                continue;
            }
            VLX_LINK_LOG(vlxlog::Error, "CProtocol::DoRecvThreadProc",
                " CProtocol::DoRecvThreadProc() -- read return %d, %ld", 0, TickCount());
            p->OnReadFailed();
            std::unique_lock lock(m_mutex);
            m_cv.wait_for(lock, std::chrono::milliseconds(kReadRetryMs),
                [&] { return StopRequested() || !p->IsConnected(); });
        }
        {
            std::lock_guard lock(m_mutex);
            m_serving = nullptr;
            if (m_pProtocol == p)
                m_pProtocol = nullptr;
            p->SetReceiveEnded();
            m_idle = true;
        }
        m_cv.notify_all();
        VLX_LINK_TRACE("CHidRecvThread::Run", "CEffectSender::Run m_pProtocol->DoRecvThreadProc return.\n");
    }
    std::lock_guard lock(m_mutex);
    m_idle = true;
    m_serving = nullptr;
}
