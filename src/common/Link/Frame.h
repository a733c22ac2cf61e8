#pragma once
// The 64-byte frame the PC and the box exchange, its check byte, the payload keystream, the
// command codes with their request builders, the reply rules, and for each reply the PC reads its
// named fields with a parser (and, for the box's side, a builder).

#include "common/Link/LinkResult.h"
#include "model/ParamBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr size_t kFrameSize = 64;
inline constexpr size_t kCheckedBytes = 63; // bytes 0 … 62 are covered by the check byte
inline constexpr size_t kPayloadOffset = 4;
inline constexpr size_t kPayloadBytes = 59; // bytes 4 … 62
inline constexpr size_t kReportSize = kFrameSize + 1; // HID report: report ID 0 + frame

using Frame = std::array<uint8_t, kFrameSize>;

// Frame fields.
inline constexpr size_t kFrameCmd = 0;
inline constexpr size_t kFrameSub1 = 1;
inline constexpr size_t kFrameSub2 = 2;
inline constexpr size_t kFrameStatus = 3;
inline constexpr size_t kFrameCheck = 63;
inline constexpr uint8_t kStatusAccepted = 0xFF;

// Requests the PC sends; the box answers with the code + 1.
inline constexpr uint8_t CMD_READ_BLOCK = 0x60;
inline constexpr uint8_t CMD_SET_PASSWORD = 0x62;
inline constexpr uint8_t CMD_SET_PARAMS = 0x64;
inline constexpr uint8_t CMD_READ_MODE_NAMES = 0x66;
inline constexpr uint8_t CMD_WRITE_BEGIN = 0x68;
inline constexpr uint8_t CMD_WRITE_CHUNK = 0x6A;
inline constexpr uint8_t CMD_EQ_RESET = 0x6C;
inline constexpr uint8_t CMD_RECALL_MODE = 0x6E;
inline constexpr uint8_t CMD_LINK = 0x70;
inline constexpr uint8_t CMD_NAME_MODE = 0x72;
inline constexpr uint8_t CMD_READ_PASSWORDS = 0x74;
inline constexpr uint8_t CMD_SCENE_TRANSFER = 0x7C;
inline constexpr uint8_t CMD_SCENE = 0x7E;
inline constexpr uint8_t CMD_STATE_ACK = 0x80;
inline constexpr uint8_t CMD_WIFI_SET = 0x82;
inline constexpr uint8_t CMD_WIFI_STATE = 0x84;
inline constexpr uint8_t CMD_WIFI_SCAN = 0x86;
inline constexpr uint8_t CMD_WIFI_CURRENT = 0x88;

// Frames the box sends on its own.
inline constexpr uint8_t EVT_LINK_STATE = 0x81;
inline constexpr uint8_t EVT_PUSH_DATA = 0x7E;
inline constexpr uint8_t EVT_USB_STATE = 0x71; // an unmatched reply-type frame; acted on when [5] = 1
inline constexpr uint8_t PUSH_DATA_ACK = 0x7F; // the PC's acknowledgement of pushed data

// The block as it travels: 1402 bytes read in chunks of up to 58, 1394 bytes written in 24
// chunks of 59 (the last one 37).
inline constexpr int kReadBlockBytes = 1402;
inline constexpr int kReadChunkMax = 58;
inline constexpr int kWriteBlockBytes = 1394;
inline constexpr int kWriteChunkBytes = 59;
inline constexpr int kWriteChunkCount = 24;
inline constexpr int kProtocolVersion = 15;
inline constexpr int kMaxParamRecords = 11;
inline constexpr int kSendAttempts = 5; // per exchange on USB
inline constexpr int kWirelessSendAttempts = 3; // per exchange on the wireless link

inline constexpr uint8_t LINK_OPEN = 1;
inline constexpr uint8_t LINK_CLOSE = 2;

// Which of the two link kinds a timeout is for.
enum class LinkTimeouts { Usb, Wireless };

// Reply wait per attempt for a command (ms); 200 / 2000 for commands without their own.
int CommandTimeoutMs(uint8_t cmd, LinkTimeouts link);
// True for the commands whose payload is scrambled on the USB link.
bool IsScrambledCommand(uint8_t cmd);
// True for the frames whose payload holds password digits: the two password commands and their
// replies (request code + 1). Traces of such a frame show its code only.
bool CarriesPassword(uint8_t code);

// The check byte over `data` (normally bytes 0 … 62).
uint8_t CheckByte(std::span<const uint8_t> data);
// The 256-entry table behind it; linear over XOR.
const std::array<uint8_t, 256>& CheckTable();
// Writes the check byte of bytes 0 … 62 into byte 63.
void SealFrame(Frame& frame);
// True when byte 63 holds the check byte of bytes 0 … 62.
bool HasValidCheck(const Frame& frame);

