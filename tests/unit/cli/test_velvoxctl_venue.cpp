// velvoxctl in a venue, in-process: a SimVenue of boxes on 127.0.0.2, 127.0.0.3, ... finds the tool
// by its announcement on 127.0.0.1; rooms, --room and --all against them, their input checks (no
// box reached), their exit codes and their JSON documents.
#include "VenueFixtures.h"
#include "cli/Cli.h"
#include "cli/VenueLink.h"
#include "common/Link/Frame.h"
#include "model/ParamCatalogue.h"
#include "sim/SimVenue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using nlohmann::json;

namespace {

// The result of one in-process run: the exit code, plus everything the tool wrote to its output
// and error streams.
struct Outcome
{
    // Stays -1 until operator() stores what RunVelvoxctl returned.
    int code = -1;
    std::string out;
    std::string err;

    // Parses the whole of stdout as one JSON document, so any stray text before or after the
    // document makes json::parse throw and the test fail.
    json Json() const { return json::parse(out); }
    // Splits stdout on newlines. getline drops the final newline without adding an empty entry, so
    // "a\nb\n" gives two lines, which is what the line-count assertions rely on.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

// `count` boxes, box i with music volume 10 + i; the first two have room names.
class VenueCli
{
public:
    // Each box's music volume is seeded with 10 + i before Start(), so box 0 holds 10, box 1 holds
    // 11 and so on. The tests tell boxes apart by this value. The announce port is taken from the
    // running venue and repeats every 30 ms, so the tool's announcement reaches the boxes quickly.
    explicit VenueCli(int count)
        : boxes(count, venuefixtures::LoopbackBoxOptions())
    {
        for (size_t i = 0; i < boxes.Size(); ++i)
            Store(i, epi_Musicvolume, static_cast<uint16_t>(10 + i));
        EXPECT_TRUE(boxes.Start());
        m_seams.linkSettleMs = 0;
        m_seams.tcpPort = 0;
        m_seams.announcePort = boxes.UdpPort();
        m_seams.announcePeriodMs = 30;
        m_seams.roomNames = {{"127.0.0.2", "Lobby"}, {"127.0.0.3", "Room 7"}};
    }

