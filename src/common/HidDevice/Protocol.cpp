/*
 * Runs the request/reply protocol over one CHidBase and the shared receive thread that feeds it.
 * SendAndReceive arms m_pending for the reply code, writes a scrambled and sealed copy of the
 * request, and waits. Meanwhile CHidRecvThread reads frames and passes them to OnReceive, which
 * hands a matching frame to the waiter or routes it to OnUnsolicited and the owner.
 * OnConnectDevice opens the device and attaches the engine to the thread. Close must run before
 * the engine goes away, because it detaches and waits for the thread's receive-ended signal. The
 * thread serves one engine at a time.
 */
#include "common/HidDevice/Protocol.h"

#include "common/Link/LinkLog.h"

#include <chrono>
#include <cstring>

namespace {
long TickCount()
{
    using namespace std::chrono;
    // Milliseconds of the monotonic clock, used only as a timestamp in the read-failure log.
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
    // Paths are cut to kPathChars (260) characters.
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
    // m_connected is set before attaching, because Run's read loop exits as soon as IsConnected is
    // false.
    m_connected = 1;
    if (m_owner != nullptr && m_owner->ReceiveThread() != nullptr)
        m_owner->ReceiveThread()->Attach(this);
    return true;
}

void CProtocol::Close()
{
    {
        std::lock_guard lock(m_endedMutex);
        // Cleared first, so a signal from an earlier close is not taken for this one.
        m_receiveEnded = false;
    }
    // Disconnecting before the wake-ups means the woken request and the woken reader both see a
    // closed engine and stop.
    m_connected = 0;
    WakeRequest(); // a request waiting on this engine ends now
    m_hid.WakeReader();
    bool served = false;
    if (m_owner != nullptr && m_owner->ReceiveThread() != nullptr)
        served = m_owner->ReceiveThread()->Detach(this);
    // There is only something to wait for when the thread has already picked this engine up. The
    // engine must not be closed or destroyed while Run still uses it, so after 3000 ms the wait
    // continues with no limit.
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
    // The flag is set before the wake so that the waiting request's predicate sees it.
    m_deviceFailed = true;
    WakeRequest();
}

bool CProtocol::CheckReply(const uint8_t* reply, uint8_t expectedCode, int length)
{
    // Negative lengths are refused before the cast, where they would turn into huge sizes.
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
    // Any frame read shows the device is answering again, so an earlier read failure is forgotten.
    if (m_deviceFailed.load(std::memory_order_relaxed))
        m_deviceFailed = false;
    if (m_pending.Offer(frame))
        return;
    // A frame the pending request does not take goes first to the derived engine. If the engine
    // declines it, the frame goes to the owner.
    if (!OnUnsolicited(frame) && m_owner != nullptr)
        m_owner->OnUnsolicitedFrame(frame, this);
}

LinkResult CProtocol::SendAndReceive(
    const uint8_t* request, uint8_t* reply, int attempts, int timeoutMs, bool scramble)
{
    if (request == nullptr || reply == nullptr)
        return LinkStatus::BadArgument;
    const uint8_t cmd = request[kFrameCmd];
    // The reply code is the command plus one, wrapping in uint8_t: command 0x10 expects 0x11, and
    // 0xFF expects 0x00.
    const uint8_t expected = static_cast<uint8_t>(cmd + 1);
    Frame wire;
    std::memcpy(wire.data(), request, kFrameSize);
    // Scrambling is done on the copy before sealing, so the seal covers the bytes actually sent
    // and the caller's request stays unchanged.
    if (scramble)
        Unscramble(wire.data() + kPayloadOffset, static_cast<int>(kPayloadBytes));
    SealFrame(wire);
    std::memset(reply, 0, kFrameSize);
    // Armed before the first write, so a reply that arrives quickly still finds the request
    // waiting.
    m_pending.Arm(expected);
    // With attempts of 0 or less, nothing is sent and the result is Timeout.
    LinkResult last = LinkStatus::Timeout;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (m_connected.load() != 1) {
            last = LinkStatus::LinkClosed; // closed under the request: nothing can answer any more
            break;
        }
        // A failed write uses up an attempt, and the loop moves on to the next attempt with the
        // same frame.
        if (!Write(wire.data(), m_writeSize)) {
            VLX_LINK_LOG(vlxlog::Error, "CProtocol::SendAndReceive", "Send failed. cmd=0x%02x", cmd);
            last = LinkStatus::LinkClosed;
            continue;
        }
        const ReplyWaiter::Outcome outcome
            = m_pending.Wait(timeoutMs, [this] { return m_deviceFailed.load() || m_connected.load() != 1; });
        if (outcome == ReplyWaiter::Outcome::Arrived) {
            Frame received = m_pending.TakeReply();
            const ReplyCheck check = CheckReplyStatus(received.data(), expected, kCheckedBytes);
            if (check == ReplyCheck::Ok) {
                m_pending.Disarm();
                if (scramble)
                    Unscramble(received.data() + kPayloadOffset, static_cast<int>(kPayloadBytes));
                std::memcpy(reply, received.data(), static_cast<size_t>(m_replySize));
                return LinkStatus::Ok;
            }
            // A reply that fails CheckReplyStatus is retried, and its status is kept as the result
            // if no later attempt succeeds.
            last = StatusOf(check);
        } else if (outcome == ReplyWaiter::Outcome::Cancelled) {
            last = LinkStatus::Cancelled;
            VLX_LINK_LOG(vlxlog::Error, "CProtocol::SendAndReceive", "WaitTimeout. cmd=0x%02x", cmd);
            break;
        } else {
            // Abandoned maps to LinkClosed and anything else to Timeout; in both cases the loop
            // tries again.
            last = outcome == ReplyWaiter::Outcome::Abandoned ? LinkStatus::LinkClosed : LinkStatus::Timeout;
        }
        VLX_LINK_LOG(vlxlog::Error, "CProtocol::SendAndReceive", "WaitTimeout. cmd=0x%02x", cmd);
    }
    // Every path except success disarms here before returning the last attempt's status.
    m_pending.Disarm();
    return last;
}

