// The link facade and the device manager against simulated boxes: opening the link, reading and
// writing the blocks, device modes, passwords, user mode, key lock, Wi-Fi, unasked frames and
// device arrival and removal.
#include "LinkRig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>

using namespace linktest;
using boxsim::Fault;
using boxsim::FaultKind;
using boxsim::SimBoxState;

namespace {

// A block whose every byte differs from the factory default, distinct per seed.
ParamBlock Pattern(int seed)
{
    // Each byte is (i * 13 + seed * 71 + 5) % 256, so for byte 0 seed 1 gives 76 and seed 2 gives
    // 147. Different seeds therefore yield different blocks.
    ParamBlock b;
    for (size_t i = 0; i < b.bytes.size(); ++i)
        b.bytes[i] = static_cast<uint8_t>((i * 13 + static_cast<size_t>(seed) * 71 + 5) % 256);
    return b;
}

bool SameBytes(const ParamBlock& a, const ParamBlock& b, int begin, int end)
{
    // Compares the half-open range [begin, end) at the same offsets in both blocks. The caller
    // must keep end within the block size.
    return std::equal(a.bytes.begin() + begin, a.bytes.begin() + end, b.bytes.begin() + begin);
}

std::string Name(const DeviceModeName& n)
{
    // Copies up to the first NUL, so the name array must hold a terminator. Names of 20 characters
    // still end before the array does.
    return std::string(n.data());
}

} // namespace

// --- opening the link -------------------------------------------------------------------------

class OpenLinkVersionTest : public ::testing::TestWithParam<std::pair<int, bool>>
{
};

// The parameter pairs a protocol version with whether the open should succeed. A refused version
// must post exactly one UM_VERSION_MISMATCH message, and it must leave the USB device connected.
TEST_P(OpenLinkVersionTest, OnlyVersion15OpensTheLink)
{
    const auto [version, opens] = GetParam();
    LinkRig rig;
    // Edit changes the simulated box's state before the link is opened, so the box answers the
    // link request with this version.
    rig.box().Edit([&](SimBoxState& s) { s.protocolVersion = version; });
    EXPECT_EQ(rig.Open(), opens ? LinkStatus::Ok : LinkStatus::VersionMismatch);
    EXPECT_EQ(rig.link.IsLinkOpen(), opens);
    EXPECT_EQ(rig.sink.Count(UM_VERSION_MISMATCH), opens ? 0 : 1);
    EXPECT_TRUE(rig.manager.IsUsbConnected()) << "a mismatch leaves the device open";
}

// Version 15 and the versions on either side of it, so any check other than an exact match fails
// one of the cases.
INSTANTIATE_TEST_SUITE_P(Versions, OpenLinkVersionTest,
    ::testing::Values(std::pair {15, true}, std::pair {14, false}, std::pair {16, false}));

TEST(OpenLink, WithoutAnyDeviceFailsWithoutSending)
{
    // The rig has no simulated box at all. The open has nothing to talk to and reports LinkClosed.
    LinkRig rig(0);
    EXPECT_EQ(rig.Open(), LinkStatus::LinkClosed);
    EXPECT_FALSE(rig.manager.IsUsbConnected());
}

TEST(OpenLink, ConnectsToTheFirstDeviceWhenNoneIsConnected)
{
    // Two boxes, and with false as the second argument the manager starts unconnected, as the
    // assert confirms. Open must then pick the first path itself.
    LinkRig rig(2, false);
    ASSERT_FALSE(rig.manager.IsUsbConnected());
    EXPECT_TRUE(rig.Open());
    EXPECT_EQ(rig.manager.CurrentPath(), SimPath(0));
    // Only box 0 saw the link request, and only once.
    EXPECT_EQ(rig.box(0).CountRequests(CMD_LINK), 1);
}

TEST(OpenLink, RefusedOpenAndCloseLeaveTheLinkClosed)
{
    LinkRig rig;
    // Refuses five CMD_LINK requests, counting from the first. The whole failed Open uses them up,
    // since the next Open succeeds.
    rig.box().AddFault({FaultKind::Refuse, CMD_LINK, 1, 5});
    EXPECT_EQ(rig.Open(), LinkStatus::Refused);
    EXPECT_TRUE(rig.Open());
    rig.box().AddFault({FaultKind::Refuse, CMD_LINK, 1, 5}); // counts from now on
    // A refused close keeps the link open. The open flag changes only when the box accepts the
    // request.
    EXPECT_EQ(rig.link.CloseLink(), LinkStatus::Refused);
    EXPECT_TRUE(rig.link.IsLinkOpen());
    EXPECT_TRUE(rig.link.CloseLink());
    EXPECT_FALSE(rig.link.IsLinkOpen());
    EXPECT_TRUE(rig.link.CloseLink()) << "closing a closed link is fine";
}

