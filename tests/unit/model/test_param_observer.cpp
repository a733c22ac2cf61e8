// The model's one write path: what observers hear (rows in write order, "all" after imports),
// unsubscribing from inside a callback, the writers' rules (imports keep the PC's master volumes and
// never become pending), and the sender's view of the pending rows while another thread writes.
#include "model/Log.h"
#include "model/ParamModel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace {

class OpenLink : public IParamLink
{
public:
    bool IsLinkOpen() const override { return true; }
    void WakeThrottle() override { }
    void FlushPending() override { }
    void SendEqReset(int, int) override { ++eqResets; }
    int eqResets = 0;
};

// Records every notification.
struct Recorder
{
    explicit Recorder(ParamModel& model)
        : m_model(model)
        , token(model.Subscribe([this](const ParamChange& change) { changes.push_back(change); }))
    { }
    ~Recorder() { m_model.Unsubscribe(token); }

    ParamModel& m_model;
    std::vector<ParamChange> changes;
    ObserverToken token;
};

ParamBlock Filled(uint8_t value)
{
    ParamBlock block;
    block.bytes.fill(value);
    return block;
}

class ParamObserverTest : public ::testing::Test
{
protected:
    ParamObserverTest()
    {
        vlxlog::SetSink([](const vlxlog::Record&) {}); // the traces are not under test here
        model.SetLink(&link);
    }
    ~ParamObserverTest() override { vlxlog::SetSink({}); }
    OpenLink link;
    ParamModel model;
};

} // namespace

TEST_F(ParamObserverTest, SingleWritesReportTheirRowsInWriteOrder)
{
    Recorder recorder(model);
    model.SetParam(epi_Micvolume, 40);
    model.SetParamDeferred(epi_MainDelay_L, 0x1234);
    model.SetParam(epi_Musicvolume, 30); // already 30: no effect, nothing to tell
    model.SetParam(epi_Musicvolume, 30, true); // forced: written and told
    model.StoreAcceptedValue(epi_SysAutoKeyLockMode, 0x80);
    ASSERT_EQ(recorder.changes.size(), 4u);
    const std::vector<int> expected
        = {epi_Micvolume, epi_MainDelay_L, epi_Musicvolume, epi_SysAutoKeyLockMode};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FALSE(recorder.changes[i].all);
        EXPECT_EQ(recorder.changes[i].rows, std::vector<int> {expected[i]});
    }
}

TEST_F(ParamObserverTest, AnEqResetReportsEveryRestoredRowFirstSideFirst)
{
    Recorder recorder(model);
    ASSERT_TRUE(model.ResetEqGroup(3, 2)); // Main: 7 bands per side, both sides
    ASSERT_EQ(recorder.changes.size(), 1u);
    const std::vector<int>& rows = recorder.changes[0].rows;
    ASSERT_EQ(rows.size(), 2u * 7 * kEqBandRows);
    EXPECT_EQ(rows.front(), epi_MainEQInfo0mode);
    EXPECT_EQ(rows[7 * kEqBandRows - 1], epi_MainEQInfo6Q2);
    EXPECT_EQ(rows[7 * kEqBandRows], epi_MainREQInfo0mode);
    EXPECT_EQ(rows.back(), epi_MainREQInfo6Q2);
    EXPECT_EQ(link.eqResets, 1);
}

TEST_F(ParamObserverTest, ImportsAndSceneSwitchesSayAll)
{
    Recorder recorder(model);
    const ParamBlock sing = Filled(3);
    model.ImportScenes(sing, nullptr, true);
    model.ImportForWrite(Filled(4), Filled(5), Filled(6));
    model.SwitchScene(true);
    ASSERT_EQ(recorder.changes.size(), 3u);
    for (const ParamChange& change : recorder.changes) {
        EXPECT_TRUE(change.all);
        EXPECT_TRUE(change.rows.empty());
    }
    // Only the imports replace the blocks with outside data; a scene switch is an edit.
    EXPECT_TRUE(recorder.changes[0].imported);
    EXPECT_TRUE(recorder.changes[1].imported);
    EXPECT_FALSE(recorder.changes[2].imported);
    // Writers that touch no row of the current block tell nothing.
    model.CopyCurrentToActiveScene();
    model.StorePasswords(std::array<uint8_t, 6> {1, 2, 3, 4, 5, 6}, {});
    model.StoreDeviceModeName(3, "Party");
    EXPECT_EQ(recorder.changes.size(), 3u);
}

