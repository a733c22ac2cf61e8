#pragma once
// The 64-byte frame the PC and the box exchange, its check byte, the payload keystream, the
// command codes with their request builders, and the reply rules.

#include "model/ParamBlock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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
inline constexpr int kSendAttempts = 5;

inline constexpr uint8_t LINK_OPEN = 1;
inline constexpr uint8_t LINK_CLOSE = 2;

// Which of the two link kinds a timeout is for.
enum class LinkTimeouts { Usb, Wireless };

// Reply wait per attempt for a command (ms); 200 / 2000 for commands without their own.
int CommandTimeoutMs(uint8_t cmd, LinkTimeouts link);
// True for the commands whose payload is scrambled on the USB link.
bool IsScrambledCommand(uint8_t cmd);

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
bool CheckReply(const uint8_t* reply, uint8_t expectedCode, size_t length = kCheckedBytes);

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

// For traces and the simulator's log.
const char* CommandName(uint8_t code);
