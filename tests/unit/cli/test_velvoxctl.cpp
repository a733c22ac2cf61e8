// velvoxctl's commands in-process against the simulated box, over the USB seam (SimHidBackend)
// and over Wi-Fi on 127.0.0.1 (SimWifiModule finds the tool by its announcement): every command's
// main path, its input errors (nothing sent), the exit codes and the JSON documents.
#include "TempDir.h"
#include "cli/Cli.h"
#include "common/Link/Frame.h"
#include "compare/Compare.h"
#include "compare/SnapshotStore.h"
#include "eqtext/EqText.h"
#include "model/ParamCatalogue.h"
#include "model/ValueScales.h"
#include "presets/ModeFile.h"
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"
#include "sim/SimWifiModule.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

// The link over which a parameterised test reaches the simulated box.
enum class Via { Usb, Wifi };

// Names each test instance Usb or Wifi, so test names show which link ran.
std::string ViaName(const testing::TestParamInfo<Via>& info)
{
    return info.param == Via::Usb ? "Usb" : "Wifi";
}

// What one run of the tool left: the exit code and the text written to stdout and stderr. The code
// starts at -1 until a run sets it.
struct Outcome
{
    int code = -1;
    std::string out;
    std::string err;

    // Parses stdout as one JSON document. json::parse throws on anything else, which fails the
    // test.
    json Json() const { return json::parse(out); }
};

// One simulated box, reachable over the link under test; the tool runs in-process.
class CliRig
{
public:
    // With withBox false the box cannot be reached: no USB device is added and the Wi-Fi module is
    // not started, so a connect waits for the time-out.
    explicit CliRig(Via via, bool withBox = true)
        : m_via(via)
        , m_withBox(withBox)
    {
        // A settle time of zero keeps each run from waiting on the link.
        m_seams.linkSettleMs = 0;
        // The lambdas capture this, so the rig must outlive every run that uses its seams.
        m_seams.permissionProblem = [this] { return m_lockedNodes; };
        // A fresh backend is built each time the tool asks for one. The box is attached only for a
        // USB rig that has a box, so a Wi-Fi rig finds nothing over USB.
        m_seams.usbBackend = [this] {
            auto backend = std::make_unique<boxsim::SimHidBackend>();
            if (m_withBox && m_via == Via::Usb)
                backend->AddDevice("sim://usb/box0", box);
            return backend;
        };
        if (via == Via::Wifi) {
            boxsim::SimWifiModule::Options options;
            options.discover = true;
            options.udpPort = 0; // a free port; the tool's announcement goes there
            // A short retry delay keeps reconnects within the test's time.
            options.retryDelayMs = 20;
            m_module = std::make_unique<boxsim::SimWifiModule>(box, options);
            if (withBox) {
                // The module is started only when there is a box; otherwise nothing answers on
                // Wi-Fi.
                EXPECT_TRUE(m_module->Start());
            }
            // Port 0 lets the tool's listener take any free TCP port.
            m_seams.tcpPort = 0;
            // Without a box the announcement goes to a UDP port nobody listens on, so nothing ever
            // connects.
            m_seams.announcePort = withBox ? m_module->UdpPort() : FreeUdpPort();
            // A short announcement period lets the module find the tool quickly.
            m_seams.announcePeriodMs = 50;
        }
    }
    // Stops the module before the rig's members are destroyed.
    ~CliRig()
    {
        if (m_module)
            m_module->Stop();
    }

