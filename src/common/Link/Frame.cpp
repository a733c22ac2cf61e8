/*
 * Builds and reads the box's fixed-size frames. Every request starts as a zeroed frame with only
 * the command byte set, and fields are then written at fixed offsets. A reply is recognized by a
 * command code one higher than its request's. A table-driven check byte over the first
 * kCheckedBytes bytes seals and verifies frames, and password-carrying frames can have their
 * payload XORed with a keystream. The Make*Reply and Make*Event builders produce the box's side in
 * the same layouts the parsers read, which lets both ends of an exchange be built from this file.
 */
#include "common/Link/Frame.h"

#include "common/Link/LinkLog.h"

#include <algorithm>

namespace {

// Each entry is the table value for a byte with only that bit set, bit 0 first.
constexpr std::array<uint8_t, 8> kSingleBitEntries = {0x31, 0x62, 0xC4, 0x88, 0x21, 0x73, 0xE6, 0xCC};

constexpr std::array<uint8_t, 256> BuildCheckTable()
{
    std::array<uint8_t, 256> table {};
    // A byte's value is the XOR of the entries for its set bits, so the table is linear: the entry
    // for a ^ b equals the entry for a XOR the entry for b.
    for (int i = 0; i < 256; ++i) {
        uint8_t value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (i & (1 << bit))
                value ^= kSingleBitEntries[bit];
        }
        table[i] = value;
    }
    return table;
}

constexpr std::array<uint8_t, 256> kCheckTable = BuildCheckTable();
// Pins one computed entry, so any change to the single-bit entries or to the build loop fails to
// compile.
static_assert(kCheckTable[0x03] == 0x53);

// Little-endian: the value 0x0578 puts 0x78 at `at` and 0x05 at `at + 1`.
void PutU16(Frame& f, size_t at, uint16_t v)
{
    f[at] = static_cast<uint8_t>(v & 0xFF);
    f[at + 1] = static_cast<uint8_t>(v >> 8);
}

} // namespace

// Recall, Wi-Fi scan, set and state have fixed waits that do not depend on the link. Every other
// command waits 200 ms over USB and 2000 ms otherwise.
int CommandTimeoutMs(uint8_t cmd, LinkTimeouts link)
{
    switch (cmd) {
    case CMD_RECALL_MODE:
    case CMD_WIFI_SCAN:
        return 10000;
    case CMD_WIFI_SET:
        return 15000;
    case CMD_WIFI_STATE:
        return 5000;
    default:
        return link == LinkTimeouts::Usb ? 200 : 2000;
    }
}

bool IsScrambledCommand(uint8_t cmd)
{
    return cmd == CMD_SET_PASSWORD || cmd == CMD_READ_PASSWORDS;
}

bool CarriesPassword(uint8_t code)
{
    // A code carries a password when it is a scrambled command or the reply code (command + 1) to
    // one. The subtraction wraps in uint8_t, so code 0 tests 255.
    return IsScrambledCommand(code) || IsScrambledCommand(static_cast<uint8_t>(code - 1));
}

const std::array<uint8_t, 256>& CheckTable()
{
    return kCheckTable;
}

uint8_t CheckByte(std::span<const uint8_t> data)
{
    // Each byte is folded through the table with the running value, and the result is inverted.
    // Empty data therefore gives 0xFF.
    uint8_t c = 0;
    for (uint8_t b : data)
        c = kCheckTable[b ^ c];
    return static_cast<uint8_t>(~c);
}

void SealFrame(Frame& frame)
{
    // The check covers only the first kCheckedBytes bytes, so a write to any of them after sealing
    // invalidates the frame.
    frame[kFrameCheck] = CheckByte(std::span<const uint8_t>(frame.data(), kCheckedBytes));
}

bool HasValidCheck(const Frame& frame)
{
    return frame[kFrameCheck] == CheckByte(std::span<const uint8_t>(frame.data(), kCheckedBytes));
}

void ApplyKeystream(const ScrambleKey& key, std::span<uint8_t> payload)
{
    // A zero seed or a zero modulus is replaced by its default constant. The multiplier and addend
    // are used as given.
    uint32_t s = key.seed != 0 ? key.seed : kDefaultScrambleSeed;
    const uint32_t m = key.modulus != 0 ? key.modulus : kDefaultScrambleModulus;
    const size_t n = std::min(payload.size(), kPayloadBytes);
    // Before each byte the state becomes addend + multiplier × (state mod m), kept to 16 bits.
    // Bits 4 … 11 of the new state are XORed into the byte. XOR makes the operation its own
    // inverse: running it again with the same key restores the payload. At most kPayloadBytes
    // bytes are touched.
    for (size_t i = 0; i < n; ++i) {
        s = (key.addend + key.multiplier * (s % m)) & 0xFFFFu;
        payload[i] ^= static_cast<uint8_t>((s >> 4) & 0xFF);
    }
}