TEST(OpenLink, OperationsNeedTheLinkOpen)
{
    LinkRig rig;
    // The rig connects the device but Open is never called, so every call must stop before
    // sending. Each call reports its own closed value: LinkClosed, an empty string,
    // PWD_LINK_CLOSED, 0, or -1.
    EXPECT_EQ(rig.link.ReadAll(), LinkStatus::LinkClosed);
    EXPECT_EQ(rig.link.ReadModeNames(), LinkStatus::LinkClosed);
    EXPECT_EQ(rig.link.RecallMode(0), LinkStatus::LinkClosed);
    EXPECT_EQ(rig.link.SaveToModeSlot(0), LinkStatus::LinkClosed);
    EXPECT_EQ(rig.link.NameModeSlot("x", 0), LinkStatus::LinkClosed);
    EXPECT_EQ(rig.link.SetUserMode(true), LinkStatus::LinkClosed);
    EXPECT_EQ(rig.link.SetKeyLock(true), LinkStatus::LinkClosed);
    EXPECT_EQ(rig.link.ReadWifiScanList(), LinkStatus::LinkClosed);
    EXPECT_EQ(rig.link.ReadWifiCurrent(), "");
    EXPECT_EQ(rig.link.CheckAdminPassword("888888"), PWD_LINK_CLOSED);
    EXPECT_EQ(rig.link.ChangePassword(1, "0000", "1234"), PWD_LINK_CLOSED);
    EXPECT_EQ(rig.link.ReadWifiState(), 0);
    EXPECT_EQ(rig.link.WriteWifiSettings(WifiRequest {}), -1);
    // An empty box log proves that none of the calls above wrote a frame.
    EXPECT_EQ(rig.box().Log().size(), 0u);
}

// --- reading the block ------------------------------------------------------------------------

class ReadAllSceneTest : public ::testing::TestWithParam<int>
{
};

TEST_P(ReadAllSceneTest, CopiesBothImagesAndMakesTheActiveOneCurrent)
{
    // The parameter is the active scene: 0 makes the Sing image current and 1 the Disco image.
    const int active = GetParam();
    LinkRig rig;
    const ParamBlock sing = Pattern(1);
    const ParamBlock disco = Pattern(2);
    rig.box().Edit([&](SimBoxState& s) {
        s.sing = sing;
        s.disco = disco;
        s.activeScene = active;
        // The box's working block mirrors its active scene, which is what ReadAll has to copy into
        // the model's current block.
        s.working = active == 0 ? sing : disco;
    });
    ASSERT_TRUE(rig.Open());
    // The second admin digit, 7, sits at byte 1405. That is past the 1402 bytes a scene read
    // copies, so a read that kept its range leaves it at 7.
    rig.model.StorePasswords(std::array<uint8_t, 6> {0, 7, 0, 0, 0, 0}, {}); // the read must not touch them
    ASSERT_TRUE(rig.link.ReadAll());
    EXPECT_TRUE(SameBytes(rig.model.SingImage(), sing, 0, kWriteBlockBytes));
    EXPECT_TRUE(SameBytes(rig.model.DiscoImage(), disco, 0, kWriteBlockBytes));
    EXPECT_TRUE(SameBytes(rig.model.Current(), active == 0 ? sing : disco, 0, kReadBlockBytes));
    EXPECT_EQ(rig.model.Current().bytes[1405], 7);

    // 1402 bytes per scene: 24 chunks of 58 and one of 10, numbered from 1.
    const auto reads = rig.box().Requests(CMD_READ_BLOCK);
    // Each scene takes 25 chunk reads, so the two scenes take 50.
    ASSERT_EQ(reads.size(), 50u);
    // Byte 2 holds the chunk number and byte 4 the chunk length. Index 24 is the last Sing chunk,
    // number 25, and it carries the 10-byte remainder.
    EXPECT_EQ(reads[0][2], 1);
    EXPECT_EQ(reads[24][2], 25);
    EXPECT_EQ(reads[23][4], 58);
    EXPECT_EQ(reads[24][4], 10);
    // Bytes 5 and 6 hold the chunk offset, low byte first. The last chunk starts at 24 × 58 =
    // 1392.
    EXPECT_EQ(reads[24][5] | (reads[24][6] << 8), 1392);
}

// Each scene is tried as the active one.
INSTANTIATE_TEST_SUITE_P(Scenes, ReadAllSceneTest, ::testing::Values(0, 1));

TEST(ReadAll, DiscoRefusedKeepsTheDiscoImage)
{
    LinkRig rig;
    const ParamBlock sing = Pattern(3);
    rig.box().Edit([&](SimBoxState& s) {
        s.sing = sing;
        s.working = sing;
        // The box refuses the Disco image, so the read can only get the Sing image.
        s.discoAvailable = false;
    });
    const ParamBlock discoBefore = Pattern(4);
    // The Disco image is seeded with Pattern(4), so the test can tell that the failed Disco read
    // left it alone.
    rig.model.ImportScenes(rig.model.SingImage(), &discoBefore, true);
    ASSERT_TRUE(rig.Open());
    ASSERT_TRUE(rig.link.ReadAll());
    EXPECT_EQ(rig.model.DiscoImage(), discoBefore);
    EXPECT_TRUE(SameBytes(rig.model.Current(), sing, 0, kReadBlockBytes));
    // Exactly the 25 Sing chunks are counted. No Disco chunk request reaches the box's
    // CMD_READ_BLOCK count.
    EXPECT_EQ(rig.box().CountRequests(CMD_READ_BLOCK), 25);
}

class ReadAllStopTest : public ::testing::TestWithParam<int>
{
};

TEST_P(ReadAllStopTest, ABoxThatStopsAnsweringFailsTheReadAndChangesNothing)
{
    LinkRig rig;
    rig.box().Edit([&](SimBoxState& s) {
        s.sing = Pattern(5);
        s.disco = Pattern(6);
        s.working = s.sing;
    });
    ASSERT_TRUE(rig.Open());
    // The fault counts CMD_READ_BLOCK requests across both scenes, so 10 falls among the Sing
    // chunks (1–25) and 40 among the Disco chunks (26–50).
    rig.box().AddFault({FaultKind::StopAnswering, CMD_READ_BLOCK, GetParam(), 1});
    // Snapshots taken before the read. The model must change only after both images arrive, so a
    // partial read leaves all three blocks equal to these.
    const ParamBlock current = rig.model.Current();
    const ParamBlock sing = rig.model.SingImage();
    const ParamBlock disco = rig.model.DiscoImage();
    EXPECT_FALSE(rig.link.ReadAll());
    EXPECT_EQ(rig.model.Current(), current);
    EXPECT_EQ(rig.model.SingImage(), sing);
    EXPECT_EQ(rig.model.DiscoImage(), disco);
}

