#pragma once
// The simulated box: the box's side of every command — the working block and the two scene
// images, 16 named device-mode slots, both passwords, user mode and key lock, the Wi-Fi module,
// link open/close — plus the frames it sends unasked. It is transport-free: frames go in
// through Receive(), replies come out of it (each with an optional delay), and unasked frames go
// to the sink a transport installs (the in-process HID backend, later a TCP client).

#include "common/Link/Frame.h"
#include "model/ParamBlock.h"

#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace boxsim {

inline constexpr int kSlotCount = 16;
inline constexpr int kNameBytes = 20;

struct WifiSettings
{
    uint8_t mode = 0; // 0 AP, 1 STA
    uint8_t flag = 0;
    std::string name;
    std::string password;
    std::string ip;
    std::string port;
};

// Everything the box remembers; saved and loaded whole.
struct SimBoxState
{
    ParamBlock working = FactoryDefaultBlock();
    ParamBlock sing = FactoryDefaultBlock();
    ParamBlock disco = DiscoDefaultBlock();
    int activeScene = 0; // 0 Sing, 1 Disco
    struct Slot
    {
        std::array<char, kNameBytes> name {};
        ParamBlock sing = FactoryDefaultBlock();
        ParamBlock disco = DiscoDefaultBlock();
    };
    std::array<Slot, kSlotCount> slots {};
    uint8_t currentMode = 0;
    std::array<uint8_t, 6> adminPassword {8, 8, 8, 8, 8, 8};
    std::array<uint8_t, 4> keyPassword {0, 0, 0, 0};
    int protocolVersion = kProtocolVersion;
    bool linkOpen = false;
    bool discoAvailable = true;
    uint8_t wifiState = 0; // non-zero: connected to a network
    std::vector<std::string> scanList;
    std::string currentNetwork;
    WifiSettings wifi;
    uint8_t wifiSetResult = 1;
    ScrambleKey key;
};

enum class FaultKind {
    DropReply, // no reply at all
    DelayReply, // the reply comes delayMs late
    CorruptCheck, // the reply's check byte is wrong
    Refuse, // status byte 0 instead of 0xFF, state unchanged
    StopAnswering, // from this request on, nothing is answered until ResumeAnswering()
    Ignore, // answered as accepted (status 0xFF), state unchanged: a box that drops a write silently
};

inline constexpr int kAlways = INT_MAX;

struct Fault
{
    FaultKind kind = FaultKind::DropReply;
    uint8_t command = 0; // the request code it applies to; 0 = any
    int nth = 1; // first matching request it hits (1-based)
    int count = 1; // how many matching requests it hits from there
    int delayMs = 0; // DelayReply
};

struct Outgoing
{
    Frame frame;
    int delayMs = 0;
};

struct LogEntry
{
    enum Direction { In, Out, Unasked } direction;
    Frame frame;
};

class SimBox
{
public:
    SimBox();

    // One frame from the PC; returns the replies (none for a dropped reply, an unsealed request
    // or a command without reply).
    std::vector<Outgoing> Receive(const Frame& request);

    // Unasked frames: the transport's sink receives them (null sink: they are only logged).
    using FrameSink = std::function<void(const Frame&)>;
    void SetUnaskedSink(FrameSink sink);
    void SendLinkState(uint8_t state);
    void SendPushData(const std::vector<uint8_t>& payload, bool corruptCheck = false);
    void SendUsbState(uint8_t byte5 = 1);
    void SendRaw(const Frame& frame);

    // Fault injection.
    void AddFault(const Fault& fault);
    void ClearFaults();
    void ResumeAnswering();

    // State access (copies; thread-safe).
    SimBoxState State() const;
    void SetState(const SimBoxState& state);
    template<typename F> void Edit(F&& f)
    {
        std::lock_guard lock(m_mutex);
        f(m_state);
    }
    bool SaveState(const std::string& path) const;
    bool LoadState(const std::string& path);

    // Frame log (bounded; the newest entries are kept).
    std::vector<LogEntry> Log() const;
    std::vector<Frame> Requests(uint8_t command) const; // as received (payload still scrambled)
    int CountRequests(uint8_t command) const;
    int CountReplies(uint8_t replyCode) const;
    void ClearLog();
    void SetLogLimit(size_t entries);

private:
    struct ArmedFault
    {
        Fault fault;
        int seen = 0;
        int applied = 0;
    };
    bool Handle(const Frame& request, Frame& reply, bool& answer);
    void ApplyParams(const Frame& request, bool& ok);
    const ParamBlock& ReadSource(int scene, ParamBlock& scratch) const;
    void CommitWrite(int scene);
    void AddLog(LogEntry::Direction d, const Frame& f);
    void Emit(const Frame& frame);

    mutable std::mutex m_mutex;
    SimBoxState m_state;
    std::vector<ArmedFault> m_faults;
    bool m_silent = false;
    // Bulk write in progress.
    int m_writeTarget = 0;
    ParamBlock m_writeBuffer;
    uint32_t m_writeChunks = 0;
    int m_readScene = 0;
    FrameSink m_sink;
    std::deque<LogEntry> m_log;
    size_t m_logLimit = 1 << 16;
};

} // namespace boxsim