void ScramblePayload(const ScrambleKey& key, Frame& frame)
{
    ApplyKeystream(key, std::span<uint8_t>(frame.data() + kPayloadOffset, kPayloadBytes));
}

ReplyCheck CheckReplyStatus(const uint8_t* reply, uint8_t expectedCode, size_t length)
{
    // The check byte is read at reply[length], one past the checked bytes. A null reply, or a
    // length above kCheckedBytes, is reported as a bad check without reading anything.
    if (reply == nullptr || length > kCheckedBytes)
        return ReplyCheck::BadCheck;
    const uint8_t computed = CheckByte(std::span<const uint8_t>(reply, length));
    if (reply[length] != computed) {
        // The check byte of a password frame says something about its digits: it stays out.
        if (CarriesPassword(reply[0]) || CarriesPassword(expectedCode)) {
            VLX_LINK_LOG(
                vlxlog::Error, "CProtocol::CheckReply", "CheckReply error: reply crc  cmd=0x%02x", reply[0]);
        } else {
            VLX_LINK_LOG(vlxlog::Error, "CProtocol::CheckReply",
                "CheckReply error: reply crc 0x%02x != 0x%02x  cmd=0x%02x", reply[length], computed,
                reply[0]);
        }
        return ReplyCheck::BadCheck;
    }
    // The order of tests matters: check byte, then command code, then status. A corrupted frame is
    // therefore always BadCheck, never WrongCode or Refused.
    if (reply[0] != expectedCode) {
        VLX_LINK_LOG(vlxlog::Error, "CProtocol::CheckReply", "CheckReply error: reply cmd 0x%02x != 0x%02x",
            reply[0], expectedCode);
        return ReplyCheck::WrongCode;
    }
    if (reply[kFrameStatus] != kStatusAccepted) {
        VLX_LINK_LOG(vlxlog::Error, "CProtocol::CheckReply",
            "CheckReply error: reply falg 0x%02x != 0x%02x  cmd=0x%02x", reply[kFrameStatus], kStatusAccepted,
            reply[0]);
        return ReplyCheck::Refused;
    }
    return ReplyCheck::Ok;
}

bool CheckReply(const uint8_t* reply, uint8_t expectedCode, size_t length)
{
    return CheckReplyStatus(reply, expectedCode, length) == ReplyCheck::Ok;
}

LinkStatus StatusOf(ReplyCheck check)
{
    // BadCheck and WrongCode both become BadReply. Only a refusal by the box keeps its own status.
    switch (check) {
    case ReplyCheck::Ok:
        return LinkStatus::Ok;
    case ReplyCheck::Refused:
        return LinkStatus::Refused;
    case ReplyCheck::BadCheck:
    case ReplyCheck::WrongCode:
        break;
    }
    return LinkStatus::BadReply;
}

Frame MakeRequest(uint8_t cmd)
{
    Frame f {};
    f[kFrameCmd] = cmd;
    return f;
}

Frame MakeReadBlockRequest(uint8_t chunkNumber, uint8_t bytesWanted, uint16_t offset)
{
    Frame f = MakeRequest(CMD_READ_BLOCK);
    // Chunk number at byte 2, bytes wanted at byte 4, and the block offset little-endian at bytes
    // 5–6.
    f[2] = chunkNumber;
    f[4] = bytesWanted;
    PutU16(f, 5, offset);
    return f;
}

Frame MakeSetPasswordRequest(uint8_t which, std::span<const uint8_t> digits)
{
    Frame f = MakeRequest(CMD_SET_PASSWORD);
    f[4] = which;
    // which == 2 takes up to 6 digits at offset 5; any other value takes up to 4 digits at offset
    // 11. Extra digits are dropped, and missing ones stay zero.
    const size_t at = which == 2 ? 5 : 11;
    const size_t count = std::min(digits.size(), static_cast<size_t>(which == 2 ? 6 : 4));
    std::copy_n(digits.begin(), count, f.begin() + at);
    return f;
}

