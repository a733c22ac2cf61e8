/*
 * Simulates the box's side of the link, behind a single mutex. Receive logs each request and lets
 * armed faults pick at most one effect. Handle then works on a copy of the frame whose payload has
 * gone through ScramblePayload, and changes SimBoxState. The reply is scrambled, sealed,
 * optionally damaged or delayed, and logged. Unasked frames are built the same way and handed to
 * the installed sink outside the lock. A bulk write needs CMD_WRITE_BEGIN, every CMD_WRITE_CHUNK,
 * then CMD_SCENE_TRANSFER "after a write" before it lands. The state can be saved to and loaded
 * from a binary file.
 */
#include "sim/SimBox.h"

#include "model/ParamModel.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace boxsim {
namespace {

// One bit per write chunk, e.g. 3 chunks give 0b111 = 7; a write commits only when every bit is
// set.
constexpr uint32_t kAllChunks = (1u << kWriteChunkCount) - 1;
constexpr int kSystemBegin = kWriteBlockBytes; // 1394: system rows, common to both scenes

// Copies a fixed-size text field and cuts it at the first NUL; a field with no NUL keeps all
// `size` bytes.
std::string FieldText(const Frame& f, size_t at, size_t size)
{
    std::string text(reinterpret_cast<const char*>(f.data() + at), size);
    const size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

} // namespace

SimBox::SimBox() = default;

void SimBox::AddLog(LogEntry::Direction d, const Frame& f)
{
    // A limit of 0 turns logging off; otherwise the oldest entry makes room, so the log holds at
    // most m_logLimit entries.
    if (m_logLimit == 0)
        return;
    if (m_log.size() >= m_logLimit)
        m_log.pop_front();
    m_log.push_back({d, f});
}

std::vector<Outgoing> SimBox::Receive(const Frame& request)
{
    std::lock_guard lock(m_mutex);
    AddLog(LogEntry::In, request);
    // A silent box or a frame failing its check is logged but gets no reply and consumes no fault.
    if (m_silent || !HasValidCheck(request))
        return {};
    const uint8_t cmd = request[kFrameCmd];
    const Fault* hit = nullptr;
    // Every matching fault counts the request, even once another has hit, so each one's nth stays
    // relative to its own matches. Only the first eligible one is applied. E.g. nth 3, count 2
    // hits the 3rd and 4th matching requests.
    for (ArmedFault& armed : m_faults) {
        if (armed.fault.command != 0 && armed.fault.command != cmd)
            continue;
        ++armed.seen;
        if (hit == nullptr && armed.seen >= armed.fault.nth && armed.applied < armed.fault.count) {
            ++armed.applied;
            hit = &armed.fault;
        }
    }
    Frame reply {};
    // StopAnswering answers nothing from this request on, until ResumeAnswering or ClearFaults.
    if (hit != nullptr && hit->kind == FaultKind::StopAnswering) {
        m_silent = true;
        return {};
    }
    // Refuse and Ignore skip Handle entirely, so the state stays unchanged and only the reply's
    // status differs.
    if (hit != nullptr && hit->kind == FaultKind::Refuse) {
        reply = MakeReply(cmd);
        reply[kFrameStatus] = 0;
    } else if (hit != nullptr && hit->kind == FaultKind::Ignore) {
        reply = MakeReply(cmd);
    } else {
        bool answer = true;
        Handle(request, reply, answer);
        if (!answer)
            return {};
    }
    // Scrambling comes before sealing, so the check covers the payload as it is sent.
    if (IsScrambledCommand(cmd))
        ScramblePayload(m_state.key, reply);
    SealFrame(reply);
    int delay = 0;
    if (hit != nullptr) {
        switch (hit->kind) {
        // These faults act on the sealed reply: CorruptCheck flips bits in the check so it no
        // longer matches, and a dropped reply never reaches the log.
        case FaultKind::DropReply:
            return {};
        case FaultKind::CorruptCheck:
            reply[kFrameCheck] ^= 0x5A;
            break;
        case FaultKind::DelayReply:
            delay = hit->delayMs;
            break;
        default:
            break;
        }
    }
    AddLog(LogEntry::Out, reply);
    return {Outgoing {reply, delay}};
}

// The active scene reads straight from the working block. For the other scene, scratch gets that
// scene's stored image with its system rows, from kSystemBegin to the block's end, taken from the
// working block. The caller must keep scratch alive while using the result.
const ParamBlock& SimBox::ReadSource(int scene, ParamBlock& scratch) const
{
    if (scene == m_state.activeScene)
        return m_state.working;
    scratch = scene == 0 ? m_state.sing : m_state.disco;
    std::copy(m_state.working.bytes.begin() + kSystemBegin, m_state.working.bytes.begin() + kParamBlockSize,
        scratch.bytes.begin() + kSystemBegin);
    return scratch;
}

// Only the first kWriteBlockBytes of the buffer are stored, so the system rows of each image stay
// as they were. Target 0 writes the live scene image (and the working block when that scene is
// active). Target k writes slot k-1.
void SimBox::CommitWrite(int scene)
{
    auto store = [&](ParamBlock& image) {
        std::copy_n(m_writeBuffer.bytes.begin(), kWriteBlockBytes, image.bytes.begin());
    };
    if (m_writeTarget == 0) {
        store(scene == 0 ? m_state.sing : m_state.disco);
        if (scene == m_state.activeScene)
            store(m_state.working);
    } else {
        SimBoxState::Slot& slot = m_state.slots[static_cast<size_t>(m_writeTarget - 1)];
        store(scene == 0 ? slot.sing : slot.disco);
    }
}

// Records are 5 bytes from byte 5: offset low, offset high, width, value low, value high, so
// record 2 starts at byte 15. Every record is validated before any is written, so a bad record
// changes nothing.
void SimBox::ApplyParams(const Frame& request, bool& ok)
{
    const int count = request[4];
    ok = count <= kMaxParamRecords;
    for (int i = 0; ok && i < count; ++i) {
        const size_t at = 5 + 5 * static_cast<size_t>(i);
        const int offset = request[at] | (request[at + 1] << 8);
        const int width = request[at + 2];
        ok = (width == 1 || width == 2) && offset >= 0 && offset + width <= kCatalogueBytes;
    }
    if (!ok)
        return;
    ParamBlock& w = m_state.working;
    for (int i = 0; i < count; ++i) {
        const size_t at = 5 + 5 * static_cast<size_t>(i);
        const size_t offset = static_cast<size_t>(request[at] | (request[at + 1] << 8));
        w.bytes[offset] = request[at + 3];
        if (request[at + 2] == 2)
            w.bytes[offset + 1] = request[at + 4];
    }
    // A new scene number in the work-mode rows switches the scene the way the PC does.
    const int scene = (GetParam(epi_MainWorkMode, w) & 0x7F) != 0 ? 1 : 0;
    if (scene != m_state.activeScene) {
        std::array<uint16_t, kWorkModeRows.size()> modes {};
        for (size_t r = 0; r < kWorkModeRows.size(); ++r)
            modes[r] = GetParam(kWorkModeRows[r], w);
        ParamBlock& keep = m_state.activeScene == 0 ? m_state.sing : m_state.disco;
        const ParamBlock& load = scene == 0 ? m_state.sing : m_state.disco;
        std::copy_n(w.bytes.begin(), kEffectBytes, keep.bytes.begin());
        std::copy(load.bytes.begin() + kOutputSectionBegin, load.bytes.begin() + kOutputSectionEnd,
            w.bytes.begin() + kOutputSectionBegin);
        for (size_t r = 0; r < kWorkModeRows.size(); ++r)
            StoreParam(kWorkModeRows[r], modes[r], w);
        m_state.activeScene = scene;
    }
}

// Returns false only through refuse(), whose status byte 0 is what Receive sends. Setting answer
// to false suppresses the reply altogether.
bool SimBox::Handle(const Frame& raw, Frame& reply, bool& answer)
{
    const uint8_t cmd = raw[kFrameCmd];
    Frame request = raw;
    if (IsScrambledCommand(cmd))
        ScramblePayload(m_state.key, request);
    reply = MakeReply(cmd);
    auto refuse = [&] {
        reply[kFrameStatus] = 0;
        return false;
    };
    switch (cmd) {
    case CMD_READ_BLOCK: {
        // Byte 4 is the byte count and bytes 5–6 are the offset, little-endian. The reply echoes
        // the chunk number from the request.
        const int want = request[4];
        const int offset = request[5] | (request[6] << 8);
        if (want > kReadChunkMax || offset + want > kReadBlockBytes)
            return refuse();
        ParamBlock scratch;
        const ParamBlock& source = ReadSource(m_readScene, scratch);
        reply = MakeReadBlockReply(request[kReadChunkNumber],
            std::span<const uint8_t>(source.bytes.data() + offset, static_cast<size_t>(want)));
        return true;
    }
    case CMD_SET_PASSWORD: {
        // Selector 2 sets the 6 admin digits at bytes 5–10; selector 1 sets the 4 key digits at
        // bytes 11–14. Every digit must be 0–9, and any other selector is refused.
        const uint8_t which = request[4];
        if (which == 2) {
            if (!std::all_of(request.begin() + 5, request.begin() + 11, [](uint8_t d) { return d <= 9; }))
                return refuse();
            std::copy_n(request.begin() + 5, 6, m_state.adminPassword.begin());
        } else if (which == 1) {
            if (!std::all_of(request.begin() + 11, request.begin() + 15, [](uint8_t d) { return d <= 9; }))
                return refuse();
            std::copy_n(request.begin() + 11, 4, m_state.keyPassword.begin());
        } else {
            return refuse();
        }
        return true;
    }
    case CMD_SET_PARAMS: {
        bool ok = false;
        ApplyParams(request, ok);
        // refuse() returns false, so a failed apply both marks the reply and returns false.
        return ok || refuse();
    }
    case CMD_READ_MODE_NAMES: {
        // Page k (1 to kSlotCount/2) carries slots 2k-1 and 2k, e.g. k = 3 sends the slots at
        // indices 4 and 5.
        const int k = request[2];
        if (k < 1 || k > kSlotCount / 2)
            return refuse();
        reply
            = MakeModeNamesReply(static_cast<uint8_t>(k), m_state.slots[static_cast<size_t>(2 * k - 2)].name,
                m_state.slots[static_cast<size_t>(2 * k - 1)].name, m_state.currentMode);
        return true;
    }
    case CMD_WRITE_BEGIN: {
        const int length = request[4] | (request[5] << 8);
        // Bytes 4–5 give the length and byte 6 the chunk count; both must match exactly. Byte 7 is
        // the target: 0 for the live scenes, 1–16 for a slot.
        if (length != kWriteBlockBytes || request[6] != kWriteChunkCount || request[7] > kSlotCount)
            return refuse();
        m_writeTarget = request[7];
        m_writeBuffer = ParamBlock {};
        m_writeChunks = 0;
        return true;
    }
    case CMD_WRITE_CHUNK: {
        const int index = request[2];
        // The chunk index comes from byte 2 and data from byte 4. The last chunk may be short:
        // count is cut to what remains of kWriteBlockBytes.
        if (index >= kWriteChunkCount)
            return refuse();
        const int begin = index * kWriteChunkBytes;
        const int count = std::min(kWriteChunkBytes, kWriteBlockBytes - begin);
        std::copy_n(request.begin() + 4, count, m_writeBuffer.bytes.begin() + begin);
        m_writeChunks |= 1u << index;
        return true;
    }
    case CMD_EQ_RESET: {
        const int group = request[4];
        const int side = request[5];
        // Side 0 resets the first band set, 1 the second, 2 both. A group whose secondBand0 is
        // negative has no second set. Each set is copied from the factory defaults as g.bands
        // consecutive bands from its first row's offset.
        if (group >= kEqResetGroupCount || side > 2)
            return refuse();
        const EqResetGroup& g = EqResetGroupAt(group);
        auto copyBands = [&](int firstRow) {
            const int begin = g_ParamDesc[static_cast<size_t>(firstRow)].offset;
            std::copy_n(FactoryDefaultBlock().bytes.begin() + begin, g.bands * kEqBandBytes,
                m_state.working.bytes.begin() + begin);
        };
        if (side != 1)
            copyBands(g.firstBand0);
        if (side != 0 && g.secondBand0 >= 0)
            copyBands(g.secondBand0);
        return true;
    }
    case CMD_RECALL_MODE: {
        const int slot = request[4];
        if (slot < 1 || slot > kSlotCount)
            return refuse();
        const SimBoxState::Slot& s = m_state.slots[static_cast<size_t>(slot - 1)];
        // Only effect bytes move: the slot's two images go into the scene images, then the active
        // one into the working block. System rows and output settings stay.
        std::copy_n(s.sing.bytes.begin(), kEffectBytes, m_state.sing.bytes.begin());
        std::copy_n(s.disco.bytes.begin(), kEffectBytes, m_state.disco.bytes.begin());
        const ParamBlock& active = m_state.activeScene == 0 ? m_state.sing : m_state.disco;
        std::copy_n(active.bytes.begin(), kEffectBytes, m_state.working.bytes.begin());
        m_state.currentMode = static_cast<uint8_t>(slot);
        return true;
    }
    case CMD_LINK:
        // Opening reports the protocol version; closing reports 0; any other byte 4 is refused.
        if (request[4] == LINK_OPEN) {
            m_state.linkOpen = true;
            reply = MakeLinkReply(true, static_cast<uint8_t>(m_state.protocolVersion));
            return true;
        }
        if (request[4] == LINK_CLOSE) {
            m_state.linkOpen = false;
            reply = MakeLinkReply(true, 0);
            return true;
        }
        return refuse();
    case CMD_NAME_MODE: {
        const int slot = request[4];
        if (slot < 1 || slot > kSlotCount)
            return refuse();
        auto& name = m_state.slots[static_cast<size_t>(slot - 1)].name;
        // The 20 name bytes are copied as sent, with no NUL or character check.
        std::copy_n(request.begin() + 5, kNameBytes, name.begin());
        return true;
    }
    case CMD_READ_PASSWORDS:
        reply = MakePasswordsReply(m_state.adminPassword, m_state.keyPassword);
        return true;
    case CMD_SCENE_TRANSFER: {
        const int scene = request[5];
        if (scene > 1)
            return refuse();
        const bool available = scene == 0 || m_state.discoAvailable;
        bool goAhead = true;
        // Before a read, the scene becomes the source for later CMD_READ_BLOCK requests, and Disco
        // is declined when unavailable. After a write, the buffer commits only if all chunks
        // arrived and is discarded either way. After a Sing write, the reply's go-ahead follows
        // discoAvailable.
        if (request[4] == 1) { // before a read
            m_readScene = scene;
            goAhead = available;
        } else { // after a write
            if (m_writeChunks == kAllChunks)
                CommitWrite(scene);
            m_writeChunks = 0;
            m_writeBuffer = ParamBlock {};
            goAhead = scene == 0 ? m_state.discoAvailable : true;
        }
        reply = MakeSceneTransferReply(goAhead, static_cast<uint8_t>(scene));
        return true;
    }
    case CMD_SCENE:
        // Byte 4 = 0 asks for the active scene; any other value is echoed without changing
        // activeScene.
        reply = MakeSceneReply(request[4] == 0 ? static_cast<uint8_t>(m_state.activeScene) : request[4]);
        return true;
    case CMD_STATE_ACK:
    case PUSH_DATA_ACK:
        answer = false; // acknowledgements are not answered
        return true;
    case CMD_WIFI_SET: {
        WifiSettings wifi;
        // Byte 4 holds the mode in its high nibble and the flag in its low one. Fields follow at 5
        // (20 bytes), 25 (18), 43 (15) and 58 (5).
        wifi.mode = static_cast<uint8_t>(request[4] >> 4);
        wifi.flag = static_cast<uint8_t>(request[4] & 0x0F);
        wifi.name = FieldText(request, 5, 20);
        wifi.password = FieldText(request, 25, 18);
        wifi.ip = FieldText(request, 43, 15);
        wifi.port = FieldText(request, 58, 5);
        m_state.wifi = wifi;
        reply = MakeWifiSetReply(m_state.wifiSetResult);
        // The settings are always stored, but only a non-zero result changes the connection. STA
        // with a name connects, AP disconnects, and any other mode leaves the state alone.
        if (m_state.wifiSetResult != 0) {
            if (wifi.mode == 1 && !wifi.name.empty()) {
                m_state.wifiState = 1;
                m_state.currentNetwork = wifi.name;
            } else if (wifi.mode == 0) {
                m_state.wifiState = 0;
                m_state.currentNetwork.clear();
            }
        }
        return true;
    }
    case CMD_WIFI_STATE:
        reply = MakeWifiStateReply(m_state.wifiState);
        return true;
    case CMD_WIFI_SCAN: {
        const size_t entry = request[4];
        if (entry >= 20)
            return refuse();
        // Indices past the end of the list, up to 19, get the end-of-scan reply.
        reply = entry < m_state.scanList.size() ? MakeWifiScanEntryReply(m_state.scanList[entry])
                                                : MakeWifiScanEndReply();
        return true;
    }
    case CMD_WIFI_CURRENT:
        reply = MakeWifiCurrentReply(m_state.currentNetwork);
        return true;
    default:
        return refuse();
    }
}

void SimBox::SetUnaskedSink(FrameSink sink)
{
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}

void SimBox::Emit(const Frame& frame)
{
    // The sink is copied under the lock and called after it is released, so the sink may call back
    // into this box without deadlocking. The frame is logged even with no sink.
    FrameSink sink;
    {
        std::lock_guard lock(m_mutex);
        AddLog(LogEntry::Unasked, frame);
        sink = m_sink;
    }
    if (sink)
        sink(frame);
}

void SimBox::SendLinkState(uint8_t state)
{
    Frame f = MakeLinkStateEvent(state);
    {
        std::lock_guard lock(m_mutex);
        // Only state 1 counts as open. The key lives in m_state, so scrambling needs the lock,
        // while sealing does not.
        m_state.linkOpen = state == 1;
        ScramblePayload(m_state.key, f);
    }
    SealFrame(f);
    Emit(f);
}

void SimBox::SendPushData(const std::vector<uint8_t>& payload, bool corruptCheck)
{
    Frame f = MakePushDataEvent(payload);
    {
        std::lock_guard lock(m_mutex);
        ScramblePayload(m_state.key, f);
    }
    SealFrame(f);
    // Damaged after sealing, so the push frame arrives with a check that does not match.
    if (corruptCheck)
        f[kFrameCheck] ^= 0xA5;
    Emit(f);
}

void SimBox::SendUsbState(uint8_t byte5)
{
    Frame f = MakeUsbStateEvent(byte5);
    {
        std::lock_guard lock(m_mutex);
        ScramblePayload(m_state.key, f);
    }
    SealFrame(f);
    Emit(f);
}

void SimBox::SendRaw(const Frame& frame)
{
    // Sent exactly as given: no scrambling and no sealing.
    Emit(frame);
}

void SimBox::AddFault(const Fault& fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back({fault, 0, 0});
}

void SimBox::ClearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    // Clearing the faults also ends a StopAnswering silence.
    m_silent = false;
}