    Outcome operator()(std::vector<std::string> args)
    {
        std::vector<std::string> full {"velvoxctl", "--address", "127.0.0.1", "--timeout", m_timeout};
        full.insert(full.end(), args.begin(), args.end());
        std::ostringstream out;
        std::ostringstream err;
        Outcome run;
        run.code = vlxcli::RunVelvoxctl(full, out, err, m_seams);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    // Writes the value into the working block and into the block of the active scene (sing when
    // activeScene is 0, disco otherwise). The two therefore agree, whichever one the tool reads.
    void Store(size_t box, int row, uint16_t value)
    {
        boxes.Box(box)->Edit([&](boxsim::SimBoxState& s) {
            StoreParam(row, value, s.working);
            StoreParam(row, value, s.activeScene == 0 ? s.sing : s.disco);
        });
    }
    // Reads only the working block, which is where a successful set lands.
    uint16_t Held(size_t box, int row) const { return GetParam(row, boxes.Box(box)->State().working); }
    // Sums one command's request count over every box. A zero total shows that no box was asked at
    // all.
    int Requests(uint8_t command) const
    {
        int requests = 0;
        for (size_t i = 0; i < boxes.Size(); ++i)
            requests += boxes.Box(i)->CountRequests(command);
        return requests;
    }
    // The string is passed unchanged as the --timeout argument. It defaults to "20", and "1" or
    // "0.3" shorten the runs that are meant to wait out a missing box.
    void SetTimeout(std::string seconds) { m_timeout = std::move(seconds); }

    boxsim::SimVenue boxes;

private:
    vlxcli::LinkSeams m_seams;
    std::string m_timeout = "20";
};

} // namespace

TEST(VelvoxctlRooms, NamesAreReadFromTheConfiguredAddressesOnly)
{
    const auto names = vlxcli::RoomNamesFrom({{"127.0.0.2", "Lobby"}, {"lobby-box", "Bar"},
        {"127.0.0.300", "Hall"}, {"10.0.0.7", ""}, {"10.0.0.8", "Room 8"}});
    EXPECT_EQ(names, (std::map<std::string, std::string> {{"127.0.0.2", "Lobby"}, {"10.0.0.8", "Room 8"}}));
    struct Case
    {
        const char* room;
        std::optional<std::string> address;
    };
    for (const Case& c : {Case {"Lobby", "127.0.0.2"}, Case {"Room 8", "10.0.0.8"},
             Case {"10.0.0.9", "10.0.0.9"}, Case {"lobby", std::nullopt}, Case {"Kitchen", std::nullopt},
             Case {"10.0.0.256", std::nullopt}, Case {"", std::nullopt}})
        EXPECT_EQ(vlxcli::ResolveRoom(c.room, names), c.address) << c.room;
}

// Box 1's current mode index 2 is printed one-based as "mode 3" together with that slot's name.
// Lines come in address order, and Mic and Effect volume keep the fixture default of 30.
TEST(VelvoxctlRooms, ListsEveryConnectedBox)
{
    VenueCli venue(3);
    venue.boxes.Box(1)->Edit([](boxsim::SimBoxState& s) {
        s.currentMode = 2;
        const std::string name = "Ballads";
        std::copy(name.begin(), name.end(), s.slots[2].name.begin());
    });
    // Work mode 1 makes box 2 report the disco scene.
    venue.Store(2, epi_MainWorkMode, 1); // disco

    // --expect 3 tells the tool how many boxes to wait for before listing them.
    const Outcome text = venue({"rooms", "--expect", "3"});
    ASSERT_EQ(text.code, 0) << text.err;
    const auto lines = text.Lines();
    ASSERT_EQ(lines.size(), 3u) << text.out;
    EXPECT_EQ(lines[0], "127.0.0.2\tLobby\tmode 1\tsing\tMusicvolume=10 Micvolume=30 Effectvolume=30");
    EXPECT_EQ(
        lines[1], "127.0.0.3\tRoom 7\tmode 3 Ballads\tsing\tMusicvolume=11 Micvolume=30 Effectvolume=30");
    EXPECT_EQ(lines[2], "127.0.0.4\t-\tmode 1\tdisco\tMusicvolume=12 Micvolume=30 Effectvolume=30");

    const Outcome doc = venue({"rooms", "--expect", "3", "--json"});
    ASSERT_EQ(doc.code, 0) << doc.err;
    const json rooms = doc.Json()["rooms"];
    ASSERT_EQ(rooms.size(), 3u);
    EXPECT_EQ(rooms[0]["room"], "Lobby");
    // An unnamed room is null in JSON where text output prints "-".
    EXPECT_TRUE(rooms[2]["room"].is_null());
    EXPECT_EQ(rooms[1]["mode"]["slot"], 3);
    EXPECT_EQ(rooms[1]["mode"]["name"], "Ballads");
    EXPECT_EQ(rooms[2]["scene"], "disco");
    EXPECT_EQ(rooms[1]["volumes"]["Musicvolume"]["value"], 11);
    EXPECT_EQ(rooms[1]["volumes"].size(), 3u);
}

// Each room is reached by name or by bare address. The reply must start with "Musicvolume=" and
// the seeded 10 + box value, which shows which box answered.
TEST(VelvoxctlRooms, OneRoomByNameOrAddress)
{
    VenueCli venue(3);
    struct Case
    {
        const char* room;
        size_t box;
    };
    for (const Case& c : {Case {"Lobby", 0}, Case {"Room 7", 1}, Case {"127.0.0.4", 2}}) {
        const Outcome run = venue({"--room", c.room, "get", "Musicvolume"});
        ASSERT_EQ(run.code, 0) << c.room << ": " << run.err;
        EXPECT_EQ(run.out.rfind("Musicvolume=" + std::to_string(10 + c.box) + " (", 0), 0u)
            << c.room << run.out;
    }
    // A set through "Room 7" must change only box 1; the other two boxes keep their Micvolume.
    const Outcome set = venue({"--room", "Room 7", "set", "Micvolume=21"});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(venue.Held(1, epi_Micvolume), 21);
    EXPECT_NE(venue.Held(0, epi_Micvolume), 21);
    EXPECT_NE(venue.Held(2, epi_Micvolume), 21);
}

// Each invalid command exits 2 with a message naming the problem: unknown rooms, unknown
// parameters, commands that take one box, --usb combined with a room, and --expect without --all
// or rooms.
TEST(VelvoxctlRooms, BadInputReachesNoBox)
{
    VenueCli venue(2);
    struct Case
    {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {Case {{"--room", "Kitchen", "get", "Musicvolume"}, "no room is named Kitchen"},
             Case {{"--room", "127.0.0.300", "get", "Musicvolume"}, "no room is named"},
             Case {{"--all", "set", "NoSuchRow=1"}, "unknown parameter NoSuchRow"},
             Case {{"--all", "save", "out.vxm"}, "one box (use --room)"}, Case {{"--all", "list"}, "no box"},
             Case {{"--room", "Lobby", "--usb", "get", "Musicvolume"}, "excludes"},
             Case {{"--room", "Lobby", "--expect", "2", "get", "Musicvolume"},
                 "--expect goes with --all or rooms"}}) {
        const Outcome run = venue(c.args);
        EXPECT_EQ(run.code, 2) << c.args[1];
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // No box received a link request, so every check above ran before any connection was made.
    EXPECT_EQ(venue.Requests(CMD_LINK), 0);

    // --address belongs to the Wi-Fi links only.
    std::ostringstream out;
    std::ostringstream err;
    // This call passes no seams. With --address but none of --wifi, --room, --all or rooms, the
    // tool still refuses with exit 2.
    EXPECT_EQ(
        vlxcli::RunVelvoxctl({"velvoxctl", "--address", "127.0.0.1", "get", "Musicvolume"}, out, err), 2);
    EXPECT_NE(err.str().find("--address requires --wifi, --room, --all or rooms"), std::string::npos)
        << err.str();
}

// --all prints one line per box in address order: address, room name or "-", ok, then the
// command's own result. The JSON form wraps each box's result under "rooms" with address and ok.
TEST(VelvoxctlRooms, AllRunsOnEveryRoomOneLineEach)
{
    VenueCli venue(3);
    const Outcome text = venue({"--all", "--expect", "3", "set", "Micvolume=33"});
    ASSERT_EQ(text.code, 0) << text.err;
    const auto lines = text.Lines();
    ASSERT_EQ(lines.size(), 3u) << text.out;
    EXPECT_EQ(lines[0].rfind("127.0.0.2\tLobby\tok\tMicvolume=33", 0), 0u) << lines[0];
    EXPECT_EQ(lines[2].rfind("127.0.0.4\t-\tok\tMicvolume=33", 0), 0u) << lines[2];
    for (size_t i = 0; i < venue.boxes.Size(); ++i)
        EXPECT_EQ(venue.Held(i, epi_Micvolume), 33) << i;

    const Outcome doc = venue({"--all", "--expect", "3", "--json", "get", "Musicvolume"});
    ASSERT_EQ(doc.code, 0) << doc.err;
    const json rooms = doc.Json()["rooms"];
    ASSERT_EQ(rooms.size(), 3u);
    for (size_t i = 0; i < rooms.size(); ++i) {
        EXPECT_EQ(rooms[i]["address"], "127.0.0." + std::to_string(2 + i));
        EXPECT_TRUE(rooms[i]["ok"]);
        EXPECT_EQ(rooms[i]["result"]["parameters"]["Musicvolume"]["value"], 10 + i);
    }
}

// Box 1 is made to refuse every set-parameters request. Its line says failed with the tool's
// message, the other two boxes still take the new value, and the run exits 4.
TEST(VelvoxctlRooms, AllSaysWhichRoomFailedAndExitsFour)
{
    VenueCli venue(3);
    venue.boxes.Box(1)->AddFault({boxsim::FaultKind::Refuse, CMD_SET_PARAMS, 1, boxsim::kAlways, 0});
    const Outcome run = venue({"--all", "--expect", "3", "set", "Micvolume=34"});
    EXPECT_EQ(run.code, 4);
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0].rfind("127.0.0.2\tLobby\tok\t", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("127.0.0.3\tRoom 7\tfailed\tset failed part way", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("127.0.0.4\t-\tok\t", 0), 0u) << lines[2];
    EXPECT_EQ(venue.Held(0, epi_Micvolume), 34);
    EXPECT_EQ(venue.Held(2, epi_Micvolume), 34);
}

// Two boxes answer where three are expected. After the 1-second wait the tool reports "2 of 3" and
// exits 4, yet it has still run the command on both boxes that connected.
TEST(VelvoxctlRooms, FewerBoxesThanExpectedIsAFailure)
{
    VenueCli venue(2);
    venue.SetTimeout("1");
    const Outcome run = venue({"--all", "--expect", "3", "get", "Musicvolume"});
    EXPECT_EQ(run.code, 4);
    EXPECT_NE(run.err.find("2 of 3 boxes connected"), std::string::npos) << run.err;
    EXPECT_EQ(run.Lines().size(), 2u); // the two that came still ran
}

// With the venue stopped nothing answers. All three forms (rooms, --all and --room) exit 3 and
// explain why on stderr, and the short timeout keeps the wait brief.
TEST(VelvoxctlRooms, NoBoxAtAllIsExitThree)
{
    VenueCli venue(1);
    venue.boxes.Stop();
    venue.SetTimeout("0.3");
    for (const std::vector<std::string>& args :
        {std::vector<std::string> {"rooms"}, std::vector<std::string> {"--all", "get", "Musicvolume"},
            std::vector<std::string> {"--room", "Lobby", "get", "Musicvolume"}}) {
        const Outcome run = venue(args);
        EXPECT_EQ(run.code, 3) << args[0];
        EXPECT_FALSE(run.err.empty());
    }
}