bool MakeSetParamsRequest(std::span<const ParamRecord> records, Frame& out)
{
    // Too many records fail without touching `out`. Each record takes 5 bytes from offset 5:
    // offset (2), width (1), value (2). For example, three records fill bytes 5 … 19.
    if (records.size() > kMaxParamRecords)
        return false;
    out = MakeRequest(CMD_SET_PARAMS);
    out[4] = static_cast<uint8_t>(records.size());
    size_t at = 5;
    for (const ParamRecord& r : records) {
        PutU16(out, at, r.offset);
        out[at + 2] = r.width;
        PutU16(out, at + 3, r.value);
        at += 5;
    }
    return true;
}

Frame MakeReadModeNamesRequest(uint8_t requestNumber)
{
    Frame f = MakeRequest(CMD_READ_MODE_NAMES);
    f[2] = requestNumber;
    // Request k asks for wire slots 2k − 1 and 2k: k = 1 asks for 1 and 2, and k = 8 asks for 15
    // and 16. A requestNumber above 127 wraps in uint8_t.
    f[4] = static_cast<uint8_t>(2 * requestNumber - 1);
    f[5] = static_cast<uint8_t>(2 * requestNumber);
    return f;
}

Frame MakeWriteBeginRequest(uint8_t target)
{
    Frame f = MakeRequest(CMD_WRITE_BEGIN);
    // The begin frame announces the total bytes little-endian at 4–5, the chunk count at 6 and the
    // target slot at 7, before any chunk is sent.
    PutU16(f, 4, kWriteBlockBytes);
    f[6] = kWriteChunkCount;
    f[7] = target;
    return f;
}

Frame MakeWriteChunkRequest(uint8_t chunkIndex, const ParamBlock& image)
{
    Frame f = MakeRequest(CMD_WRITE_CHUNK);
    f[1] = 0;
    f[2] = chunkIndex;
    // Chunk i copies from byte i × kWriteChunkBytes. The clamp lets the last chunk copy only what
    // remains, and lets an index past the end copy nothing, which leaves a zero payload.
    const int begin = chunkIndex * kWriteChunkBytes;
    const int count = std::clamp(kWriteBlockBytes - begin, 0, kWriteChunkBytes);
    if (count > 0)
        std::copy_n(image.bytes.begin() + begin, count, f.begin() + kPayloadOffset);
    return f;
}

Frame MakeEqResetRequest(uint8_t group, uint8_t side)
{
    Frame f = MakeRequest(CMD_EQ_RESET);
    f[4] = group;
    f[5] = side;
    return f;
}

Frame MakeRecallModeRequest(uint8_t slot)
{
    Frame f = MakeRequest(CMD_RECALL_MODE);
    f[4] = slot;
    return f;
}

Frame MakeLinkRequest(uint8_t action)
{
    Frame f = MakeRequest(CMD_LINK);
    f[4] = action;
    return f;
}

Frame MakeNameModeRequest(uint8_t slot, std::string_view name)
{
    Frame f = MakeRequest(CMD_NAME_MODE);
    f[4] = slot;
    // The 20-byte name field at offset 5 is filled with spaces first, so a shorter name is space
    // padded. A longer name is cut at 20 bytes.
    std::fill_n(f.begin() + 5, 20, static_cast<uint8_t>(' '));
    const size_t count = std::min<size_t>(name.size(), 20);
    std::copy_n(name.begin(), count, f.begin() + 5);
    return f;
}

Frame MakeReadPasswordsRequest()
{
    return MakeRequest(CMD_READ_PASSWORDS);
}

Frame MakeSceneTransferRequest(uint8_t beforeRead, uint8_t scene)
{
    Frame f = MakeRequest(CMD_SCENE_TRANSFER);
    f[4] = beforeRead;
    f[5] = scene;
    return f;
}

Frame MakeSceneRequest(uint8_t what)
{
    Frame f = MakeRequest(CMD_SCENE);
    f[4] = what;
    return f;
}

Frame MakeStateAckRequest()
{
    Frame f = MakeRequest(CMD_STATE_ACK);
    f[4] = 1;
    return f;
}