TEST_F(ParamObserverTest, ImageWritesNameTheImageAndOnlyTheRowsThatChanged)
{
    Recorder recorder(model);
    const ParamBlock current = model.Current();
    const std::array<RowValue, 3> values
        = {RowValue {epi_MainWorkMode, 0x80}, RowValue {epi_SubWorkMode, 0}, RowValue {epi_Micvolume, 44}};
    EXPECT_TRUE(model.StoreImageRows(BlockId::SingImage, values));
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].block, BlockId::SingImage);
    EXPECT_EQ(recorder.changes[0].rows, (std::vector<int> {epi_MainWorkMode, epi_Micvolume}));
    EXPECT_EQ(GetParam(epi_Micvolume, model.SingImage()), 44);
    EXPECT_EQ(model.Current(), current) << "the current block stays";
    EXPECT_EQ(model.PendingCount(), 0u) << "images reach the box only with a whole preset";

    EXPECT_TRUE(model.StoreImageRows(BlockId::SingImage, values));
    EXPECT_FALSE(model.StoreImageRows(BlockId::Current, values));
    EXPECT_EQ(recorder.changes.size(), 1u) << "nothing changed, nothing told";
    EXPECT_EQ(model.Current(), current);
}

TEST_F(ParamObserverTest, TheEffectSelectionIsToldWhenItChanges)
{
    Recorder recorder(model);
    model.SetEffectSelection(1);
    model.SetEffectSelection(1);
    model.SetEffectSelection(5); // no such channel: Echo
    EXPECT_EQ(model.EffectSelection(), 0);
    ASSERT_EQ(recorder.changes.size(), 2u);
    EXPECT_TRUE(recorder.changes[0].effectSelection && recorder.changes[1].effectSelection);
    EXPECT_TRUE(recorder.changes[0].rows.empty());
}

TEST_F(ParamObserverTest, ACallbackMayUnsubscribeItselfAndOthers)
{
    int firstCalls = 0;
    int secondCalls = 0;
    ObserverToken second = 0;
    ObserverToken first = 0;
    first = model.Subscribe([&](const ParamChange&) {
        ++firstCalls;
        model.Unsubscribe(first);
        model.Unsubscribe(second); // later in this very round: must not be called any more
    });
    second = model.Subscribe([&](const ParamChange&) { ++secondCalls; });
    Recorder third(model);
    model.SetParam(epi_Micvolume, 41);
    model.SetParam(epi_Micvolume, 42);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(third.changes.size(), 2u);
    model.Unsubscribe(first); // a token that is gone already: harmless
}

TEST_F(ParamObserverTest, ACallbackSeesTheNewValueAndMayWriteAgain)
{
    std::vector<uint16_t> seen;
    const ObserverToken token = model.Subscribe([&](const ParamChange& change) {
        seen.push_back(model.GetParam(change.rows.at(0)));
        if (change.rows.at(0) == epi_MainMute_L) // a binder mirroring a linked row
            model.SetParam(epi_MainMute_R, model.GetParam(epi_MainMute_L));
    });
    model.SetParam(epi_MainMute_L, 1);
    model.Unsubscribe(token);
    EXPECT_EQ(seen, (std::vector<uint16_t> {1, 1}));
    EXPECT_EQ(model.GetParam(epi_MainMute_R), 1);
}

TEST_F(ParamObserverTest, ImportForWriteKeepsThePcsMasterVolumes)
{
    model.SetParam(epi_Musicvolume, 11);
    model.SetParam(epi_Micvolume, 12);
    model.SetParam(epi_Effectvolume, 13);
    model.ClearPendingChanges();
    ParamBlock current = Filled(0x41);
    current.bytes[kEffectBytes] = 0x99; // beyond what a preset carries
    model.ImportForWrite(current, Filled(0x42), Filled(0x43));
    EXPECT_EQ(model.GetParam(epi_Musicvolume), 11);
    EXPECT_EQ(model.GetParam(epi_Micvolume), 12);
    EXPECT_EQ(model.GetParam(epi_Effectvolume), 13);
    for (int i = 3; i < kEffectBytes; ++i)
        ASSERT_EQ(model.Current().bytes[static_cast<size_t>(i)], 0x41) << i;
    EXPECT_EQ(model.Current().bytes[kEffectBytes], FactoryDefaultBlock().bytes[kEffectBytes]);
    EXPECT_EQ(model.SingImage().bytes[0], 0x42) << "the images carry what was given";
    EXPECT_EQ(model.DiscoImage().bytes[kEffectBytes - 1], 0x43);
    EXPECT_EQ(model.PendingCount(), 0u);
}

