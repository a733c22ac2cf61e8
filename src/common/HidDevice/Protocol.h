#pragma once
// The protocol engine of one USB connection: one request at a time, the reply matched by the
// receive thread, checked, retried; every frame that answers no request goes to the engine's
// owner (the device manager). The receive thread outlives connections and is pointed at each new
// engine.

#include "common/HidDevice/HidBase.h"
#include "common/Link/Frame.h"
#include "common/Link/LinkResult.h"
#include "common/Link/ReplyWaiter.h"
#include "common/Link/ThreadObject.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

class CProtocol;
class CHidRecvThread;

// What an engine needs of whoever created it (the device manager): the receive thread that serves
// it, and a home for the frames no request waits for.
class IProtocolOwner
{
public:
    virtual ~IProtocolOwner() = default;
    virtual CHidRecvThread* ReceiveThread() const = 0;
    // Called on the receive thread.
    virtual void OnUnsolicitedFrame(const uint8_t* frame, CProtocol* from) = 0;
};

class CProtocol
{
public:
    CProtocol(IHidBackend* backend);
    virtual ~CProtocol();
    CProtocol(const CProtocol&) = delete;
    CProtocol& operator=(const CProtocol&) = delete;

    // Applies the key's keystream to `length` ≤ 59 bytes; refuses longer.
    virtual bool Unscramble(uint8_t* payload, int length) = 0;
    // A chance for a derived engine to consume a frame no request waits for.
    virtual bool OnUnsolicited(const uint8_t* frame);
    virtual bool OnConnectDevice();
    virtual void Close();
    virtual bool Init(uint16_t vendorId, uint16_t productId, const std::string& path);
    virtual bool CheckReply(const uint8_t* reply, uint8_t expectedCode, int length);
    virtual bool Write(const uint8_t* frame, int length);
    // Called on the receive thread for every frame read.
    virtual void OnReceive(const uint8_t* frame);

    // Sends `request` and waits for the reply whose code is request[0] + 1, up to `attempts`
    // times with `timeoutMs` each; a repeat is the same frame. `request` is never changed (it is
    // scrambled and sealed in a copy). On success `reply` holds the checked 64 bytes, unscrambled
    // with `scramble`; on failure it is all zeros. The result says why it failed: LinkClosed (not
    // connected, device gone, writes failing), Timeout, Refused or BadReply (the last attempt's).
    LinkResult SendAndReceive(
        const uint8_t* request, uint8_t* reply, int attempts, int timeoutMs, bool scramble);
    // Ends the request in progress at once (LinkStatus::Cancelled).
    void CancelRequest();
    // Scrambles and seals `frame` in place and writes it (up to 5 tries), awaiting nothing.
    bool SendNotReceive(uint8_t* frame);

    void SetOwner(IProtocolOwner* owner) { m_owner = owner; }
    IProtocolOwner* Owner() const { return m_owner; }
    void SetScrambleKey(const ScrambleKey& key) { m_key = key; }
    const ScrambleKey& Key() const { return m_key; }
    bool IsConnected() const { return m_connected.load() == 1; }
    const std::string& DevicePath() const { return m_devicePath; }

    // Used by the receive thread.
    CHidBase& Hid() { return m_hid; }
    void SetReceiveEnded();
    // The device failed under a read: a request waiting now ends as a failure at once.
    void OnReadFailed();

protected:
    // Wakes a request waiting on this engine so it sees a closed engine or a failed device.
    void WakeRequest() { m_pending.Wake(); }

    IProtocolOwner* m_owner = nullptr;
    CHidBase m_hid;
    std::string m_devicePath;
    ReplyWaiter m_pending; // the PendingReply record
    std::mutex m_endedMutex;
    std::condition_variable m_endedCv;
    bool m_receiveEnded = false; // manual reset
    std::atomic<int32_t> m_connected {0};
    std::atomic<bool> m_deviceFailed {false};
    uint16_t m_vendorId = 0;
    uint16_t m_productId = 0;
    int32_t m_replySize = 0;
    int32_t m_writeSize = 0;
    ScrambleKey m_key;
};

class CProtocolDev : public CProtocol
{
public:
    using CProtocol::CProtocol;
    ~CProtocolDev() override;
    bool Unscramble(uint8_t* payload, int length) override;
};

class CHidRecvThread : public CThreadObject
{
public:
    CHidRecvThread() = default;
    ~CHidRecvThread() override;

    // Points the thread at a new engine. If it still serves an old one after 2000 ms, the thread
    // is restarted (the old engine's reads end within one read slice).
    void Attach(CProtocol* engine);
    // Forgets `engine` if it has not been picked up yet; true when the thread is serving it now
    // (the engine must then wait for its receive-ended signal).
    bool Detach(CProtocol* engine);
    bool WaitIdle(uint32_t ms);

    static constexpr uint32_t kAttachIdleWaitMs = 2000;
    static constexpr uint32_t kReadRetryMs = 200;

protected:
    void Run() override;
    void OnStopRequested() override;

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_wake = false; // auto reset
    bool m_idle = true; // the idle signal
    CProtocol* m_pProtocol = nullptr;
    CProtocol* m_serving = nullptr;
};