Frame MakeWifiSetRequest(const WifiRequest& r)
{
    Frame f = MakeRequest(CMD_WIFI_SET);
    // Mode goes in the high nibble and flag in the low nibble, each masked to 4 bits. Mode 2 with
    // flag 1 gives 0x21, and mode 0x12 loses its upper bits.
    f[4] = static_cast<uint8_t>(((r.mode & 0x0F) << 4) | (r.flag & 0x0F));
    // Each field is copied whole by its sizeof, including any bytes after a terminator. The fields
    // go to offsets 5, 25, 43 and 58.
    std::copy_n(reinterpret_cast<const uint8_t*>(r.name), sizeof r.name, f.begin() + 5);
    std::copy_n(reinterpret_cast<const uint8_t*>(r.password), sizeof r.password, f.begin() + 25);
    std::copy_n(reinterpret_cast<const uint8_t*>(r.ip), sizeof r.ip, f.begin() + 43);
    std::copy_n(reinterpret_cast<const uint8_t*>(r.port), sizeof r.port, f.begin() + 58);
    return f;
}

Frame MakeWifiStateRequest()
{
    return MakeRequest(CMD_WIFI_STATE);
}

Frame MakeWifiScanRequest(uint8_t entry)
{
    Frame f = MakeRequest(CMD_WIFI_SCAN);
    f[4] = entry;
    return f;
}

Frame MakeWifiCurrentRequest()
{
    Frame f = MakeRequest(CMD_WIFI_CURRENT);
    f[4] = 1;
    return f;
}

Frame MakePushAck(const Frame& received, bool checkWasRight)
{
    // The acknowledgement echoes the received frame, payload included. It replaces the command,
    // clears bytes 1–2, and sets the status to accepted, or to 3 when the check was wrong.
    Frame f = received;
    f[kFrameCmd] = PUSH_DATA_ACK;
    f[1] = 0;
    f[2] = 0;
    f[kFrameStatus] = checkWasRight ? kStatusAccepted : 3;
    return f;
}

// --- replies ---------------------------------------------------------------------------------

namespace {

bool IsReplyTo(const Frame& reply, uint8_t requestCode)
{
    // The expected reply code is the request code + 1, in uint8_t arithmetic.
    return reply[kFrameCmd] == static_cast<uint8_t>(requestCode + 1);
}

template<size_t N> std::array<char, N> TextField(const Frame& frame, size_t at)
{
    std::array<char, N> field {};
    // The raw bytes are copied with no terminator added, so a field that fills all N bytes has no
    // zero byte.
    std::copy_n(frame.begin() + at, N, reinterpret_cast<uint8_t*>(field.data()));
    return field;
}

void PutTextField(Frame& frame, size_t at, size_t size, std::string_view text)
{
    // At most `size` bytes are copied, and no terminator is written. The rest of the field keeps
    // what the frame already held, which is zero in a fresh reply.
    std::copy_n(text.begin(), std::min(size, text.size()), frame.begin() + at);
}

} // namespace

std::optional<LinkReply> ParseLinkReply(const Frame& reply)
{
    if (!IsReplyTo(reply, CMD_LINK))
        return std::nullopt;
    return LinkReply {reply[kLinkReplyAccepted] == 1, reply[kLinkReplyVersion]};
}

std::optional<ReadBlockChunk> ParseReadBlockReply(const Frame& reply)
{
    // A delivered count above kReadChunkMax is rejected before the span is built, so the span
    // never covers more than kReadChunkMax data bytes.
    const uint8_t delivered = reply[kReadChunkDelivered];
    if (!IsReplyTo(reply, CMD_READ_BLOCK) || delivered > kReadChunkMax)
        return std::nullopt;
    return ReadBlockChunk {
        reply[kReadChunkNumber], std::span<const uint8_t>(&reply[kReadChunkData], delivered)};
}

std::optional<ModeNamesReply> ParseModeNamesReply(const Frame& reply)
{
    // Besides the code, sub byte 1 must be zero, which MakeModeNamesReply also writes.
    if (!IsReplyTo(reply, CMD_READ_MODE_NAMES) || reply[kFrameSub1] != 0)
        return std::nullopt;
    ModeNamesReply parsed;
    parsed.requestNumber = reply[kModeNamesRequest];
    parsed.first = TextField<kModeNameBytes>(reply, kModeNamesFirst);
    parsed.second = TextField<kModeNameBytes>(reply, kModeNamesSecond);
    parsed.currentMode = reply[kModeNamesCurrentMode];
    return parsed;
}

std::optional<PasswordsReply> ParsePasswordsReply(const Frame& reply)
{
    if (!IsReplyTo(reply, CMD_READ_PASSWORDS))
        return std::nullopt;
    PasswordsReply parsed;
    std::copy_n(reply.begin() + kPasswordsAdmin, parsed.admin.size(), parsed.admin.begin());
    std::copy_n(reply.begin() + kPasswordsKey, parsed.key.size(), parsed.key.begin());
    return parsed;
}