// Mid-way through the Sing image, and mid-way through the Disco image.
INSTANTIATE_TEST_SUITE_P(Chunks, ReadAllStopTest, ::testing::Values(10, 40));

TEST(ReadAll, AChunkWithTheWrongNumberEndsTheRead)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    ParamBlock scratch;
    // A box that answers chunk 3 with no data ends the transfer short: the read reports it.
    rig.box().AddFault({FaultKind::Refuse, CMD_READ_BLOCK, 3, 5});
    // ReadBlock writes straight into scratch, so the chunks that did arrive stay there even though
    // the read fails.
    EXPECT_FALSE(rig.link.ReadBlock(scratch));
    // Chunks 1 and 2 fill bytes 0–115 (2 × 58). Nothing beyond byte 115 is written, so the rest
    // stays zero.
    EXPECT_TRUE(
        std::all_of(scratch.bytes.begin() + 116, scratch.bytes.end(), [](uint8_t b) { return b == 0; }));
}

// --- writing the block ------------------------------------------------------------------------

TEST(WriteBlocks, SendsBothImagesAndKeepsThePCsMasterVolumes)
{
    LinkRig rig;
    // Bytes 0, 1 and 2 hold the music, mic and effect volumes, as the checks after WriteBlocks
    // show.
    rig.model.SetParam(epi_Musicvolume, 11); // with the link still closed: only the block changes
    rig.model.SetParam(epi_Micvolume, 12);
    rig.model.SetParam(epi_Effectvolume, 13);
    ASSERT_TRUE(rig.Open());
    const ParamBlock current = Pattern(7);
    const ParamBlock sing = Pattern(8);
    const ParamBlock disco = Pattern(9);
    // The last argument, 2, is the scene sent in the CMD_SCENE request's byte 4 once both images
    // are written.
    ASSERT_TRUE(rig.link.WriteBlocks(current, sing, disco, 0, 2));
    // The PC's volumes survive in bytes 0–2. From byte 3 on, the model takes the current block
    // that was passed in.
    EXPECT_EQ(rig.model.Current().bytes[0], 11);
    EXPECT_EQ(rig.model.Current().bytes[1], 12);
    EXPECT_EQ(rig.model.Current().bytes[2], 13);
    EXPECT_TRUE(SameBytes(rig.model.Current(), current, 3, kWriteBlockBytes));
    const SimBoxState box = rig.box().State();
    EXPECT_TRUE(SameBytes(box.sing, sing, 0, kWriteBlockBytes)) << "the images carry the values given";
    EXPECT_TRUE(SameBytes(box.disco, disco, 0, kWriteBlockBytes));
    // 48 chunk writes carry the two images.
    EXPECT_EQ(rig.box().CountRequests(CMD_WRITE_CHUNK), 48);
    const auto scene = rig.box().Requests(CMD_SCENE);
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0][4], 2);
}

TEST(WriteBlocks, AFailedChunkFailsTheWrite)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    // Refuses the 30th chunk write and the four after it. The write then stops, and the scene
    // command is never sent.
    rig.box().AddFault({FaultKind::Refuse, CMD_WRITE_CHUNK, 30, 5});
    EXPECT_FALSE(rig.link.WriteBlocks(Pattern(1), Pattern(2), Pattern(3), 0, 2));
    EXPECT_EQ(rig.box().CountRequests(CMD_SCENE), 0);
}

// --- device modes -----------------------------------------------------------------------------

TEST(DeviceModes, NameReadSaveAndRecall)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    // Slots run from 0 to 15. The model keeps the name that was written.
    ASSERT_TRUE(rig.link.NameModeSlot("Party", 2));
    EXPECT_EQ(Name(rig.model.DeviceModeNames()[2]), "Party");
    // An empty name and slot 16 are both refused.
    EXPECT_FALSE(rig.link.NameModeSlot("", 2));
    EXPECT_FALSE(rig.link.NameModeSlot("x", 16));
    ASSERT_TRUE(rig.link.NameModeSlot("A name longer than twenty", 15));
    // Names are cut to their first 20 characters.
    EXPECT_EQ(Name(rig.model.DeviceModeNames()[15]), "A name longer than t");

    // The model's name for slot 2 is cleared, so only ReadModeNames can bring it back.
    rig.model.StoreDeviceModeName(2, "");
    rig.box().Edit([](SimBoxState& s) { s.currentMode = 3; });
    ASSERT_TRUE(rig.link.ReadModeNames());
    EXPECT_TRUE(rig.link.Session().ModeNamesLoaded());
    // The box pads each name with spaces to 20 characters: "Party" is 5 characters plus 15 spaces.
    EXPECT_EQ(Name(rig.model.DeviceModeNames()[2]), "Party" + std::string(15, ' '));
    EXPECT_EQ(rig.model.CurrentDeviceMode(), 3);
    // Eight requests bring in all sixteen names, and the read also takes the box's current mode.
    EXPECT_EQ(rig.box().CountRequests(CMD_READ_MODE_NAMES), 8);

    // Save the current block into slot 5 (box slot 6), then recall it after changing the box.
    ParamBlock saved = Pattern(10);
    // The saved block carries 0 in its work-mode row before it becomes the model's current block.
    StoreParam(epi_MainWorkMode, 0, saved);
    rig.model.ImportScenes(saved, nullptr, true);
    ASSERT_TRUE(rig.link.SaveToModeSlot(5));
    // The box's state array keeps slot 5 under index 5, and its Sing image matches the block that
    // was saved.
    EXPECT_TRUE(SameBytes(rig.box().State().slots[5].sing, rig.model.Current(), 0, kWriteBlockBytes));
    EXPECT_EQ(rig.link.SaveToModeSlot(16), LinkStatus::BadArgument);
    // The box's working block is set back to factory values, so only the recall can make it match
    // the saved block again.
    rig.box().Edit([](SimBoxState& s) { s.working = FactoryDefaultBlock(); });
    ASSERT_TRUE(rig.link.RecallMode(5));
    EXPECT_EQ(rig.box().State().currentMode, 6);
    // After the recall, the model's current block and the box's working block agree.
    EXPECT_TRUE(SameBytes(rig.box().State().working, rig.model.Current(), 0, kWriteBlockBytes));
}