// The five-part keystream key. All zeros (the default) leaves every payload unchanged.
struct ScrambleKey
{
    uint16_t seed = 0;
    uint8_t modulus = 0;
    uint16_t multiplier = 0;
    uint8_t addend = 0;
};
inline constexpr uint16_t kDefaultScrambleSeed = 0x5A3C; // used when the seed is 0
inline constexpr uint8_t kDefaultScrambleModulus = 251; // used when the modulus is 0

// XORs `payload` (at most 59 bytes) with the key's keystream; applying it twice restores it.
void ApplyKeystream(const ScrambleKey& key, std::span<uint8_t> payload);
// The same over bytes 4 … 62 of a frame.
void ScramblePayload(const ScrambleKey& key, Frame& frame);

// The reply rules: check byte, then code, then status. Failed checks are traced.
enum class ReplyCheck { Ok, BadCheck, WrongCode, Refused };
ReplyCheck CheckReplyStatus(const uint8_t* reply, uint8_t expectedCode, size_t length = kCheckedBytes);
bool CheckReply(const uint8_t* reply, uint8_t expectedCode, size_t length = kCheckedBytes);
// What a failed check means for the exchange: a refusal, or a reply not to be trusted.
LinkStatus StatusOf(ReplyCheck check);

// --- Request builders. Each returns the zeroed frame with the command fields set; the sender
// scrambles (where the link does) and seals it.
Frame MakeRequest(uint8_t cmd);
Frame MakeReadBlockRequest(uint8_t chunkNumber, uint8_t bytesWanted, uint16_t offset);
// which: 2 = administrator (6 digits), 1 = key (4 digits); digits are values 0 … 9.
Frame MakeSetPasswordRequest(uint8_t which, std::span<const uint8_t> digits);
struct ParamRecord
{
    uint16_t offset;
    uint8_t width;
    uint16_t value;
};
// At most 11 records; more are refused (empty optional-like: returns false).
bool MakeSetParamsRequest(std::span<const ParamRecord> records, Frame& out);
Frame MakeReadModeNamesRequest(uint8_t requestNumber); // k = 1 … 8, slots 2k − 1 and 2k
Frame MakeWriteBeginRequest(uint8_t target); // 0 = working block, 1 … 16 = device-mode slot
Frame MakeWriteChunkRequest(uint8_t chunkIndex, const ParamBlock& image);
Frame MakeEqResetRequest(uint8_t group, uint8_t side);
Frame MakeRecallModeRequest(uint8_t slot); // 1 … 16
Frame MakeLinkRequest(uint8_t action); // LINK_OPEN or LINK_CLOSE
Frame MakeNameModeRequest(uint8_t slot, std::string_view name); // slot 1 … 16, first 20 bytes, space padded
Frame MakeReadPasswordsRequest();
Frame MakeSceneTransferRequest(uint8_t beforeRead, uint8_t scene);
Frame MakeSceneRequest(uint8_t what); // 0 ask, 1 after a slot write, 2 after a PC-mode write
Frame MakeStateAckRequest();

// The payload of CMD_WIFI_SET as the network dialog fills it (60 bytes).
struct WifiRequest
{
    uint8_t flag = 0; // 1: the station view shows the module as connected
    uint8_t mode = 0; // 0 AP, 1 STA
    char name[20] = {};
    char password[18] = {};
    char ip[15] = {};
    char port[5] = {};
};
static_assert(sizeof(WifiRequest) == 60);
Frame MakeWifiSetRequest(const WifiRequest& request);
Frame MakeWifiStateRequest();
Frame MakeWifiScanRequest(uint8_t entry);
Frame MakeWifiCurrentRequest();

// The acknowledgement of a pushed-data frame: a copy with [0] = 0x7F, [1] = [2] = 0 and
// [3] = 0xFF (check byte was right) or 3 (wrong). The sender scrambles and seals it.
Frame MakePushAck(const Frame& received, bool checkWasRight);

// --- Replies. A parser reads a reply that passed the reply rules; it returns nothing when the
// frame is not the reply it parses (another code) or a field lies outside its range.

inline constexpr size_t kReplyField = 4; // the one-byte answer of most replies

// CMD_LINK: [4] = 1 accepted; [6] the protocol version (open only).
inline constexpr size_t kLinkReplyAccepted = 4;
inline constexpr size_t kLinkReplyVersion = 6;
struct LinkReply
{
    bool accepted = false;
    uint8_t version = 0;
};
std::optional<LinkReply> ParseLinkReply(const Frame& reply);