void CProtocol::CancelRequest()
{
    m_pending.Cancel();
}

bool CProtocol::SendNotReceive(uint8_t* frame)
{
    if (frame == nullptr)
        return false;
    // Unlike SendAndReceive, this changes the caller's frame. The payload is scrambled and the
    // check byte over the first kCheckedBytes bytes is rewritten in place, once, before any try.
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
    // Lengths from 0 up to kPayloadBytes are accepted. A null payload or any other length is
    // refused and left untouched.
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
    // The thread is restarted only if it still serves another engine after kAttachIdleWaitMs. The
    // old target is cleared so the new thread starts with nothing.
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
        // m_wake is auto-reset: Run clears it when it picks up the engine.
        m_wake = true;
    }
    m_cv.notify_all();
}

bool CHidRecvThread::Detach(CProtocol* engine)
{
    std::lock_guard lock(m_mutex);
    const bool serving = m_serving == engine;
    // An engine not yet picked up is simply forgotten. An engine being served stays set, and Run
    // clears it when its loop ends.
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
    // Waking the served engine's reader makes its blocked Read return, so the loop can see the
    // stop.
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
            // m_serving and m_idle change under the mutex so that Detach and WaitIdle see a
            // consistent state.
            m_serving = p;
            m_idle = false;
        }
        while (p->IsConnected() && !StopRequested()) {
            const uint8_t* frame = nullptr;
            const bool ok = p->Hid().Read(&frame);
            // Checked again after Read, because a wake-up returns true with an all-zero frame that
            // must not be delivered.
            if (!p->IsConnected() || StopRequested())
                break;
            if (ok) {
                p->OnReceive(frame);
                continue;
            }
            VLX_LINK_LOG(vlxlog::Error, "CProtocol::DoRecvThreadProc",
                " CProtocol::DoRecvThreadProc() -- read return %d, %ld", 0, TickCount());
            // After a failure the thread waits kReadRetryMs (200 ms) before reading again. A stop
            // or a disconnect cuts the wait short.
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
            // SetReceiveEnded is the last step for this engine. Close may destroy the engine as
            // soon as it sees the signal, so p is not touched afterwards.
            p->SetReceiveEnded();
            m_idle = true;
        }
        m_cv.notify_all();
        VLX_LINK_TRACE("CHidRecvThread::Run", "CEffectSender::Run m_pProtocol->DoRecvThreadProc return.\n");
    }
    // On stop, the state is left as idle with no engine served.
    std::lock_guard lock(m_mutex);
    m_idle = true;
    m_serving = nullptr;
}