TEST(DeviceModes, AFailedNameReadClearsEveryName)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    rig.model.StoreDeviceModeName(0, "old");
    // Refuses the fourth name request and the four after it. The names already read, and the
    // stored "old", must all end up zeroed.
    rig.box().AddFault({FaultKind::Refuse, CMD_READ_MODE_NAMES, 4, 5});
    EXPECT_EQ(rig.link.ReadModeNames(), LinkStatus::Refused);
    EXPECT_FALSE(rig.link.Session().ModeNamesLoaded());
    for (const auto& n : rig.model.DeviceModeNames())
        EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](char c) { return c == 0; }));
}

// --- passwords, user mode, key lock -----------------------------------------------------------

struct PasswordCase
{
    // The label, which the name generator of the instantiation turns into the test name.
    const char* name;
    // Runs one password call on the opened link and returns its code.
    std::function<int(LinkFacade&)> call;
    int code;
    // Runs against the box before Open. The default does nothing.
    std::function<void(boxsim::SimBox&)> prepare = [](boxsim::SimBox&) {};
};

class PasswordTest : public ::testing::TestWithParam<PasswordCase>
{
};

TEST_P(PasswordTest, ReturnsItsCode)
{
    const PasswordCase& c = GetParam();
    LinkRig rig;
    // A six-digit admin password and a four-digit key password.
    rig.box().Edit([](SimBoxState& s) {
        s.adminPassword = {1, 3, 5, 7, 9, 0};
        s.keyPassword = {2, 4, 6, 8};
    });
    c.prepare(rig.box());
    ASSERT_TRUE(rig.Open());
    EXPECT_EQ(c.call(rig.link), c.code);
}