std::optional<uint8_t> ParseSceneReply(const Frame& reply)
{
    if (!IsReplyTo(reply, CMD_SCENE))
        return std::nullopt;
    return reply[kReplyField];
}

std::optional<bool> ParseSceneTransferReply(const Frame& reply)
{
    if (!IsReplyTo(reply, CMD_SCENE_TRANSFER))
        return std::nullopt;
    return reply[kSceneTransferGoAhead] == 1;
}

std::optional<uint8_t> ParseWifiStateReply(const Frame& reply)
{
    if (!IsReplyTo(reply, CMD_WIFI_STATE))
        return std::nullopt;
    return reply[kReplyField];
}

std::optional<WifiScanReply> ParseWifiScanReply(const Frame& reply)
{
    if (!IsReplyTo(reply, CMD_WIFI_SCAN))
        return std::nullopt;
    WifiScanReply parsed;
    // Mark 0 is an entry, and only an entry's name is read. Mark 1 ends the list, and any other
    // value is an error.
    switch (reply[kWifiScanMark]) {
    case 0:
        parsed.mark = WifiScanMark::Entry;
        parsed.name = TextField<kWifiNameBytes>(reply, kWifiScanName);
        break;
    case 1:
        parsed.mark = WifiScanMark::End;
        break;
    default:
        parsed.mark = WifiScanMark::Error;
        break;
    }
    return parsed;
}

std::optional<std::string> ParseWifiCurrentReply(const Frame& reply)
{
    if (!IsReplyTo(reply, CMD_WIFI_CURRENT))
        return std::nullopt;
    std::string name(reinterpret_cast<const char*>(&reply[kWifiCurrentName]), kWifiNameBytes);
    // Only trailing zero bytes are dropped. A zero inside the name stays in the string.
    while (!name.empty() && name.back() == '\0')
        name.pop_back();
    return name;
}

std::optional<uint8_t> ParseWifiSetReply(const Frame& reply)
{
    if (!IsReplyTo(reply, CMD_WIFI_SET))
        return std::nullopt;
    return reply[kReplyField];
}

// The reply is marked accepted, but its check byte is not set here. SealFrame is needed before it
// passes HasValidCheck or CheckReplyStatus.
Frame MakeReply(uint8_t requestCode)
{
    Frame f {};
    f[kFrameCmd] = static_cast<uint8_t>(requestCode + 1);
    f[kFrameStatus] = kStatusAccepted;
    return f;
}

Frame MakeLinkReply(bool accepted, uint8_t version)
{
    Frame f = MakeReply(CMD_LINK);
    f[kLinkReplyAccepted] = accepted ? 1 : 0;
    f[kLinkReplyVersion] = version;
    return f;
}

Frame MakeReadBlockReply(uint8_t chunkNumber, std::span<const uint8_t> bytes)
{
    Frame f = MakeReply(CMD_READ_BLOCK);
    // Bytes beyond kReadChunkMax are dropped. The delivered count matches what was copied, so
    // ParseReadBlockReply accepts the frame.
    const size_t count = std::min<size_t>(bytes.size(), kReadChunkMax);
    f[kReadChunkNumber] = chunkNumber;
    f[kReadChunkDelivered] = static_cast<uint8_t>(count);
    std::copy_n(bytes.begin(), count, f.begin() + kReadChunkData);
    return f;
}

Frame MakeModeNamesReply(
    uint8_t requestNumber, const ModeNameField& first, const ModeNameField& second, uint8_t currentMode)
{
    Frame f = MakeReply(CMD_READ_MODE_NAMES);
    f[kFrameSub1] = 0;
    f[kModeNamesRequest] = requestNumber;
    std::copy(first.begin(), first.end(), f.begin() + kModeNamesFirst);
    std::copy(second.begin(), second.end(), f.begin() + kModeNamesSecond);
    f[kModeNamesCurrentMode] = currentMode;
    return f;
}

Frame MakePasswordsReply(std::span<const uint8_t> admin, std::span<const uint8_t> key)
{
    Frame f = MakeReply(CMD_READ_PASSWORDS);
    // The admin field takes up to 6 bytes and the key up to 4. Shorter inputs leave the rest zero.
    std::copy_n(admin.begin(), std::min<size_t>(admin.size(), 6), f.begin() + kPasswordsAdmin);
    std::copy_n(key.begin(), std::min<size_t>(key.size(), 4), f.begin() + kPasswordsKey);
    return f;
}