    // Runs the tool in-process with a full argument list: the program name, the Wi-Fi options when
    // needed, the time-out, then the test's own arguments. It returns the exit code and both
    // captured streams.
    Outcome operator()(std::vector<std::string> args)
    {
        std::vector<std::string> full {"velvoxctl"};
        if (m_via == Via::Wifi)
            full.push_back("--wifi");
        // The loopback address is added only when the seams carry no configured address, so a test
        // can check that the configured address is used without --address.
        if (m_via == Via::Wifi && m_seams.configuredAddress.empty())
            full.insert(full.end(), {"--address", "127.0.0.1"});
        // The time-out defaults to 10 seconds; SetTimeout shortens it for runs that expect no box.
        full.insert(full.end(), {"--timeout", m_timeout});
        full.insert(full.end(), args.begin(), args.end());
        std::ostringstream out;
        std::ostringstream err;
        Outcome run;
        run.code = vlxcli::RunVelvoxctl(full, out, err, m_seams);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    void SetTimeout(std::string seconds) { m_timeout = std::move(seconds); }
    void SetLockedNodes(std::vector<std::string> nodes) { m_lockedNodes = std::move(nodes); }
    vlxcli::LinkSeams& Seams() { return m_seams; }

    // Writes a value into the box's working block and into the stored block of its active scene (0
    // is Sing, anything else Disco). The value is set as the box itself would hold it, with no
    // frame sent over the link.
    void Store(int row, uint16_t value)
    {
        box->Edit([&](boxsim::SimBoxState& s) {
            StoreParam(row, value, s.working);
            StoreParam(row, value, s.activeScene == 0 ? s.sing : s.disco);
        });
    }
    // Reads only the working block.
    uint16_t Held(int row) const { return GetParam(row, box->State().working); }

    // Held through a shared pointer, so backends built later on each run can take the same box.
    std::shared_ptr<boxsim::SimBox> box = std::make_shared<boxsim::SimBox>();

private:
    // Binding to port 0 lets the kernel choose a port, and getsockname reads back which one it
    // chose.
    static uint16_t FreeUdpPort()
    {
        // A port nobody listens on: bound, read and released (the announcement goes nowhere).
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }

    Via m_via;
    bool m_withBox;
    // Kept as text because it goes straight onto the command line.
    std::string m_timeout = "10";
    std::vector<std::string> m_lockedNodes;
    vlxcli::LinkSeams m_seams;
    std::unique_ptr<boxsim::SimWifiModule> m_module;
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each TEST_P of this suite runs twice, once over USB and once over Wi-Fi.
class Velvoxctl : public testing::TestWithParam<Via>
{
};

INSTANTIATE_TEST_SUITE_P(Links, Velvoxctl, testing::Values(Via::Usb, Via::Wifi), ViaName);

} // namespace

// --- the main paths -----------------------------------------------------------------------------

TEST_P(Velvoxctl, GetPrintsValuesWithTheirTexts)
{
    CliRig rig(GetParam());
    rig.Store(epi_MusicL_HPF_FREQ, 100);
    rig.Store(epi_MusicL_HPF_Multiple, 0);
    rig.Store(epi_Musicvolume, 40);
    const Outcome run = rig({"get", "MusicL_HPF_FREQ", "Musicvolume", "MusicL_HPF_Multiple"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Each value prints as NAME=raw (text), in the order of the arguments. A frequency row of 100
    // shows 132.0Hz, and a multiplier row of 0 shows x1.
    EXPECT_EQ(run.out, "MusicL_HPF_FREQ=100 (132.0Hz)\nMusicvolume=40 (40)\nMusicL_HPF_Multiple=0 (x1)\n");
    EXPECT_EQ(run.err, "");
}

TEST_P(Velvoxctl, GetAsJsonKeysTheValuesByName)
{
    CliRig rig(GetParam());
    rig.Store(epi_MusicL_HPF_FREQ, 100);
    // --json may come after the names.
    const Outcome run = rig({"get", "MusicL_HPF_FREQ", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const json doc = run.Json();
    EXPECT_EQ(doc["schema"], 1);
    // Values are keyed by parameter name, each holding the raw value and its text.
    EXPECT_EQ(doc["parameters"]["MusicL_HPF_FREQ"]["value"], 100);
    EXPECT_EQ(doc["parameters"]["MusicL_HPF_FREQ"]["text"], "132.0Hz");
}

TEST_P(Velvoxctl, SetWritesTheValuesAndReadsThemBack)
{
    CliRig rig(GetParam());
    const Outcome run = rig({"set", "Musicvolume=40", "MusicL_HPF_FREQ=100", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(rig.Held(epi_Musicvolume), 40);
    EXPECT_EQ(rig.Held(epi_MusicL_HPF_FREQ), 100);
    const json doc = run.Json();
    EXPECT_EQ(doc["schema"], 1);
    EXPECT_EQ(doc["parameters"]["Musicvolume"]["value"], 40);
    // verified is true because the read-back matched what was sent.
    EXPECT_EQ(doc["verified"], true);
}

TEST_P(Velvoxctl, SetSendsElevenRecordsAFrameAndTheMultiplierAhead)
{
    CliRig rig(GetParam());
    std::vector<std::string> args {"set"};
    // Twelve master and channel rows: two frames; the multiplier in a frame of its own before them.
    for (const char* name : {"Musicvolume", "Micvolume", "Effectvolume", "MicA_Vol", "Mic_Pitch_Vol",
             "MicHPF_FREQ", "MicLPF_FREQ", "MusicL_HPF_FREQ", "MusicR_HPF_FREQ", "MainL_HPF_FREQ",
             "MainR_HPF_FREQ", "SubHPF_FREQ"})
        args.push_back(std::string(name) + "=20");
    // The multiplier row is named last, yet it must reach the box first.
    args.push_back("MusicL_HPF_Multiple=1");
    // --no-verify skips the read-back, so only the write frames are counted.
    args.push_back("--no-verify");
    // Clears the log so only this run's requests are counted.
    rig.box->ClearLog();
    const Outcome run = rig(args);
    ASSERT_EQ(run.code, 0) << run.err;
    // Twelve rows at eleven records a frame make two frames, and the multiplier adds one more:
    // three CMD_SET_PARAMS requests in all.
    EXPECT_EQ(rig.box->CountRequests(CMD_SET_PARAMS), 3);
    EXPECT_EQ(rig.Held(epi_MusicL_HPF_Multiple), 1);
    EXPECT_EQ(rig.Held(epi_SubHPF_FREQ), 20);
}

TEST_P(Velvoxctl, DumpPrintsEveryParameterOfEachScene)
{
    CliRig rig(GetParam());
    Outcome run = rig({"dump", "--scene", "sing"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Every row but the box's own bookkeeping behind its 1402 bytes (RecallMode, SavetoMode).
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), epi_Param_Count - 2);
    EXPECT_EQ(run.out.find("RecallMode="), std::string::npos);

    // Without --scene, --json dumps both scenes and names the active one.
    run = rig({"dump", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const json doc = run.Json();
    EXPECT_EQ(doc["schema"], 1);
    // A fresh simulated box is in Sing.
    EXPECT_EQ(doc["active"], "sing");
    EXPECT_EQ(doc["scenes"]["sing"].size(), static_cast<size_t>(epi_Param_Count - 2));
    EXPECT_EQ(doc["scenes"]["disco"].size(), static_cast<size_t>(epi_Param_Count - 2));
    // Each JSON entry carries its text alongside the value.
    EXPECT_TRUE(doc["scenes"]["disco"]["MainWorkMode"].contains("text"));
}

TEST_P(Velvoxctl, SaveThenLoadIsByteExact)
{
    CliRig rig(GetParam());
    TempDir dir;
    rig.Store(epi_MicA_Vol, 77);
    const auto first = dir.path() / "room.vxm";
    const auto second = dir.path() / "again.vxm";
    // The box is saved, two rows are then changed, and the file is loaded back.
    ASSERT_EQ(rig({"save", first.string()}).code, 0);
    ASSERT_EQ(rig({"set", "MicA_Vol=5", "MusicL_HPF_FREQ=33"}).code, 0);
    ASSERT_EQ(rig.Held(epi_MicA_Vol), 5);
    const Outcome load = rig({"load", first.string(), "--json"});
    ASSERT_EQ(load.code, 0) << load.err;
    EXPECT_EQ(load.Json()["verified"], true);
    EXPECT_EQ(rig.Held(epi_MicA_Vol), 77);
    ASSERT_EQ(rig({"save", second.string()}).code, 0);
    // Two saves with identical bytes show that the load wrote every saved value back.
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    // Rules out two empty files comparing equal.
    EXPECT_FALSE(ReadFile(first).empty());
}

TEST_P(Velvoxctl, DeviceModesListRecallAndSave)
{
    CliRig rig(GetParam());
    // Slots are numbered from 1 on the command line, so slot 3 is element 2 of slots below.
    Outcome run = rig({"mode", "save", "3", "Ballads"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The slot name is a fixed-size array, so only its first seven bytes are compared.
    EXPECT_EQ(std::string(rig.box->State().slots[2].name.data(), 7), "Ballads");

    run = rig({"mode", "list", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const json doc = run.Json();
    // All sixteen slots are listed, used or not.
    ASSERT_EQ(doc["modes"].size(), 16u);
    EXPECT_EQ(doc["modes"][2]["slot"], 3);
    EXPECT_EQ(doc["modes"][2]["name"], "Ballads");

    rig.box->ClearLog();
    run = rig({"mode", "recall", "3"});
    EXPECT_EQ(run.code, 0) << run.err;
    // Exactly one recall request is sent.
    EXPECT_EQ(rig.box->CountRequests(CMD_RECALL_MODE), 1);
}

TEST_P(Velvoxctl, ModeSaveNeedsTheAdministrator)
{
    CliRig rig(GetParam());
    // With this row at 0, the test expects mode save to be refused with exit 4 and a message
    // naming the administrator.
    rig.Store(epi_SysControl_Mode, 0);
    const Outcome run = rig({"mode", "save", "2", "Late"});
    EXPECT_EQ(run.code, 4);
    EXPECT_NE(run.err.find("administrator"), std::string::npos);
    // The refusal comes before any naming request reaches the box.
    EXPECT_EQ(rig.box->CountRequests(CMD_NAME_MODE), 0);
}

TEST_P(Velvoxctl, KeyLockOnAndOff)
{
    CliRig rig(GetParam());
    ASSERT_EQ(rig({"lock", "on"}).code, 0);
    // lock on leaves the key-lock row nonzero; the test does not pin the exact value.
    EXPECT_NE(rig.Held(epi_SysAutoKeyLockMode), 0);
    const Outcome run = rig({"lock", "off", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(rig.Held(epi_SysAutoKeyLockMode), 0);
    EXPECT_EQ(run.Json()["locked"], false);
}

TEST_P(Velvoxctl, VolumeLimitFollowsTheWindowsRule)
{
    CliRig rig(GetParam());
    rig.Store(epi_Musicvolume, 50);
    rig.Store(epi_SysMusicStartVolume, 40);
    // A limit below the start takes the start down, and the master volume comes down to it.
    const Outcome run = rig({"volume-limit", "music-limit=20"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Traced through the existing comment: the limit is 20, the start of 40 comes down to 20, and
    // the master volume of 50 comes down to 20.
    EXPECT_EQ(rig.Held(epi_SysMusicLimterVolume), 20);
    EXPECT_EQ(rig.Held(epi_SysMusicStartVolume), 20);
    EXPECT_EQ(rig.Held(epi_Musicvolume), 20);
}

TEST_P(Velvoxctl, ListNeedsNoBox)
{
    // No box is attached: list reads only the parameter catalogue.
    CliRig rig(GetParam(), false);
    const Outcome run = rig({"list", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const json doc = run.Json();
    EXPECT_EQ(doc["schema"], 1);
    // Seven pages, and one entry per row in row order, so a row constant indexes the array
    // directly.
    EXPECT_EQ(doc["pages"].size(), 7u);
    ASSERT_EQ(doc["parameters"].size(), static_cast<size_t>(epi_Param_Count));
    const json& hpf = doc["parameters"][epi_MusicL_HPF_FREQ];
    EXPECT_EQ(hpf["name"], "MusicL_HPF_FREQ");
    EXPECT_EQ(hpf["page"], "Music");
    EXPECT_EQ(hpf["group"], "HPF");
    EXPECT_EQ(hpf["caption"], "Frequency");
    // The channel is given in lower case with a dash, the same names peq --channel takes.
    EXPECT_EQ(hpf["channel"], "music-l");
    EXPECT_EQ(hpf["unit"], "Hz");
    EXPECT_EQ(doc["parameters"][epi_MusicR_HPF_FREQ]["channel"], "music-r");
}

// --- input errors: exit 2, nothing sent -------------------------------------------------------------

struct BadInput
{
    const char* label;
    std::vector<std::string> args;
    const char* message; // a part of what stderr says
};

// Joins the link name and the case label into a unique test name.
std::string BadInputName(const testing::TestParamInfo<std::tuple<Via, BadInput>>& param)
{
    return std::string(std::get<0>(param.param) == Via::Usb ? "Usb" : "Wifi")
        + std::get<1>(param.param).label;
}

class VelvoxctlBadInput : public testing::TestWithParam<std::tuple<Via, BadInput>>
{
};

TEST_P(VelvoxctlBadInput, ExitsTwoAndSendsNothing)
{
    // Every rejected input must exit 2 with a message on stderr and print nothing on stdout. The
    // box log must be empty after ClearLog, so no frame at all was sent, not even a connect.
    const auto& [via, input] = GetParam();
    CliRig rig(via);
    rig.box->ClearLog();
    const Outcome run = rig(input.args);
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find(input.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(rig.box->Log().empty()) << "the box received " << rig.box->Log().size() << " frames";
}

// The messages checked here include the allowed range (0..143, and 0..84 for a volume limit), the
// offending argument, refusals of the bookkeeping rows, channel names that must be given in lower
// case, and device modes that diff cannot read because reading one would recall it.
INSTANTIATE_TEST_SUITE_P(Links, VelvoxctlBadInput,
    testing::Combine(testing::Values(Via::Usb, Via::Wifi),
        testing::Values(BadInput {"GetUnknownName", {"get", "Musicvolume", "NoSuchThing"},
                            "unknown parameter NoSuchThing"},
            BadInput {
                "SetUnknownName", {"set", "Musicvolume=3", "NoSuchThing=1"}, "unknown parameter NoSuchThing"},
            BadInput {"SetOutOfRange", {"set", "Musicvolume=3", "MusicL_HPF_FREQ=144"}, "0..143"},
            BadInput {"SetNegative", {"set", "Musicvolume=-1"}, "Musicvolume=-1"},
            BadInput {"SetNotANumber", {"set", "Musicvolume=loud"}, "Musicvolume=loud"},
            BadInput {"GetBookkeeping", {"get", "RecallMode"}, "never reports"},
            BadInput {"SetBookkeeping", {"set", "SavetoMode=1"}, "not set by hand"},
            BadInput {"SetNoEquals", {"set", "Musicvolume"}, "expected NAME=VALUE"},
            BadInput {"SetNothing", {"set"}, "required"},
            BadInput {"LoadMissingFile", {"load", "/nonexistent/room.vxm"}, "room.vxm"},
            BadInput {"DumpBadScene", {"dump", "--scene", "karaoke"}, "karaoke"},
            BadInput {"ModeRecallSeventeen", {"mode", "recall", "17"}, "17"},
            BadInput {"ModeSaveEmptyName", {"mode", "save", "2", "  "}, "name is empty"},
            BadInput {"VolumeLimitNotALimit", {"volume-limit", "Musicvolume=3"}, "unknown parameter"},
            BadInput {"VolumeLimitTooHigh", {"volume-limit", "music-limit=85"}, "0..84"},
            BadInput {"LockMaybe", {"lock", "maybe"}, "maybe"},
            BadInput {"WifiApLongPassword", {"wifi", "ap", "Box", "0123456789abcdefghij"}, "too long"},
            BadInput {"WifiStaBadPort", {"wifi", "sta", "Net", "password", "--ip", "10.0.0.2", "--port", "0"},
                "--port"},
            BadInput {"PeqUnknownChannel", {"peq", "export", "--channel", "left"},
                "unknown channel left; the channels are music-l music-r mic-a mic-b echo reverb main-l "
                "main-r center sub sur-l sur-r"},
            BadInput {
                "PeqChannelInCapitals", {"peq", "export", "--channel", "MIC-A"}, "unknown channel MIC-A"},
            BadInput {"PeqImportUnknownChannel",
                {"peq", "import", "/nonexistent/eq.txt", "--channel", "left"}, "unknown channel left"},
            BadInput {"PeqImportMissingFile", {"peq", "import", "/nonexistent/eq.txt", "--channel", "mic-a"},
                "/nonexistent/eq.txt cannot be read"},
            BadInput {"PeqImportNoChannel", {"peq", "import", "/nonexistent/eq.txt"}, "--channel"},
            // A device mode is read only by recalling it, which would change the box: never done.
            BadInput {"DiffSlot", {"diff", "box", "slot:3"},
                "slot:3: the box cannot show a device mode without "
                "recalling it"},
            BadInput {"DiffSlotAsA", {"diff", "slot:16", "box"}, "velvoxctl mode recall 16"},
            BadInput {"DiffSlotSeventeen", {"diff", "box", "slot:17"}, "numbered 1 ... 16"},
            BadInput {"DiffUnknownSnapshot", {"diff", "snapshot:20261214-043005-123", "box"},
                "velvoxctl snapshots lists the IDs"},
            BadInput {"DiffMissingFile", {"diff", "box", "/nonexistent/room.vxm"},
                "/nonexistent/room.vxm: the file cannot be read"},
            BadInput {"DiffOneSide", {"diff", "box"}, "B is required"},
            BadInput {"NoCommand", {}, "required"})),
    BadInputName);

// A file without the mode file's sections is refused with exit 2 before anything is sent.
TEST(VelvoxctlFiles, LoadOfAFileThatIsNoModeFileExitsTwo)
{
    CliRig rig(Via::Usb);
    TempDir dir;
    const auto path = dir.path() / "notes.vxm";
    std::ofstream(path) << "[data]\nversion = 7\n";
    rig.box->ClearLog();
    const Outcome run = rig({"load", path.string()});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("not a PC-mode file"), std::string::npos);
    EXPECT_TRUE(rig.box->Log().empty());
}

// Help for each command and subcommand must exit 0 and print Usage on stdout, all run through one
// rig.
TEST(VelvoxctlHelp, EveryCommandHasItsHelp)
{
    CliRig rig(Via::Usb);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {{"--help"},
             {"get", "--help"}, {"set", "--help"}, {"dump", "--help"}, {"save", "--help"}, {"load", "--help"},
             {"diff", "--help"}, {"mode", "--help"}, {"mode", "save", "--help"}, {"peq", "import", "--help"},
             {"peq", "export", "--help"}, {"wifi", "sta", "--help"}, {"lock", "--help"},
             {"volume-limit", "--help"}, {"list", "--help"}, {"snapshots", "--help"}}) {
        const Outcome run = rig(args);
        EXPECT_EQ(run.code, 0) << args.front();
        EXPECT_NE(run.out.find("Usage"), std::string::npos) << args.front();
    }
}

// --- peq: a channel's parametric EQ as text -----------------------------------------------------------

namespace {

// A typical AutoEq ParametricEQ.txt: a preamp, shelves at both ends and peaks between.
constexpr const char* kAutoEqText = "Preamp: -6.2 dB\n"
                                    "Filter 1: ON LSC Fc 105 Hz Gain 5.8 dB Q 0.70\n"
                                    "Filter 2: ON PK Fc 180 Hz Gain -3.1 dB Q 0.58\n"
                                    "Filter 3: ON PK Fc 1430 Hz Gain 2.4 dB Q 1.62\n"
                                    "Filter 4: ON PK Fc 3020 Hz Gain -4.7 dB Q 2.95\n"
                                    "Filter 5: ON PK Fc 5380 Hz Gain 3.9 dB Q 4.10\n"
                                    "Filter 6: ON PK Fc 7140 Hz Gain -2.2 dB Q 3.30\n"
                                    "Filter 7: ON PK Fc 9250 Hz Gain 1.6 dB Q 2.40\n"
                                    "Filter 8: ON PK Fc 11700 Hz Gain -1.1 dB Q 1.90\n"
                                    "Filter 9: ON PK Fc 16100 Hz Gain -0.8 dB Q 0.80\n"
                                    "Filter 10: ON HSC Fc 10000 Hz Gain -2.5 dB Q 0.70\n";

// Writes the text in binary mode into the temporary folder and returns its path.
std::filesystem::path WriteText(const TempDir& dir, const char* name, const std::string& text)
{
    const auto path = dir.path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The position among the box's CMD_SET_PARAMS requests of the first one that writes `row`, or -1.
int SetParamsFrameOf(const boxsim::SimBox& box, int row)
{
    // Frames are taken in the order the box received them, so the index returned orders the
    // writes.
    const std::vector<Frame> frames = box.Requests(CMD_SET_PARAMS);
    // Records carry the row's byte offset in the parameter block, not its row number, so the match
    // is made on the offset.
    const int offset = g_ParamDesc[static_cast<size_t>(row)].offset;
    for (size_t n = 0; n < frames.size(); ++n) {
        const Frame& frame = frames[n];
        // Byte 4 holds the record count. Each record is five bytes starting at byte 5 and opens
        // with its offset, low byte first: for example, record 2 starts at byte 15 and its offset
        // is frame[15] | frame[16] << 8.
        for (int i = 0; i < frame[4]; ++i) {
            const size_t at = 5 + 5 * static_cast<size_t>(i);
            if ((frame[at] | (frame[at + 1] << 8)) == offset)
                return static_cast<int>(n);
        }
    }
    return -1;
}

// Every band of main L with its own mode, frequency, gain and both Q rows, and both filters on.
void StoreMainLChannel(CliRig& rig)
{
    // Each band spans kEqBandRows rows from firstBandMode; this code writes the mode, frequency,
    // gain, Q and shelf Q rows at offsets 0 to 4.
    const EqChannelRows& rows = eqtext::RowsOf(eqtext::Channel::MainL);
    for (int band = 0; band < rows.bands; ++band) {
        const int base = rows.firstBandMode + band * kEqBandRows;
        rig.Store(base, static_cast<uint16_t>(band % 4));
        // Each modulo keeps a value inside its row's range while giving every band a different
        // value. Band 1, for example, gets 67 before the modulo.
        rig.Store(base + 1, static_cast<uint16_t>((band * 47 + 20) % (kFrequencyMaxIndex + 1)));
        rig.Store(base + 2, static_cast<uint16_t>((band * 53 + 11) % (kGainMaxValue + 1)));
        rig.Store(base + 3, static_cast<uint16_t>((band * 13 + 4) % (kQMaxIndex + 1)));
        rig.Store(base + 4, static_cast<uint16_t>((band * 5 + 2) % (kShelfQMaxIndex + 1)));
    }
    rig.Store(epi_MainL_HPF_Type, 1);
    rig.Store(epi_MainL_HPF_Multiple, 0);
    rig.Store(epi_MainL_HPF_FREQ, 60);
    rig.Store(epi_MainL_LPF_Type, 0);
    rig.Store(epi_MainL_LPF_Multiple, 2);
    rig.Store(epi_MainL_LPF_FREQ, 40);
}

} // namespace

TEST_P(Velvoxctl, PeqExportThenImportOfTheTextChangesNothingOnTheBox)
{
    CliRig rig(GetParam());
    TempDir dir;
    StoreMainLChannel(rig);
    // A copy of the block, kept to check that import puts back exactly these values.
    const ParamBlock before = rig.box->State().working;

    const Outcome exported = rig({"peq", "export", "--channel", "main-l", "--json"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    const json doc = exported.Json();
    EXPECT_EQ(doc["schema"], 1);
    EXPECT_EQ(doc["channel"], "main-l");
    const std::string text = doc["text"].get<std::string>();
    // The exported text must match what the library's Export gives for the same block.
    EXPECT_EQ(text, eqtext::Export(eqtext::Channel::MainL, before));
    EXPECT_NE(text.find("HPQ"), std::string::npos) << text;
    EXPECT_NE(text.find("LPQ"), std::string::npos) << text;

    // Without --json the text is printed as it is, ready to be redirected into a file.
    const Outcome plain = rig({"peq", "export", "--channel", "main-l"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.out, text);

    const auto path = WriteText(dir, "main-l.txt", text);
    // Compares every row with the copy taken before, naming the row on failure. ::GetParam is the
    // parameter reader; the unqualified name would be the test's own GetParam.
    const auto expectBefore = [&](const char* when) {
        const ParamBlock after = rig.box->State().working;
        for (int row = 0; row < epi_Param_Count; ++row) {
            EXPECT_EQ(::GetParam(row, after), ::GetParam(row, before))
                << when << ": " << g_ParamDesc[static_cast<size_t>(row)].name;
        }
    };
    rig.box->ClearLog();
    // --apply makes import write to the box; without it import only reports.
    Outcome imported = rig({"peq", "import", path.string(), "--channel", "main-l", "--apply"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_NE(imported.out.find("main-l: written to the box and read back"), std::string::npos)
        << imported.out;
    // The box already holds every value of the text: there is nothing to send.
    EXPECT_EQ(rig.box->CountRequests(CMD_SET_PARAMS), 0);
    expectBefore("unchanged box");

    // The same text brings the channel back after its bands and filters were changed on the box,
    // a filter's multiplier included (it must reach the box ahead of its frequency).
    const EqChannelRows& rows = eqtext::RowsOf(eqtext::Channel::MainL);
    // Changes every band's mode, frequency and gain to values the text does not hold.
    for (int band = 0; band < rows.bands; ++band) {
        const int base = rows.firstBandMode + band * kEqBandRows;
        rig.Store(base, static_cast<uint16_t>((band + 1) % 4));
        rig.Store(base + 1, static_cast<uint16_t>(kFrequencyMaxIndex - band));
        rig.Store(base + 2, static_cast<uint16_t>(band));
    }
    rig.Store(epi_MainL_HPF_Multiple, 2);
    rig.Store(epi_MainL_HPF_FREQ, 10);
    rig.Store(epi_MainL_LPF_Multiple, 0);
    rig.Store(epi_MainL_LPF_FREQ, 100);
    rig.box->ClearLog();
    imported = rig({"peq", "import", path.string(), "--channel", "main-l", "--apply"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    // The multiplier must land in an earlier CMD_SET_PARAMS frame than the frequency; -1 would
    // mean it was never sent.
    const int multiplierFrame = SetParamsFrameOf(*rig.box, epi_MainL_HPF_Multiple);
    EXPECT_GE(multiplierFrame, 0);
    EXPECT_LT(multiplierFrame, SetParamsFrameOf(*rig.box, epi_MainL_HPF_FREQ));
    expectBefore("changed box");
}

TEST_P(Velvoxctl, PeqImportOfAnAutoEqTextWritesTheEnginesRows)
{
    CliRig rig(GetParam());
    TempDir dir;
    const auto path = WriteText(dir, "ParametricEQ.txt", kAutoEqText);
    const ParamBlock before = rig.box->State().working;
    // The library's own import of the same text on the same block gives the rows the tool should
    // write.
    const eqtext::ImportResult expected = eqtext::Import(kAutoEqText, eqtext::Channel::MusicL, before);
    ASSERT_FALSE(expected.rows.empty());
    // Guards against a text that changes nothing, which would pass with no writes at all.
    ASSERT_NE(eqtext::WithRows(before, expected.rows), before); // the import changes the box

    const Outcome run = rig({"peq", "import", path.string(), "--channel", "music-l", "--apply", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    for (const RowValue& row : expected.rows)
        EXPECT_EQ(rig.Held(row.index), row.value) << g_ParamDesc[static_cast<size_t>(row.index)].name;
    // The whole block must equal the start plus the import's rows, so no other row was touched.
    EXPECT_EQ(rig.box->State().working, eqtext::WithRows(before, expected.rows));

    const json doc = run.Json();
    EXPECT_EQ(doc["schema"], 1);
    EXPECT_EQ(doc["channel"], "music-l");
    EXPECT_EQ(doc["applied"], true);
    EXPECT_DOUBLE_EQ(doc["preamp"].get<double>(), -6.2);
    EXPECT_EQ(doc["bypassed"], json({11})); // ten filters on eleven bands
    // Eleven lines: the preamp and ten filters.
    ASSERT_EQ(doc["lines"].size(), 11u);
    EXPECT_EQ(doc["lines"][0]["outcome"], "preamp");
    const json& shelf = doc["lines"][1];
    EXPECT_EQ(shelf["line"], 2);
    EXPECT_EQ(shelf["text"], "Filter 1: ON LSC Fc 105 Hz Gain 5.8 dB Q 0.70");
    EXPECT_EQ(shelf["outcome"], "band");
    EXPECT_EQ(shelf["target"], "band");
    EXPECT_EQ(shelf["band"], 1);
    EXPECT_EQ(shelf["box"]["mode"], "low shelf");
    const eqtext::LineResult& line = expected.lines[1];
    // Compared with the library's values within small tolerances.
    EXPECT_NEAR(shelf["box"]["frequency"].get<double>(), line.boxFrequency, 0.005);
    EXPECT_NEAR(shelf["error"]["gain"].get<double>(), line.GainError(), 0.005);
    EXPECT_NEAR(shelf["error"]["q"].get<double>(), line.QError(), 0.0005);
    // Filter 10, the HSC line, becomes a high-shelf band.
    EXPECT_EQ(doc["lines"][10]["box"]["mode"], "high shelf");
}

TEST_P(Velvoxctl, PeqImportWithoutApplyReportsAndSendsNoWrite)
{
    CliRig rig(GetParam());
    TempDir dir;
    const std::string text = std::string(kAutoEqText)
        + "Filter 11: ON BP Fc 500 Hz Q 2\n"
          "Filter 12: ON PK Fc 900 Gain 1 dB\n"
          "# measured in room 8\n";
    const auto path = WriteText(dir, "room8.txt", text);
    const ParamBlock before = rig.box->State().working;
    rig.box->ClearLog();

    // Without --apply nothing is written and the box is left as it was.
    Outcome run = rig({"peq", "import", path.string(), "--channel", "music-l"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(rig.box->CountRequests(CMD_SET_PARAMS), 0);
    EXPECT_EQ(rig.box->State().working, before);
    // One line of the report per line of the file, then the summary.
    const eqtext::ImportResult expected = eqtext::Import(text, eqtext::Channel::MusicL, before);
    // The report is read line by line; each line must start with "line N: " for the next file
    // line.
    std::istringstream lines(run.out);
    std::string reportLine;
    for (const eqtext::LineResult& line : expected.lines) {
        ASSERT_TRUE(std::getline(lines, reportLine));
        EXPECT_EQ(reportLine.rfind("line " + std::to_string(line.line.number) + ": ", 0), 0u) << reportLine;
    }
    EXPECT_NE(run.out.find("line 2: band 1: 105.0 Hz +5.8 dB Q "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("line 12: dropped: the box has no band of this type"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("line 13: not read: no Q or BW Oct"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("line 14: ignored (comment)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("bands set to BYPASS: 11\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("preamp: -6.2 dB, not written"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("dry run: nothing written"), std::string::npos) << run.out;

    run = rig({"peq", "import", path.string(), "--channel", "music-l", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.Json()["applied"], false);
    // Element 11 is the BP line, refused because the box has no band of that type.
    EXPECT_EQ(run.Json()["lines"][11]["reason"], "type-not-held");
    EXPECT_EQ(rig.box->CountRequests(CMD_SET_PARAMS), 0);
    EXPECT_EQ(rig.box->State().working, before);
}

TEST_P(Velvoxctl, PeqImportTheBoxDoesNotHoldExitsFour)
{
    CliRig rig(GetParam());
    TempDir dir;
    const auto path = WriteText(dir, "ParametricEQ.txt", kAutoEqText);
    // The Ignore fault makes the box accept the write but keep its values, so the read-back
    // differs.
    rig.box->AddFault({boxsim::FaultKind::Ignore, CMD_SET_PARAMS, 1, boxsim::kAlways, 0});
    const Outcome run = rig({"peq", "import", path.string(), "--channel", "music-l", "--apply"});
    EXPECT_EQ(run.code, 4);
    EXPECT_NE(run.err.find("the box holds"), std::string::npos) << run.err;
    // Nothing goes to stdout when the run fails.
    EXPECT_EQ(run.out, "");
}

TEST_P(Velvoxctl, PeqWithoutABoxExitsThree)
{
    // No box and a 0.2 s time-out: export and import, the latter even as a dry run, must both exit
    // 3.
    CliRig rig(GetParam(), false);
    rig.SetTimeout("0.2");
    TempDir dir;
    const auto path = WriteText(dir, "ParametricEQ.txt", kAutoEqText);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"peq", "export", "--channel", "sub"}, {"peq", "import", path.string(), "--channel", "sub"}}) {
        const Outcome run = rig(args);
        EXPECT_EQ(run.code, 3) << args[1];
        EXPECT_NE(run.err.find("no box"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// --- peq import: the file's size ------------------------------------------------------------------------

struct PeqFile
{
    const char* label;
    // A size of 0 stands for a directory in place of the file.
    size_t bytes; // a text of comment lines this long; 0: a directory in place of the file
    int code;
    const char* message; // a part of what stderr says when refused
};

class VelvoxctlPeqFile : public testing::TestWithParam<std::tuple<Via, PeqFile>>
{
};

std::string PeqFileName(const testing::TestParamInfo<std::tuple<Via, PeqFile>>& param)
{
    return std::string(std::get<0>(param.param) == Via::Usb ? "Usb" : "Wifi")
        + std::get<1>(param.param).label;
}

TEST_P(VelvoxctlPeqFile, AtMost64KiBIsRead)
{
    const auto& [via, file] = GetParam();
    CliRig rig(via);
    TempDir dir;
    std::filesystem::path path = dir.path() / "eq.txt";
    if (file.bytes == 0) {
        std::filesystem::create_directory(path);
    } else {
        std::string text;
        // Padding lines are added until the text reaches the size, then it is cut to exactly that
        // size: 65537 bytes is one byte over the 65536 limit.
        while (text.size() < file.bytes)
            text += "# padding line of a long comment block\n";
        text.resize(file.bytes, '#');
        std::ofstream(path, std::ios::binary) << text;
    }
    rig.box->ClearLog();
    const Outcome run = rig({"peq", "import", path.string(), "--channel", "mic-b"});
    EXPECT_EQ(run.code, file.code) << run.err;
    // A refused file prints the reason, nothing on stdout, and sends nothing. A file that is read
    // goes through a dry run with no writes.
    if (file.code == 2) {
        EXPECT_NE(run.err.find(file.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(rig.box->Log().empty()) << "the box received " << rig.box->Log().size() << " frames";
    } else {
        EXPECT_EQ(rig.box->CountRequests(CMD_SET_PARAMS), 0);
    }
}

// 64 * 1024 is 65536 bytes, which is accepted. 65537 bytes is refused with both counts in the
// message, and a directory cannot be read.
INSTANTIATE_TEST_SUITE_P(Links, VelvoxctlPeqFile,
    testing::Combine(testing::Values(Via::Usb, Via::Wifi),
        testing::Values(
            PeqFile {"Oversize", 64 * 1024 + 1, 2, "65537 bytes; an EQ text file is at most 65536"},
            PeqFile {"AtTheLimit", 64 * 1024, 0, ""}, PeqFile {"Directory", 0, 2, "cannot be read"})),
    PeqFileName);

// --- the link fails or the box refuses ------------------------------------------------------------

TEST_P(Velvoxctl, NoBoxWithinTheTimeoutExitsThree)
{
    CliRig rig(GetParam(), false);
    rig.SetTimeout("0.2");
    // No box and a short time-out: exit 3 with "no box".
    const Outcome run = rig({"get", "Musicvolume"});
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("no box"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_P(Velvoxctl, ARefusedWriteExitsFourAndSaysSo)
{
    CliRig rig(GetParam());
    // The Refuse fault makes the box reject every CMD_SET_PARAMS, so set exits 4 and says it
    // failed part way.
    rig.box->AddFault({boxsim::FaultKind::Refuse, CMD_SET_PARAMS, 1, boxsim::kAlways, 0});
    const Outcome run = rig({"set", "Musicvolume=12"});
    EXPECT_EQ(run.code, 4);
    EXPECT_NE(run.err.find("failed part way"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST_P(Velvoxctl, AValueTheBoxDoesNotHoldAfterASetExitsFour)
{
    CliRig rig(GetParam());
    rig.Store(epi_Micvolume, 30);
    // The box answers the write as accepted but keeps its old value.
    rig.box->AddFault({boxsim::FaultKind::Ignore, CMD_SET_PARAMS, 1, 1, 0});
    Outcome run = rig({"set", "Micvolume=12"});
    EXPECT_EQ(run.code, 4);
    // The message names the row, the value the box holds and the value that was asked for.
    EXPECT_NE(run.err.find("Micvolume: the box holds 30, not 12"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");

    // Without the read-back nothing is checked: the tool says it did not verify.
    rig.box->AddFault({boxsim::FaultKind::Ignore, CMD_SET_PARAMS, 1, 1, 0});
    rig.box->ClearLog();
    run = rig({"set", "Micvolume=12", "--no-verify", "--json"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.Json()["verified"], false);
    EXPECT_EQ(rig.box->CountRequests(CMD_SCENE_TRANSFER), 2); // the connect's read only
}

TEST_P(Velvoxctl, ASilentBoxDuringALoadExitsThreeAndSaysTheLoadIsPartial)
{
    CliRig rig(GetParam());
    TempDir dir;
    const auto path = dir.path() / "room.vxm";
    ASSERT_EQ(rig({"save", path.string()}).code, 0);
    // A short cap on the reply wait makes a dropped reply fail quickly.
    rig.Seams().replyWaitCapMs = 50;
    // The box stops replying to CMD_WRITE_CHUNK part way through the load. The result is a link
    // failure, exit 3, rather than a refusal.
    rig.box->AddFault({boxsim::FaultKind::DropReply, CMD_WRITE_CHUNK, 3, boxsim::kAlways, 0});
    const Outcome run = rig({"load", path.string()});
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("load failed part way"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

TEST(VelvoxctlUsb, ABoxThisUserMayNotOpenNamesTheUdevRule)
{
    CliRig rig(Via::Usb, false);
    // A time-out of 0 fails at once; the locked node and the udev rule file name must be in the
    // message.
    rig.SetTimeout("0");
    rig.SetLockedNodes({"/dev/hidraw3"});
    const Outcome run = rig({"get", "Musicvolume"});
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("/dev/hidraw3"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("70-velvox.rules"), std::string::npos) << run.err;
}

TEST(VelvoxctlUsb, ABoxThatCannotBeOpenedIsSaidAtOnceNotAfterTheTimeout)
{
    CliRig rig(Via::Usb, false);
    rig.SetLockedNodes({"/dev/hidraw5"});
    auto box = rig.box;
    rig.Seams().usbBackend = [box] {
        auto backend = std::make_unique<boxsim::SimHidBackend>();
        boxsim::SimDeviceOptions options;
        options.openable = false; // what hidapi meets without the udev rule
        backend->AddDevice("sim://usb/box0", box, options);
        return backend;
    };
    // The time-out is 60 s, but the test expects a result in under 30 s: a device that cannot be
    // opened is reported at once, not waited out.
    rig.SetTimeout("60");
    const auto start = std::chrono::steady_clock::now();
    const Outcome run = rig({"get", "Musicvolume"});
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("70-velvox.rules"), std::string::npos) << run.err;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    // Nothing reached the box.
    EXPECT_TRUE(box->Log().empty());
}

TEST(VelvoxctlWifi, APortInUseSaysWhoMayHoldIt)
{
    // A listener on a loopback port stands for velvox holding 8086.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Port 0 on loopback takes a free port, and listen then holds it.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(fd, 1), 0);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    const uint16_t port = ntohs(address.sin_port);

    CliRig rig(Via::Wifi);
    // The tool is pointed at the held port and must name it in its message.
    rig.Seams().tcpPort = port;
    const Outcome run = rig({"get", "Musicvolume"});
    // Closed only after the run, so the port stays taken the whole time.
    close(fd);
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.err.find("port " + std::to_string(port) + " is in use \xE2\x80\x94 is velvox running?"),
        std::string::npos)
        << run.err;
}

TEST(VelvoxctlWifi, WithoutAddressTheProgramsConfiguredAddressIsAnnounced)
{
    CliRig rig(Via::Wifi);
    rig.Seams().configuredAddress = "127.0.0.1"; // velvox's [Network] Address
    rig.Store(epi_Micvolume, 44);
    // The rig adds no --address here, because configuredAddress is set.
    const Outcome run = rig({"get", "Micvolume"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "Micvolume=44 (44)\n");
}

TEST(VelvoxctlWifi, TheModuleIsSetOverUsbOnly)
{
    CliRig rig(Via::Wifi);
    // Setting up the Wi-Fi module over the Wi-Fi link is refused with exit 2.
    const Outcome run = rig({"wifi", "show"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("over USB only"), std::string::npos);
}

// --- the Wi-Fi module (USB) -------------------------------------------------------------------------

TEST(VelvoxctlWifiModule, ShowListsTheNetworksAndNoPassword)
{
    CliRig rig(Via::Usb);
    // The box lists its networks and holds a password; show must not print that password.
    rig.box->Edit([](boxsim::SimBoxState& s) {
        s.wifiState = 1;
        s.scanList = {"KTV-Lobby", "Staff"};
        s.currentNetwork = "KTV-Lobby";
        s.wifi.password = "hunter22";
    });
    const Outcome run = rig({"wifi", "show", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    const json doc = run.Json();
    EXPECT_EQ(doc["connected"], true);
    EXPECT_EQ(doc["network"], "KTV-Lobby");
    EXPECT_EQ(doc["networks"], json({"KTV-Lobby", "Staff"}));
    // Checks the text output too, not just the JSON fields.
    EXPECT_EQ(run.out.find("hunter22"), std::string::npos);
}

TEST(VelvoxctlWifiModule, PasswordsReachTheBoxButAreNeverPrinted)
{
    CliRig rig(Via::Usb);
    // AP mode with and without --json, then station mode with an address and port. The password
    // must reach the box every time and never be printed.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             {"wifi", "ap", "RoomBox", "s3cret-pass"}, {"wifi", "ap", "RoomBox", "s3cret-pass", "--json"},
             {"wifi", "sta", "KTV-Lobby", "s3cret-pass", "--ip", "192.168.1.20", "--port", "8086"}}) {
        const Outcome run = rig(args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out.find("s3cret-pass"), std::string::npos) << run.out;
        EXPECT_EQ(run.err.find("s3cret-pass"), std::string::npos) << run.err;
        EXPECT_EQ(rig.box->State().wifi.password, "s3cret-pass");
    }
    // The checks follow the last command, sta, which leaves mode 1 with its address and port.
    EXPECT_EQ(rig.box->State().wifi.mode, 1);
    EXPECT_EQ(rig.box->State().wifi.ip, "192.168.1.20");
    EXPECT_EQ(rig.box->State().wifi.port, "8086");
}

TEST(VelvoxctlWifiModule, APasswordOfDashComesFromStandardInput)
{
    CliRig rig(Via::Usb);
    std::istringstream in("from-stdin-42\n");
    std::ostringstream out;
    std::ostringstream err;
    // The extra argument is the stream "-" is read from. The password must arrive without its
    // newline and must not be echoed.
    const int code = vlxcli::RunVelvoxctl(
        {"velvoxctl", "--timeout", "10", "wifi", "sta", "KTV-Lobby", "-"}, out, err, rig.Seams(), &in);
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_EQ(rig.box->State().wifi.password, "from-stdin-42");
    EXPECT_EQ(out.str().find("from-stdin-42"), std::string::npos);
}

// --- the simulated box of a state file ----------------------------------------------------------------

TEST(VelvoxctlSimulatedBox, TheStateFileIsCreatedAndKeepsWhatWasSet)
{
    TempDir dir;
    const std::string state = (dir.path() / "box.state").string();
    std::ostringstream out;
    std::ostringstream err;
    // Default seams: no rig is used, and --simulated-box makes the tool run its own box on the
    // state file.
    vlxcli::LinkSeams seams;
    seams.linkSettleMs = 0;
    ASSERT_EQ(
        vlxcli::RunVelvoxctl({"velvoxctl", "--simulated-box", state, "set", "Micvolume=9"}, out, err, seams),
        0)
        << err.str();
    EXPECT_TRUE(std::filesystem::exists(state));
    std::ostringstream again;
    // A second run with a fresh box reads the value back from the file.
    ASSERT_EQ(
        vlxcli::RunVelvoxctl({"velvoxctl", "--simulated-box", state, "get", "Micvolume"}, again, err, seams),
        0);
    EXPECT_EQ(again.str(), "Micvolume=9 (9)\n");
}

// --- diff ------------------------------------------------------------------------------------------

namespace {

// Every request that would change the box: parameters, blocks, device modes, passwords, Wi-Fi.
int WriteRequests(const boxsim::SimBox& box)
{
    // Counts every request that changes the box, so a diff can be shown to write nothing.
    int count = 0;
    for (const uint8_t command : {CMD_SET_PARAMS, CMD_WRITE_BEGIN, CMD_WRITE_CHUNK, CMD_EQ_RESET,
             CMD_RECALL_MODE, CMD_NAME_MODE, CMD_SET_PASSWORD, CMD_WIFI_SET})
        count += box.CountRequests(command);
    return count;
}

// Splits on newlines; a final newline leaves no empty last element, because getline stops at the
// end of input.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void WriteSettings(const std::filesystem::path& path, const vlxcompare::Settings& settings)
{
    // Writes the settings as a PC-mode file, the same format save writes.
    std::ofstream(path, std::ios::binary) << WriteModeFileText(vlxcompare::PcModeFromSettings(settings));
}

// The factory settings with one Sing row and one Disco row changed (the main output's left HPF in
// Sing, the SUB output's HPF in Disco), as the box holds them after the same two `set`s.
vlxcompare::Settings WithOneRowOfEachScene()
{
    // The factory settings with one Sing row and one Disco row changed.
    vlxcompare::Settings settings = vlxcompare::FactorySettings();
    StoreParam(epi_MainL_HPF_FREQ, 40, settings.sing);
    StoreParam(epi_SubHPF_FREQ, 30, settings.disco);
    return settings;
}

// The difference lines the two sets of settings must produce, Sing first.
const char* const kSingLine
    = "[Sing] Main output \xC2\xB7 HPF \xC2\xB7 Frequency (L): OFF \xE2\x86\x92 41.7Hz";
const char* const kDiscoLine
    = "[Disco] SUB output \xC2\xB7 HPF \xC2\xB7 Frequency: 61.3Hz \xE2\x86\x92 34.4Hz";

} // namespace

TEST_P(Velvoxctl, DiffOfTheBoxAndItsOwnFileFindsNothing)
{
    CliRig rig(GetParam());
    TempDir dir;
    rig.Store(epi_MicA_Vol, 77);
    const auto file = (dir.path() / "room.vxm").string();
    ASSERT_EQ(rig({"save", file}).code, 0);
    rig.box->ClearLog();
    const Outcome run = rig({"diff", "box", file});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "no differences between box and " + file + "\n");
    EXPECT_EQ(run.err, "");
    // diff only reads the box and sends no writes.
    EXPECT_EQ(WriteRequests(*rig.box), 0);
}

TEST_P(Velvoxctl, DiffListsTheSingRowAndTheDiscoRowThatWereSet)
{
    CliRig rig(GetParam());
    TempDir dir;
    const auto file = (dir.path() / "room.vxm").string();
    ASSERT_EQ(rig({"save", file}).code, 0);
    // One output row in Sing; the work mode to Disco (the box switches scenes), one output row
    // there; back to Sing.
    for (const char* assignment : {"MainL_HPF_FREQ=40", "MainWorkMode=1", "SubHPF_FREQ=30", "MainWorkMode=0"})
        ASSERT_EQ(rig({"set", assignment}).code, 0) << assignment;
    rig.box->ClearLog();

    // The file is A and the box is B; differences give exit 1. Output is one line per row, Sing
    // before Disco, then the total with a count per scene.
    Outcome run = rig({"diff", file, "box"});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(Lines(run.out),
        (std::vector<std::string> {
            kSingLine, kDiscoLine, "2 differences between " + file + " and box (Sing 1, Disco 1)"}));
    // The box is read once (one transfer per scene) and nothing is written.
    EXPECT_EQ(rig.box->CountRequests(CMD_SCENE_TRANSFER), 2);
    EXPECT_EQ(WriteRequests(*rig.box), 0);

    run = rig({"diff", file, "box", "--json"});
    ASSERT_EQ(run.code, 1) << run.err;
    const json doc = run.Json();
    EXPECT_EQ(doc["schema"], 1);
    EXPECT_EQ(doc["a"], file);
    EXPECT_EQ(doc["b"], "box");
    ASSERT_EQ(doc["differences"].size(), 2u);
    const json& sing = doc["differences"][0];
    EXPECT_EQ(sing["scene"], "sing");
    EXPECT_EQ(sing["page"], "Main output");
    EXPECT_EQ(sing["group"], "HPF");
    EXPECT_EQ(sing["caption"], "Frequency");
    EXPECT_EQ(sing["channel"], "L");
    EXPECT_EQ(sing["name"], "Main output \xC2\xB7 HPF \xC2\xB7 Frequency (L)");
    EXPECT_EQ(sing["parameter"], "MainL_HPF_FREQ");
    // A value of 0 on this row shows as OFF.
    EXPECT_EQ(sing["a"], (json {{"value", 0}, {"text", "OFF"}}));
    EXPECT_EQ(sing["b"], (json {{"value", 40}, {"text", "41.7Hz"}}));
    const json& disco = doc["differences"][1];
    EXPECT_EQ(disco["scene"], "disco");
    EXPECT_EQ(disco["parameter"], "SubHPF_FREQ");
    // A row with no L or R side has a null channel.
    EXPECT_TRUE(disco["channel"].is_null());
    EXPECT_EQ(disco["a"]["value"], 60);
    EXPECT_EQ(disco["b"]["value"], 30);
    EXPECT_EQ(WriteRequests(*rig.box), 0);
}

TEST_P(Velvoxctl, DiffOfTheBoxWithItselfReadsItOnce)
{
    CliRig rig(GetParam());
    rig.box->ClearLog();
    const Outcome run = rig({"diff", "box", "box", "--json"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.Json()["differences"].empty());
    EXPECT_EQ(rig.box->CountRequests(CMD_LINK), 2); // one open, one close
    // One transfer per scene, though the box is named twice.
    EXPECT_EQ(rig.box->CountRequests(CMD_SCENE_TRANSFER), 2);
    EXPECT_EQ(WriteRequests(*rig.box), 0);
}

TEST_P(Velvoxctl, DiffOfADamagedFileExitsTwoAndSaysWhy)
{
    CliRig rig(GetParam());
    TempDir dir;
    const auto file = dir.path() / "room.vxm";
    WriteSettings(file, vlxcompare::FactorySettings());
    std::string text = ReadFile(file);
    const size_t sing = text.find("[SingData]");
    ASSERT_NE(sing, std::string::npos);
    text.erase(text.find("data = ", sing) + 7, 6); // three bytes of the Sing block gone
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    rig.box->ClearLog();
    const Outcome run = rig({"diff", "box", file.string()});
    EXPECT_EQ(run.code, 2);
    // The whole message is checked, including the program prefix and the damaged block.
    EXPECT_EQ(run.err, "velvoxctl: " + file.string() + ": not a mode file: the Sing block is damaged\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(rig.box->Log().empty()) << "the box received " << rig.box->Log().size() << " frames";
}

TEST_P(Velvoxctl, DiffOfASnapshotAndTheBox)
{
    CliRig rig(GetParam());
    TempDir dir;
    // Snapshots live in the temporary folder, so the run sees only this one.
    rig.Seams().snapshotFolder = dir.path() / "snapshots";
    const vlxcompare::SnapshotStore store(rig.Seams().snapshotFolder);
    vlxcompare::SnapshotInfo saved;
    // The store fills saved with the new snapshot's ID.
    ASSERT_EQ(store.Save(vlxcompare::BoxKey {"usb", {"Ballads"}}, WithOneRowOfEachScene(), 1'797'000'000'123,
                  &saved),
        vlxcompare::StoreResult::Ok);

    Outcome run = rig({"snapshots", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.Json()["snapshots"].size(), 1u);
    EXPECT_EQ(run.Json()["snapshots"][0]["id"], saved.id);
    // The box key is listed as its parts joined by "|".
    EXPECT_EQ(run.Json()["snapshots"][0]["box"], "usb|Ballads");

    rig.box->ClearLog();
    run = rig({"diff", "box", "snapshot:" + saved.id});
    EXPECT_EQ(run.code, 1) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Two difference lines and the total.
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "[Sing] Main output \xC2\xB7 HPF \xC2\xB7 Frequency (L): OFF \xE2\x86\x92 41.7Hz");
    EXPECT_EQ(lines[1], "[Disco] SUB output \xC2\xB7 HPF \xC2\xB7 Frequency: 61.3Hz \xE2\x86\x92 34.4Hz");
    EXPECT_EQ(WriteRequests(*rig.box), 0);

    // An ID the store does not hold: exit 2, the way to the IDs, nothing sent.
    rig.box->ClearLog();
    // An ID the store does not hold: exit 2 with a pointer to snapshots, and nothing sent.
    run = rig({"diff", "box", "snapshot:" + saved.id + "-2"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("no snapshot " + saved.id + "-2 in " + rig.Seams().snapshotFolder.string()
                  + "; velvoxctl snapshots lists the IDs"),
        std::string::npos)
        << run.err;
    EXPECT_TRUE(rig.box->Log().empty());
}

// Files and snapshots need no box: the rig has none and a short time-out, so a connect would exit 3.
struct FileDiff
{
    const char* label;
    // The marks are replaced by the real paths and the snapshot ID before the run.
    std::vector<std::string> args; // "{a}", "{b}" and "{snapshot}" stand for the files and the ID
    int code;
    std::vector<std::string> lines; // stdout, "{a}" and "{b}" as above
};

std::string FileDiffName(const testing::TestParamInfo<FileDiff>& param)
{
    return param.param.label;
}

class VelvoxctlFileDiff : public testing::TestWithParam<FileDiff>
{
};

TEST_P(VelvoxctlFileDiff, NeedsNoBox)
{
    const FileDiff& c = GetParam();
    // No box and a 0.2 s time-out: a run that tried to connect would exit 3, so these cases must
    // never touch the link.
    CliRig rig(Via::Usb, false);
    rig.SetTimeout("0.2");
    TempDir dir;
    rig.Seams().snapshotFolder = dir.path() / "snapshots";
    const std::string a = (dir.path() / "a.vxm").string();
    const std::string b = (dir.path() / "b.vxm").string();
    WriteSettings(a, vlxcompare::FactorySettings());
    WriteSettings(b, WithOneRowOfEachScene());
    vlxcompare::SnapshotInfo saved;
    ASSERT_EQ(vlxcompare::SnapshotStore(rig.Seams().snapshotFolder)
                  .Save(vlxcompare::BoxKey {"wifi", {}}, WithOneRowOfEachScene(), 1'797'000'000'000, &saved),
        vlxcompare::StoreResult::Ok);
    // Replaces every occurrence of each mark in one argument or line.
    const auto fill = [&](std::string text) {
        for (const auto& [mark, value] :
            {std::pair<std::string, std::string> {"{a}", a}, {"{b}", b}, {"{snapshot}", saved.id}}) {
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), value);
        }
        return text;
    };
    std::vector<std::string> args;
    for (const std::string& arg : c.args)
        args.push_back(fill(arg));
    std::vector<std::string> expected;
    for (const std::string& line : c.lines)
        expected.push_back(fill(line));
    const Outcome run = rig(args);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_EQ(Lines(run.out), expected);
}

// The same file gives exit 0. Two files give exit 1, with the arrows reversed when the files are
// swapped. A snapshot matches file b, which holds the same settings. A slot is refused even
// without a box, and so are /dev/null and an empty snapshot ID, all with exit 2 and no stdout.
INSTANTIATE_TEST_SUITE_P(Diff, VelvoxctlFileDiff,
    testing::Values(FileDiff {"SameFile", {"diff", "{a}", "{a}"}, 0, {"no differences between {a} and {a}"}},
        FileDiff {"TwoFiles", {"diff", "{a}", "{b}"}, 1,
            {kSingLine, kDiscoLine, "2 differences between {a} and {b} (Sing 1, Disco 1)"}},
        FileDiff {"TwoFilesTurned", {"diff", "{b}", "{a}"}, 1,
            {"[Sing] Main output \xC2\xB7 HPF \xC2\xB7 Frequency (L): 41.7Hz \xE2\x86\x92 OFF",
                "[Disco] SUB output \xC2\xB7 HPF \xC2\xB7 Frequency: 34.4Hz \xE2\x86\x92 61.3Hz",
                "2 differences between {b} and {a} (Sing 1, Disco 1)"}},
        FileDiff {"SnapshotAndItsFile", {"diff", "snapshot:{snapshot}", "{b}"}, 0,
            {"no differences between snapshot:{snapshot} and {b}"}},
        FileDiff {"SnapshotAndFactory", {"diff", "{a}", "snapshot:{snapshot}"}, 1,
            {kSingLine, kDiscoLine, "2 differences between {a} and snapshot:{snapshot} (Sing 1, Disco 1)"}},
        FileDiff {"SlotEvenWithoutABox", {"diff", "{a}", "slot:1"}, 2, {}},
        FileDiff {"NotAModeFile", {"diff", "{a}", "/dev/null"}, 2, {}},
        FileDiff {"SnapshotWithoutId", {"diff", "{a}", "snapshot:"}, 2, {}}),
    FileDiffName);