// Codes: 0 passes; 2 means the admin or old password differs; 3 means the box refused to store; 4
// means the passwords could not be read; 5 means bad input (wrong length, letters in the new
// password, or a which other than 0 or 1). A letter in an old password of the right length gives
// 2, while a short one gives 5, so length is checked before the comparison.
INSTANTIATE_TEST_SUITE_P(Codes, PasswordTest,
    ::testing::Values(
        PasswordCase {"AdminRight", [](LinkFacade& l) { return l.CheckAdminPassword("135790"); }, 0},
        PasswordCase {"AdminWrong", [](LinkFacade& l) { return l.CheckAdminPassword("135791"); }, 2},
        PasswordCase {"AdminFiveChars", [](LinkFacade& l) { return l.CheckAdminPassword("13579"); }, 5},
        PasswordCase {"AdminUnreadable", [](LinkFacade& l) { return l.CheckAdminPassword("135790"); }, 4,
            [](boxsim::SimBox& b) {
                // kAlways makes the box refuse every password read.
                b.AddFault({FaultKind::Refuse, CMD_READ_PASSWORDS, 1, boxsim::kAlways});
            }},
        PasswordCase {"ChangeKey", [](LinkFacade& l) { return l.ChangePassword(1, "2468", "1111"); }, 0},
        PasswordCase {
            "ChangeAdmin", [](LinkFacade& l) { return l.ChangePassword(0, "135790", "000000"); }, 0},
        PasswordCase {"ChangeWhich", [](LinkFacade& l) { return l.ChangePassword(2, "2468", "1111"); }, 5},
        PasswordCase {"ChangeShortNew", [](LinkFacade& l) { return l.ChangePassword(1, "2468", "111"); }, 5},
        PasswordCase {"ChangeLetters", [](LinkFacade& l) { return l.ChangePassword(1, "2468", "11a1"); }, 5},
        PasswordCase {"ChangeOldWrong", [](LinkFacade& l) { return l.ChangePassword(1, "2469", "1111"); }, 2},
        PasswordCase {
            "ChangeOldLetter", [](LinkFacade& l) { return l.ChangePassword(1, "24a8", "1111"); }, 2},
        PasswordCase {
            "ChangeOldLetterAdmin", [](LinkFacade& l) { return l.ChangePassword(0, "13579x", "000000"); }, 2},
        PasswordCase {
            "ChangeOldLetterShort", [](LinkFacade& l) { return l.ChangePassword(1, "24a", "1111"); }, 5},
        PasswordCase {"ChangeUnreadable", [](LinkFacade& l) { return l.ChangePassword(1, "2468", "1111"); },
            4,
            [](boxsim::SimBox& b) {
                b.AddFault({FaultKind::Refuse, CMD_READ_PASSWORDS, 1, boxsim::kAlways});
            }},
        PasswordCase {"ChangeNotStored", [](LinkFacade& l) { return l.ChangePassword(1, "2468", "1111"); }, 3,
            [](boxsim::SimBox& b) {
                // The passwords read, but every store is refused.
                b.AddFault({FaultKind::Refuse, CMD_SET_PASSWORD, 1, boxsim::kAlways});
            }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The passwords are read from the box once per link. The second check uses what the first one
// read.
TEST(Passwords, RightAdminPasswordLogsInAndIsReadOnce)
{
    LinkRig rig;
    rig.box().Edit([](SimBoxState& s) { s.adminPassword = {4, 4, 0, 0, 1, 2}; });
    ASSERT_TRUE(rig.Open());
    EXPECT_EQ(rig.link.CheckAdminPassword("440012"), 0);
    EXPECT_TRUE(rig.link.Session().AdminLoggedIn());
    EXPECT_EQ(rig.link.CheckAdminPassword("440012"), 0);
    EXPECT_EQ(rig.box().CountRequests(CMD_READ_PASSWORDS), 1);
}

TEST(Passwords, AnOldPasswordWithALetterIsIncorrectAndNothingIsStored)
{
    LinkRig rig;
    rig.box().Edit([](SimBoxState& s) { s.keyPassword = {2, 4, 6, 8}; });
    ASSERT_TRUE(rig.Open());
    // The letter stands where the stored digit would match: only the character comparison
    // refuses it, and as a wrong password, not as bad input.
    EXPECT_EQ(rig.link.ChangePassword(1, "246:", "1357"), PWD_MISMATCH);
    EXPECT_EQ(rig.link.ChangePassword(1, "2a68", "1357"), PWD_MISMATCH);
    // A mismatch sends no store request. The box keeps its key, and the model keeps the second key
    // digit, 4, at byte 1411.
    EXPECT_EQ(rig.box().CountRequests(CMD_SET_PASSWORD), 0);
    EXPECT_EQ(rig.box().State().keyPassword, (std::array<uint8_t, 4> {2, 4, 6, 8}));
    EXPECT_EQ(rig.model.Current().bytes[1411], 4);
}

TEST(Passwords, ChangeStoresTheNewDigitsOnBothSides)
{
    LinkRig rig;
    rig.box().Edit([](SimBoxState& s) { s.keyPassword = {2, 4, 6, 8}; });
    ASSERT_TRUE(rig.Open());
    ASSERT_EQ(rig.link.ChangePassword(1, "2468", "9753"), 0);
    const auto key = rig.box().State().keyPassword;
    EXPECT_EQ(key, (std::array<uint8_t, 4> {9, 7, 5, 3}));
    // The key digits are stored in bytes 1410–1413 of the model's block: the first, 9, at 1410 and
    // the last, 3, at 1413.
    EXPECT_EQ(rig.model.Current().bytes[1410], 9);
    EXPECT_EQ(rig.model.Current().bytes[1413], 3);
}

TEST(UserModeAndKeyLock, WriteTheSystemRows)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    ASSERT_EQ(rig.link.CheckAdminPassword("888888"), PWD_OK); // the box's factory password
    ASSERT_TRUE(rig.link.Session().AdminLoggedIn());
    // Leaving admin mode ends the admin login and writes 0 to the mode row. Setting it back writes
    // 0x80.
    ASSERT_TRUE(rig.link.SetUserMode(false));
    EXPECT_FALSE(rig.link.Session().AdminLoggedIn());
    EXPECT_FALSE(rig.link.IsAdminMode());
    EXPECT_EQ(GetParam(epi_SysControl_Mode, rig.box().State().working), 0);
    ASSERT_TRUE(rig.link.SetUserMode(true));
    EXPECT_TRUE(rig.link.IsAdminMode());
    EXPECT_EQ(GetParam(epi_SysControl_Mode, rig.box().State().working), 0x80);

    ASSERT_TRUE(rig.link.SetKeyLock(true));
    EXPECT_TRUE(rig.link.IsKeyLocked());
    EXPECT_EQ(GetParam(epi_SysAutoKeyLockMode, rig.box().State().working), 0x80);
    // The last CMD_SET_PARAMS request carries the key-lock record.
    const Frame f = rig.box().Requests(CMD_SET_PARAMS).back();
    // Reading the record: a count of 1, then offset 0x0573 (1395) low byte first, width 1, and
    // value 0x0080 low byte first.
    const uint8_t record[] = {1, 0x73, 0x05, 1, 0x80, 0};
    EXPECT_EQ(std::memcmp(&f[4], record, sizeof record), 0);
    ASSERT_TRUE(rig.link.SetKeyLock(false));
    EXPECT_FALSE(rig.link.IsKeyLocked());

    // Five refusals, enough for SetKeyLock to report Refused.
    rig.box().AddFault({FaultKind::Refuse, CMD_SET_PARAMS, 1, 5});
    EXPECT_EQ(rig.link.SetKeyLock(true), LinkStatus::Refused);
    EXPECT_FALSE(rig.link.IsKeyLocked()) << "the block changes only on a passing reply";
}

// --- Wi-Fi ------------------------------------------------------------------------------------

TEST(Wifi, StateScanCurrentAndWrite)
{
    LinkRig rig;
    rig.box().Edit([](SimBoxState& s) {
        s.wifiState = 1;
        s.scanList = {"Venue", "Bar-5G"};
        s.currentNetwork = "Venue";
        // WriteWifiSettings returns the box's result, set here to 2.
        s.wifiSetResult = 2;
    });
    ASSERT_TRUE(rig.Open());
    EXPECT_EQ(rig.link.ReadWifiState(), 1);
    ASSERT_TRUE(rig.link.ReadWifiScanList());
    // Two names plus one empty reply that marks the end.
    EXPECT_EQ(rig.box().CountRequests(CMD_WIFI_SCAN), 3) << "the third reply ends the list";
    EXPECT_STREQ(rig.link.WifiScanList()[0].data(), "Venue");
    EXPECT_STREQ(rig.link.WifiScanList()[1].data(), "Bar-5G");
    // The entry after the last name stays empty.
    EXPECT_STREQ(rig.link.WifiScanList()[2].data(), "");
    EXPECT_EQ(rig.link.ReadWifiCurrent(), "Venue");

    WifiRequest request;
    request.mode = 1;
    std::memcpy(request.name, "Bar-5G", 6);
    std::memcpy(request.password, "pass1234", 8);
    std::memcpy(request.ip, "192.168.1.9", 11);
    std::memcpy(request.port, "8086", 4);
    // The box stores every field and switches its current network to the chosen name.
    EXPECT_EQ(rig.link.WriteWifiSettings(request), 2);
    const SimBoxState box = rig.box().State();
    EXPECT_EQ(box.wifi.mode, 1);
    EXPECT_EQ(box.wifi.name, "Bar-5G");
    EXPECT_EQ(box.wifi.password, "pass1234");
    EXPECT_EQ(box.wifi.ip, "192.168.1.9");
    EXPECT_EQ(box.wifi.port, "8086");
    EXPECT_EQ(box.currentNetwork, "Bar-5G");
}

TEST(Wifi, FailuresClearTheListAndReportMinusOne)
{
    LinkRig rig;
    rig.box().Edit([](SimBoxState& s) { s.scanList = {"a", "b", "c", "d"}; });
    ASSERT_TRUE(rig.Open());
    // Refuses the third scan request onward. The two names already received are cleared along with
    // the rest.
    rig.box().AddFault({FaultKind::Refuse, CMD_WIFI_SCAN, 3, 5});
    EXPECT_EQ(rig.link.ReadWifiScanList(), LinkStatus::Refused);
    for (const auto& e : rig.link.WifiScanList())
        EXPECT_STREQ(e.data(), "");
    rig.box().AddFault({FaultKind::Refuse, CMD_WIFI_SET, 1, 5});
    // A refused write returns -1, the same value as with the link closed.
    EXPECT_EQ(rig.link.WriteWifiSettings(WifiRequest {}), -1);
}

// With twenty names the list is full, so the reader stops after the twentieth reply without
// waiting for an empty end reply.
TEST(Wifi, AFullListOfTwentyEndsWithoutAnEndMarker)
{
    LinkRig rig;
    rig.box().Edit([](SimBoxState& s) {
        for (int i = 0; i < 20; ++i)
            s.scanList.push_back("net" + std::to_string(i));
    });
    ASSERT_TRUE(rig.Open());
    EXPECT_TRUE(rig.link.ReadWifiScanList());
    EXPECT_EQ(rig.box().CountRequests(CMD_WIFI_SCAN), 20);
    EXPECT_STREQ(rig.link.WifiScanList()[19].data(), "net19");
}

// --- frames the box sends unasked -------------------------------------------------------------

TEST(Unasked, LinkStateClosedClearsTheFlagAndSendsNothingOnUsb)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    // An admin login first, so the test can see the unasked close end it.
    ASSERT_EQ(rig.link.CheckAdminPassword("888888"), PWD_OK);
    rig.box().ClearLog();
    rig.box().SendLinkState(0);
    // Unasked frames are handled apart from the test's own calls, so the test polls the sink until
    // the message arrives.
    ASSERT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_LINK_STATE) == 1; }));
    EXPECT_FALSE(rig.link.IsLinkOpen());
    EXPECT_FALSE(rig.link.Session().AdminLoggedIn()) << "a closed link ends the login";
    EXPECT_EQ(rig.sink.Messages().back().lParam, 0);
    // The link-state message carries lParam 0 and is not flagged as sent.
    EXPECT_FALSE(rig.sink.Messages().back().sent);
    // No log entry runs toward the box, so handling the frame wrote nothing on USB.
    for (const auto& e : rig.box().Log())
        EXPECT_NE(e.direction, boxsim::LogEntry::In);

    // An unasked "open" frame sets the flag again without any request.
    rig.box().SendLinkState(1);
    ASSERT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_LINK_STATE) == 2; }));
    EXPECT_TRUE(rig.link.IsLinkOpen());
    EXPECT_EQ(rig.sink.Messages().back().lParam, 1);
}