void SimBox::ResumeAnswering()
{
    std::lock_guard lock(m_mutex);
    m_silent = false;
}

SimBoxState SimBox::State() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

void SimBox::SetState(const SimBoxState& state)
{
    std::lock_guard lock(m_mutex);
    m_state = state;
}

std::vector<LogEntry> SimBox::Log() const
{
    std::lock_guard lock(m_mutex);
    return {m_log.begin(), m_log.end()};
}

std::vector<Frame> SimBox::Requests(uint8_t command) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Frame> out;
    for (const LogEntry& e : m_log) {
        if (e.direction == LogEntry::In && e.frame[kFrameCmd] == command)
            out.push_back(e.frame);
    }
    return out;
}

int SimBox::CountRequests(uint8_t command) const
{
    // No lock here: Requests takes m_mutex itself, and std::mutex cannot be locked twice by the
    // same thread.
    return static_cast<int>(Requests(command).size());
}

int SimBox::CountReplies(uint8_t replyCode) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_log.begin(), m_log.end(),
        [&](const LogEntry& e) { return e.direction == LogEntry::Out && e.frame[kFrameCmd] == replyCode; }));
}

void SimBox::ClearLog()
{
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

void SimBox::SetLogLimit(size_t entries)
{
    std::lock_guard lock(m_mutex);
    m_logLimit = entries;
    // Lowering the limit drops the oldest entries at once.
    while (m_log.size() > m_logLimit)
        m_log.pop_front();
}

// --- state file: a small tagged binary format, little-endian -------------------------------

namespace {
constexpr char kMagic[8] = {'V', 'L', 'X', 'B', 'O', 'X', '0', '1'};

void PutBytes(std::ostream& out, const void* data, size_t size)
{
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}
// Little-endian: 0x01020304 is written as 04 03 02 01.
void PutU32(std::ostream& out, uint32_t v)
{
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    PutBytes(out, b, 4);
}
void PutString(std::ostream& out, const std::string& s)
{
    PutU32(out, static_cast<uint32_t>(s.size()));
    PutBytes(out, s.data(), s.size());
}
bool GetBytes(std::istream& in, void* data, size_t size)
{
    in.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
    return static_cast<size_t>(in.gcount()) == size;
}
bool GetU32(std::istream& in, uint32_t& v)
{
    uint8_t b[4];
    if (!GetBytes(in, b, 4))
        return false;
    v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}
bool GetString(std::istream& in, std::string& s, uint32_t limit = 256)
{
    uint32_t n = 0;
    // A length above `limit` fails before any allocation. A zero length reads nothing and gives an
    // empty string.
    if (!GetU32(in, n) || n > limit)
        return false;
    s.resize(n);
    return n == 0 || GetBytes(in, s.data(), n);
}
} // namespace

bool SimBox::SaveState(const std::string& path) const
{
    // A snapshot is taken first, so the file is written without holding the lock. Field order must
    // match LoadState exactly.
    const SimBoxState s = State();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    PutBytes(out, kMagic, sizeof kMagic);
    PutBytes(out, s.working.bytes.data(), kParamBlockSize);
    PutBytes(out, s.sing.bytes.data(), kParamBlockSize);
    PutBytes(out, s.disco.bytes.data(), kParamBlockSize);
    PutU32(out, static_cast<uint32_t>(s.activeScene));
    for (const auto& slot : s.slots) {
        PutBytes(out, slot.name.data(), kNameBytes);
        PutBytes(out, slot.sing.bytes.data(), kParamBlockSize);
        PutBytes(out, slot.disco.bytes.data(), kParamBlockSize);
    }
    PutU32(out, s.currentMode);
    PutBytes(out, s.adminPassword.data(), s.adminPassword.size());
    PutBytes(out, s.keyPassword.data(), s.keyPassword.size());
    PutU32(out, static_cast<uint32_t>(s.protocolVersion));
    PutU32(out, s.discoAvailable ? 1 : 0);
    PutU32(out, s.wifiState);
    PutU32(out, static_cast<uint32_t>(s.scanList.size()));
    for (const auto& name : s.scanList)
        PutString(out, name);
    PutString(out, s.currentNetwork);
    PutU32(out, s.wifi.mode);
    PutU32(out, s.wifi.flag);
    PutString(out, s.wifi.name);
    PutString(out, s.wifi.password);
    PutString(out, s.wifi.ip);
    PutString(out, s.wifi.port);
    PutU32(out, s.wifiSetResult);
    // Seed and multiplier are written as two bytes each, low first, with modulus and addend as
    // single bytes between and after them.
    const uint8_t key[6] = {uint8_t(s.key.seed), uint8_t(s.key.seed >> 8), s.key.modulus,
        uint8_t(s.key.multiplier), uint8_t(s.key.multiplier >> 8), s.key.addend};
    PutBytes(out, key, sizeof key);
    return static_cast<bool>(out);
}

bool SimBox::LoadState(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    char magic[8];
    if (!GetBytes(in, magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return false;
    // Reading fills a fresh state. Each `ok &&` stops further reads after the first failure, and
    // the box is touched only if every field was read.
    SimBoxState s;
    uint32_t v = 0;
    bool ok = GetBytes(in, s.working.bytes.data(), kParamBlockSize)
        && GetBytes(in, s.sing.bytes.data(), kParamBlockSize)
        && GetBytes(in, s.disco.bytes.data(), kParamBlockSize) && GetU32(in, v);
    // Any stored value other than 1 loads as Sing.
    s.activeScene = v == 1 ? 1 : 0;
    for (auto& slot : s.slots) {
        ok = ok && GetBytes(in, slot.name.data(), kNameBytes)
            && GetBytes(in, slot.sing.bytes.data(), kParamBlockSize)
            && GetBytes(in, slot.disco.bytes.data(), kParamBlockSize);
    }
    ok = ok && GetU32(in, v);
    s.currentMode = static_cast<uint8_t>(v);
    ok = ok && GetBytes(in, s.adminPassword.data(), s.adminPassword.size())
        && GetBytes(in, s.keyPassword.data(), s.keyPassword.size()) && GetU32(in, v);
    s.protocolVersion = static_cast<int>(v & 0xFF);
    ok = ok && GetU32(in, v);
    s.discoAvailable = v != 0;
    ok = ok && GetU32(in, v);
    s.wifiState = static_cast<uint8_t>(v);
    uint32_t entries = 0;
    // More than 20 scan entries fail the load.
    ok = ok && GetU32(in, entries) && entries <= 20;
    for (uint32_t i = 0; ok && i < entries; ++i) {
        std::string name;
        ok = GetString(in, name);
        s.scanList.push_back(name);
    }
    ok = ok && GetString(in, s.currentNetwork) && GetU32(in, v);
    s.wifi.mode = static_cast<uint8_t>(v);
    ok = ok && GetU32(in, v);
    s.wifi.flag = static_cast<uint8_t>(v);
    ok = ok && GetString(in, s.wifi.name) && GetString(in, s.wifi.password) && GetString(in, s.wifi.ip)
        && GetString(in, s.wifi.port) && GetU32(in, v);
    s.wifiSetResult = static_cast<uint8_t>(v);
    uint8_t key[6];
    ok = ok && GetBytes(in, key, sizeof key);
    if (!ok)
        return false;
    s.key = {static_cast<uint16_t>(key[0] | (key[1] << 8)), key[2],
        static_cast<uint16_t>(key[3] | (key[4] << 8)), key[5]};
    // A loaded box always starts with the link closed. Faults, log and any write in progress are
    // not part of the file.
    s.linkOpen = false;
    SetState(s);
    return true;
}

} // namespace boxsim