Frame MakeSceneReply(uint8_t scene)
{
    Frame f = MakeReply(CMD_SCENE);
    f[kReplyField] = scene;
    return f;
}

Frame MakeSceneTransferReply(bool goAhead, uint8_t scene)
{
    Frame f = MakeReply(CMD_SCENE_TRANSFER);
    f[kSceneTransferGoAhead] = goAhead ? 1 : 0;
    f[kSceneTransferScene] = scene;
    return f;
}

Frame MakeWifiStateReply(uint8_t state)
{
    Frame f = MakeReply(CMD_WIFI_STATE);
    f[kReplyField] = state;
    return f;
}

Frame MakeWifiScanEntryReply(std::string_view name)
{
    Frame f = MakeReply(CMD_WIFI_SCAN);
    PutTextField(f, kWifiScanName, kWifiNameBytes, name);
    f[kWifiScanMark] = 0;
    return f;
}

Frame MakeWifiScanEndReply()
{
    Frame f = MakeReply(CMD_WIFI_SCAN);
    f[kWifiScanMark] = 1;
    return f;
}

Frame MakeWifiCurrentReply(std::string_view name)
{
    Frame f = MakeReply(CMD_WIFI_CURRENT);
    PutTextField(f, kWifiCurrentName, kWifiNameBytes, name);
    return f;
}

Frame MakeWifiSetReply(uint8_t result)
{
    Frame f = MakeReply(CMD_WIFI_SET);
    f[kReplyField] = result;
    return f;
}

Frame MakeLinkStateEvent(uint8_t state)
{
    // An event is built with MakeRequest, so its command byte is the event code itself, not a code
    // + 1.
    Frame f = MakeRequest(EVT_LINK_STATE);
    f[kLinkStateField] = state;
    return f;
}

Frame MakeUsbStateEvent(uint8_t flag)
{
    Frame f = MakeRequest(EVT_USB_STATE);
    f[kUsbStateFlag] = flag;
    return f;
}

Frame MakePushDataEvent(std::span<const uint8_t> payload)
{
    Frame f = MakeRequest(EVT_PUSH_DATA);
    // The payload is cut at kPayloadBytes, and a shorter payload leaves the rest zero.
    std::copy_n(payload.begin(), std::min(payload.size(), kPayloadBytes), f.begin() + kPayloadOffset);
    return f;
}

const char* CommandName(uint8_t code)
{
    // Returns a static label for logging. Any code not listed gives "?".
    switch (code) {
    case CMD_READ_BLOCK:
        return "CMD_READ_BLOCK";
    case CMD_SET_PASSWORD:
        return "CMD_SET_PASSWORD";
    case CMD_SET_PARAMS:
        return "CMD_SET_PARAMS";
    case CMD_READ_MODE_NAMES:
        return "CMD_READ_MODE_NAMES";
    case CMD_WRITE_BEGIN:
        return "CMD_WRITE_BEGIN";
    case CMD_WRITE_CHUNK:
        return "CMD_WRITE_CHUNK";
    case CMD_EQ_RESET:
        return "CMD_EQ_RESET";
    case CMD_RECALL_MODE:
        return "CMD_RECALL_MODE";
    case CMD_LINK:
        return "CMD_LINK";
    case CMD_NAME_MODE:
        return "CMD_NAME_MODE";
    case CMD_READ_PASSWORDS:
        return "CMD_READ_PASSWORDS";
    case CMD_SCENE_TRANSFER:
        return "CMD_SCENE_TRANSFER";
    case CMD_SCENE:
        return "CMD_SCENE / EVT_PUSH_DATA";
    case CMD_STATE_ACK:
        return "CMD_STATE_ACK";
    case CMD_WIFI_SET:
        return "CMD_WIFI_SET";
    case CMD_WIFI_STATE:
        return "CMD_WIFI_STATE";
    case CMD_WIFI_SCAN:
        return "CMD_WIFI_SCAN";
    case CMD_WIFI_CURRENT:
        return "CMD_WIFI_CURRENT";
    case EVT_LINK_STATE:
        return "EVT_LINK_STATE";
    case PUSH_DATA_ACK:
        return "push-data ack";
    case EVT_USB_STATE:
        return "0x71";
    default:
        return "?";
    }
}