TEST(Unasked, PushDataIsAcknowledged)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    // Valid push data brings one UI update with UPDATE_SPDIF and one acknowledgement.
    rig.box().SendPushData({1, 2, 3});
    ASSERT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_UI_UPDATE) == 1; }));
    EXPECT_EQ(rig.sink.Messages().back().wParam, UPDATE_SPDIF);
    const auto acks = rig.box().Requests(PUSH_DATA_ACK);
    ASSERT_EQ(acks.size(), 1u);
    // Byte 3 of the acknowledgement is 0xFF, and the frame carries a valid check.
    EXPECT_EQ(acks[0][3], 0xFF);
    EXPECT_TRUE(HasValidCheck(acks[0]));
}

TEST(Unasked, PushDataWithABadCheckIsRefusedAndEndsThere)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    LogCapture log;
    // The second argument makes the box corrupt the frame's check.
    rig.box().SendPushData({1, 2, 3}, true);
    ASSERT_TRUE(WaitUntil([&] { return rig.box().CountRequests(PUSH_DATA_ACK) == 1; }));
    // A bad check is answered with 3 in byte 3, and one error line is logged.
    EXPECT_EQ(rig.box().Requests(PUSH_DATA_ACK)[0][3], 3);
    EXPECT_EQ(log.Count("OnRecvEncryptData CheckReply error: reply crc"), 1);
    // A rejected frame produces no UI update.
    EXPECT_EQ(rig.sink.Count(UM_UI_UPDATE), 0);
}