// CMD_READ_BLOCK: [2] the chunk number asked for, [4] bytes delivered (0 ends the transfer, at most
// 58), the bytes from [5].
inline constexpr size_t kReadChunkNumber = 2;
inline constexpr size_t kReadChunkDelivered = 4;
inline constexpr size_t kReadChunkData = 5;
struct ReadBlockChunk
{
    uint8_t chunkNumber = 0;
    std::span<const uint8_t> data; // `delivered` bytes inside the parsed frame
};
std::optional<ReadBlockChunk> ParseReadBlockReply(const Frame& reply);

// CMD_READ_MODE_NAMES: [1] = 0, [2] the request number, two names of 20 bytes at [4] and [24],
// the box's current device mode at [44].
inline constexpr size_t kModeNamesRequest = 2;
inline constexpr size_t kModeNamesFirst = 4;
inline constexpr size_t kModeNamesSecond = 24;
inline constexpr size_t kModeNamesCurrentMode = 44;
inline constexpr size_t kModeNameBytes = 20;
using ModeNameField = std::array<char, kModeNameBytes>;
struct ModeNamesReply
{
    uint8_t requestNumber = 0;
    ModeNameField first {}; // slot 2k − 1
    ModeNameField second {}; // slot 2k
    uint8_t currentMode = 0;
};
std::optional<ModeNamesReply> ParseModeNamesReply(const Frame& reply);

// CMD_READ_PASSWORDS: administrator digits at [4 … 9], key digits at [10 … 13] (values 0 … 9).
inline constexpr size_t kPasswordsAdmin = 4;
inline constexpr size_t kPasswordsKey = 10;
struct PasswordsReply
{
    std::array<uint8_t, 6> admin {};
    std::array<uint8_t, 4> key {};
};
std::optional<PasswordsReply> ParsePasswordsReply(const Frame& reply);

// CMD_SCENE: [4] the active scene (0 Sing, 1 Disco) when asked.
std::optional<uint8_t> ParseSceneReply(const Frame& reply);
// CMD_SCENE_TRANSFER: [4] = 1 go ahead; [5] the scene.
inline constexpr size_t kSceneTransferGoAhead = 4;
inline constexpr size_t kSceneTransferScene = 5;
std::optional<bool> ParseSceneTransferReply(const Frame& reply);

// CMD_WIFI_STATE: [4] the module's state (0: not on a network).
std::optional<uint8_t> ParseWifiStateReply(const Frame& reply);
// CMD_WIFI_SCAN: [24] = 0 an entry with its name in [4 … 23], 1 the end of the list, other an error.
inline constexpr size_t kWifiScanName = 4;
inline constexpr size_t kWifiScanMark = 24;
inline constexpr size_t kWifiNameBytes = 20;
enum class WifiScanMark { Entry, End, Error };
struct WifiScanReply
{
    WifiScanMark mark = WifiScanMark::Error;
    std::array<char, kWifiNameBytes> name {}; // raw bytes, as the module sent them
};
std::optional<WifiScanReply> ParseWifiScanReply(const Frame& reply);
// CMD_WIFI_CURRENT: the network name in [4 … 23]: its raw bytes without the trailing zeros.
inline constexpr size_t kWifiCurrentName = 4;
std::optional<std::string> ParseWifiCurrentReply(const Frame& reply);
// CMD_WIFI_SET: [4] the module's result code.
std::optional<uint8_t> ParseWifiSetReply(const Frame& reply);

// Frames the box sends unasked: EVT_LINK_STATE [4] = 1 opened, other closed; 0x71 [5] = 1 closes.
inline constexpr size_t kLinkStateField = 4;
inline constexpr size_t kUsbStateFlag = 5;

// --- Reply builders for the box's side (the simulated box, tests): the reply code and the status
// "accepted" set, the fields filled; the sender seals (and scrambles) them.
Frame MakeReply(uint8_t requestCode);
Frame MakeLinkReply(bool accepted, uint8_t version);
Frame MakeReadBlockReply(uint8_t chunkNumber, std::span<const uint8_t> bytes); // at most 58 bytes
Frame MakeModeNamesReply(
    uint8_t requestNumber, const ModeNameField& first, const ModeNameField& second, uint8_t currentMode);
Frame MakePasswordsReply(std::span<const uint8_t> admin, std::span<const uint8_t> key);
Frame MakeSceneReply(uint8_t scene);
Frame MakeSceneTransferReply(bool goAhead, uint8_t scene);
Frame MakeWifiStateReply(uint8_t state);
Frame MakeWifiScanEntryReply(std::string_view name); // first 20 bytes
Frame MakeWifiScanEndReply();
Frame MakeWifiCurrentReply(std::string_view name); // first 20 bytes
Frame MakeWifiSetReply(uint8_t result);
// Unasked frames.
Frame MakeLinkStateEvent(uint8_t state);
Frame MakeUsbStateEvent(uint8_t flag);
Frame MakePushDataEvent(std::span<const uint8_t> payload); // at most 59 bytes

// For traces and the simulator's log.
const char* CommandName(uint8_t code);