TEST_F(ParamObserverTest, ImportScenesCopiesTheActiveSceneAndKeepsThePasswords)
{
    model.StorePasswords(std::array<uint8_t, 6> {4, 4, 0, 0, 1, 2}, std::array<uint8_t, 4> {9, 8, 7, 6});
    const ParamBlock discoBefore = model.DiscoImage();
    const ParamBlock sing = Filled(0x21);
    model.ImportScenes(sing, nullptr, true);
    EXPECT_EQ(model.SingImage(), sing);
    EXPECT_EQ(model.DiscoImage(), discoBefore) << "no Disco image from the box: the old one stays";
    EXPECT_EQ(model.Current().bytes[kDefaultBlockBytes - 1], 0x21);
    EXPECT_EQ(model.Current().bytes[kAdminPasswordOffset], 4);
    EXPECT_EQ(model.Current().bytes[kKeyPasswordOffset + 3], 6);

    const ParamBlock disco = Filled(0x22);
    model.ImportScenes(sing, &disco, false);
    EXPECT_EQ(model.DiscoImage(), disco);
    EXPECT_EQ(model.Current().bytes[0], 0x22);
    EXPECT_EQ(model.PendingCount(), 0u) << "imports never reach the sender";
}

TEST_F(ParamObserverTest, CopyCurrentToActiveSceneFollowsTheWorkMode)
{
    model.SetParam(epi_Micvolume, 77);
    model.CopyCurrentToActiveScene();
    EXPECT_EQ(model.SingImage(), model.Current());
    for (int row : kWorkModeRows)
        model.SetParam(row, 0x81, true); // flag bit set, scene 1 (Disco)
    model.SetParam(epi_Micvolume, 78);
    model.CopyCurrentToActiveScene();
    EXPECT_EQ(model.DiscoImage(), model.Current());
    EXPECT_EQ(GetParam(epi_Micvolume, model.SingImage()), 77);
}

TEST_F(ParamObserverTest, PendingRowsComeAscendingWithTheirLatestValues)
{
    model.SetParam(epi_EchoDelay, 300);
    model.SetParam(epi_Micvolume, 10);
    model.SetParam(epi_EchoDelay, 301);
    model.StoreAcceptedValue(epi_SysControl_Mode, 0); // never pending
    const PendingChanges taken = model.TakePendingChanges();
    EXPECT_EQ(taken, (PendingChanges {{epi_Micvolume, 10}, {epi_EchoDelay, 301}}));
    EXPECT_TRUE(model.TakePendingChanges().empty());
}

TEST_F(ParamObserverTest, DeviceModeNamesAreStoredWhole)
{
    DeviceModeNameTable names {};
    names[5] = DeviceModeName {'B', 'a', 'r'};
    model.StoreDeviceModeNames(names, 6);
    EXPECT_EQ(model.CurrentDeviceMode(), 6);
    EXPECT_STREQ(model.DeviceModeNames()[5].data(), "Bar");
    model.StoreDeviceModeName(5, "A name longer than twenty");
    EXPECT_STREQ(model.DeviceModeNames()[5].data(), "A name longer than t");
    model.ClearDeviceModeNames();
    EXPECT_STREQ(model.DeviceModeNames()[5].data(), "");
}

// The sender takes the pending rows on its own thread while the UI thread keeps writing. Every
// value it takes is one the writer stored (never half of a 2-byte write), and the last value of
// every row reaches it. Run under ThreadSanitizer, this also shows the block is read under the
// lock the writer holds.
TEST_F(ParamObserverTest, TakingPendingChangesWhileAnotherThreadWrites)
{
    constexpr int kWrites = 20000;
    const int rows[] = {epi_EchoDelay, epi_MainDelay_L, epi_Micvolume};
    std::atomic<bool> done {false};
    std::vector<PendingChange> seen;
    std::thread sender([&] {
        while (!done.load()) {
            for (const PendingChange& change : model.TakePendingChanges())
                seen.push_back(change);
        }
        for (const PendingChange& change : model.TakePendingChanges())
            seen.push_back(change);
    });
    for (int i = 1; i <= kWrites; ++i) {
        // 2-byte rows get values whose two bytes always agree, so a torn read would show.
        const uint16_t twin = static_cast<uint16_t>((i % 200 + 1) * 0x0101);
        model.SetParam(rows[0], twin);
        model.SetParamDeferred(rows[1], twin);
        model.SetParam(rows[2], static_cast<uint16_t>(i % 100));
    }
    done = true;
    sender.join();

    ASSERT_FALSE(seen.empty());
    std::map<int, uint16_t> last;
    for (const PendingChange& change : seen) {
        if (change.index != epi_Micvolume) {
            ASSERT_EQ(change.value >> 8, change.value & 0xFF) << "torn value " << change.value;
        }
        last[change.index] = change.value;
    }
    EXPECT_EQ(last[rows[0]], model.GetParam(rows[0]));
    EXPECT_EQ(last[rows[1]], model.GetParam(rows[1]));
    EXPECT_EQ(last[rows[2]], model.GetParam(rows[2]));
}