TEST(Unasked, UsbStateFrameWithByte5SetTellsTheWindow)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    // Only the frame with byte 5 set, here SendUsbState(1), reaches the window.
    rig.box().SendUsbState(0);
    rig.box().SendUsbState(1);
    ASSERT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_USB_STATE) == 1; }));
    rig.box().SendLinkState(1); // a later frame proves the first 0x71 was ignored, not queued
    ASSERT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_LINK_STATE) == 1; }));
    // After the later link-state message is seen, the count is still one, so the first frame
    // produced nothing.
    EXPECT_EQ(rig.sink.Count(UM_USB_STATE), 1);
}

TEST(Unasked, GarbageChangesNothing)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    const ParamBlock current = rig.model.Current();
    Frame garbage {};
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    garbage[0] = EVT_LINK_STATE; // claims "link closed" but fails its check byte
    rig.box().SendRaw(garbage);
    // A valid frame sent after the garbage shows the garbage was handled and dropped.
    rig.box().SendLinkState(1);
    ASSERT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_LINK_STATE) == 1; }));
    EXPECT_TRUE(rig.link.IsLinkOpen());
    // The dropped frame closed nothing and changed no parameter.
    EXPECT_EQ(rig.model.Current(), current);
}

// --- device arrival and removal ---------------------------------------------------------------

TEST(Devices, RemovingTheConnectedBoxReconnectsToTheNextOne)
{
    LinkRig rig(2);
    ASSERT_TRUE(rig.Open());
    ASSERT_EQ(rig.manager.CurrentPath(), SimPath(0));
    // The backend loses the device first, then the manager gets the event, just as a real removal
    // arrives.
    rig.backend.RemoveDevice(SimPath(0));
    rig.manager.OnDeviceChange(DeviceEvent::RemoveComplete, SimPath(0));
    EXPECT_TRUE(rig.manager.IsUsbConnected());
    // The manager moves to the next remaining path but leaves the link closed.
    EXPECT_EQ(rig.manager.CurrentPath(), SimPath(1));
    EXPECT_FALSE(rig.link.IsLinkOpen()) << "the link opens again only when the user picks USB";
    const auto messages = rig.sink.Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().msg, UM_UI_UPDATE);
    EXPECT_EQ(messages.back().wParam, UPDATE_ALL);
    // The final message asks for a full UI update with lParam 2, and it is sent.
    EXPECT_EQ(messages.back().lParam, 2);
    EXPECT_TRUE(messages.back().sent);
    EXPECT_TRUE(rig.Open());
    // The reopened link talks to box 1.
    EXPECT_EQ(rig.box(1).CountRequests(CMD_LINK), 1);
}

TEST(Devices, RemovingAnotherBoxChangesNothing)
{
    LinkRig rig(2);
    ASSERT_TRUE(rig.Open());
    rig.backend.RemoveDevice(SimPath(1));
    // The removed path is not the connected one, so the connection, the link and the UI stay as
    // they were.
    rig.manager.OnDeviceChange(DeviceEvent::RemoveComplete, SimPath(1));
    EXPECT_EQ(rig.manager.CurrentPath(), SimPath(0));
    EXPECT_TRUE(rig.link.IsLinkOpen());
    EXPECT_EQ(rig.sink.Count(UM_UI_UPDATE), 0);
}

TEST(Devices, RemovingTheLastBoxDisconnects)
{
    LinkRig rig(1);
    ASSERT_TRUE(rig.Open());
    rig.backend.RemoveDevice(SimPath(0));
    rig.manager.OnDeviceChange(DeviceEvent::RemoveComplete, SimPath(0));
    EXPECT_FALSE(rig.manager.IsUsbConnected());
    EXPECT_FALSE(rig.link.IsLinkOpen());
    // Once the last box is gone, a read reports LinkClosed.
    EXPECT_EQ(rig.link.ReadAll(), LinkStatus::LinkClosed);
}

TEST(Devices, ArrivalConnectsOnlyAMatchingBoxWhileNoneIsConnected)
{
    LinkRig rig(0);
    // Vendor 0x1234 does not match, so this arrival is ignored.
    const std::string other = R"(\\?\hid#VID_1234&PID_0016#1)";
    // Vendor 0x2B53 with product 0x0016 matches, and with nothing connected this arrival connects.
    const std::string ours = R"(\\?\hid#VID_2B53&PID_0016#2)";
    rig.backend.AddDevice(other, std::make_shared<boxsim::SimBox>(), {0x1234, 0x0016});
    rig.manager.OnDeviceChange(DeviceEvent::Arrival, other);
    EXPECT_FALSE(rig.manager.IsUsbConnected());
    rig.backend.AddDevice(ours, std::make_shared<boxsim::SimBox>());
    rig.manager.OnDeviceChange(DeviceEvent::Arrival, ours);
    EXPECT_TRUE(rig.manager.IsUsbConnected());
    EXPECT_EQ(rig.manager.CurrentPath(), ours);
    // A hot-plug monitor that knows the ids passes them with a Linux path.
    rig.backend.AddDevice("/dev/hidraw7", std::make_shared<boxsim::SimBox>());
    // The ids are passed explicitly because this path does not contain them.
    rig.manager.OnDeviceChange(DeviceEvent::Arrival, "/dev/hidraw7", 0x2B53, 0x0016);
    EXPECT_EQ(rig.manager.CurrentPath(), ours) << "already connected";
}

TEST(Devices, ResumeReconnectsToTheFirstBox)
{
    LinkRig rig(2);
    // The rig starts on path 0, and this moves the connection to the second box.
    ASSERT_TRUE(rig.manager.ConnectDevice(1));
    // Resume reconnects from the start of the list, not to the box that was connected.
    rig.manager.OnResume();
    EXPECT_EQ(rig.manager.CurrentPath(), SimPath(0));
}

TEST(EqReset, GoesToTheBoxWithGroupAndSide)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    // The model forwards the reset through the link. Byte 4 holds the group and byte 5 the side.
    ASSERT_TRUE(rig.model.ResetEqGroup(3, 2));
    const auto resets = rig.box().Requests(CMD_EQ_RESET);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0][4], 3);
    EXPECT_EQ(resets[0][5], 2);
}

TEST(Devices, HotplugNewsDrivesTheManager)
{
    LinkRig rig(2);
    // Turns each backend add or remove into a manager event, so RemoveDevice and AddDevice alone
    // drive reconnection.
    rig.backend.SetHotplugListener([&](bool arrived, const HidDeviceInfo& d) {
        rig.manager.OnDeviceChange(
            arrived ? DeviceEvent::Arrival : DeviceEvent::RemoveComplete, d.path, d.vendorId, d.productId);
    });
    ASSERT_TRUE(rig.Open());
    rig.backend.RemoveDevice(SimPath(0));
    EXPECT_EQ(rig.manager.CurrentPath(), SimPath(1));
    rig.backend.RemoveDevice(SimPath(1));
    EXPECT_FALSE(rig.manager.IsUsbConnected());
    rig.backend.AddDevice(SimPath(5), std::make_shared<boxsim::SimBox>());
    EXPECT_EQ(rig.manager.CurrentPath(), SimPath(5));
    // Clears the listener, so the lambda that captures rig is not called after the test.
    rig.backend.SetHotplugListener({});
}

TEST(Scrambling, ANonZeroKeyCarriesPasswordsBothWays)
{
    LinkRig rig(1, false);
    // The box gets the same key, so both sides scramble alike.
    const ScrambleKey key {0x1D2C, 211, 0x1F5, 0x77};
    rig.manager.SetScrambleKey(key); // engines are created with it
    rig.box().Edit([&](SimBoxState& s) {
        s.key = key;
        s.adminPassword = {6, 0, 2, 9, 1, 7};
    });
    ASSERT_TRUE(rig.Open());
    EXPECT_EQ(rig.link.CheckAdminPassword("602917"), 0);
    // The box ends up holding the new digits, so the scrambled store decoded correctly.
    EXPECT_EQ(rig.link.ChangePassword(0, "602917", "314159"), 0);
    EXPECT_EQ(rig.box().State().adminPassword, (std::array<uint8_t, 6> {3, 1, 4, 1, 5, 9}));
    const Frame wire = rig.box().Requests(CMD_SET_PASSWORD).at(0);
    // The first new digit, 3, is not the byte in position 5 of the request on the wire.
    EXPECT_NE(wire[5], 3) << "the digits do not travel in the clear";

    rig.box().SendPushData({0x10, 0x20});
    ASSERT_TRUE(WaitUntil([&] { return rig.sink.Count(UM_UI_UPDATE) == 1; }));
    // Push data under the key still decodes, and it is acknowledged with 0xFF.
    EXPECT_EQ(rig.box().Requests(PUSH_DATA_ACK).at(0)[3], 0xFF);
}

TEST(ReadAll, ADeviceRemovedMidReadFailsAtOnceAndChangesNothing)
{
    LinkRig rig;
    ASSERT_TRUE(rig.Open());
    // The box stops answering from the fifth chunk request onward.
    rig.box().AddFault({FaultKind::StopAnswering, CMD_READ_BLOCK, 5, 1});
    const ParamBlock current = rig.model.Current();
    const ParamBlock sing = rig.model.SingImage();
    // ReadAll runs on its own thread and returns its result with the time it took.
    auto reading = std::async(std::launch::async, [&] {
        const auto start = std::chrono::steady_clock::now();
        const LinkResult ok = rig.link.ReadAll();
        return std::pair {ok, std::chrono::steady_clock::now() - start};
    });
    // Waits until the read is stuck on the unanswered chunk before removing the device.
    ASSERT_TRUE(WaitUntil([&] { return rig.box().CountRequests(CMD_READ_BLOCK) >= 5; }));
    rig.backend.RemoveDevice(SimPath(0));
    const auto [ok, elapsed] = reading.get();
    EXPECT_FALSE(ok);
    // Removing the device must end the read well before five seconds, without waiting out the
    // unanswered chunk.
    EXPECT_LT(elapsed, 5s);
    EXPECT_EQ(rig.model.Current(), current);
    EXPECT_EQ(rig.model.SingImage(), sing);
    // The manager hears about the removal only now, and then disconnects.
    rig.manager.OnDeviceChange(DeviceEvent::RemoveComplete, SimPath(0));
    EXPECT_FALSE(rig.manager.IsUsbConnected());
}
