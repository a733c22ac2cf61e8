// The volume limit window's rows held against the catalogue and the volume bar, the rule that a
// start never exceeds its limit for every pair, and the master volumes lowered to their limits.
#include "model/PageBindings.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "model/VolumeLimits.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string NameOf(int row)
{
    // row is a parameter index; the caller asserts it lies within 0..epi_Param_Count before using
    // it here.
    return g_ParamDesc[static_cast<size_t>(row)].name;
}

// --- the rows -----------------------------------------------------------------------------------------

TEST(VolumeLimitRows, ArePairsOfStartAndLimitInTheOrderOfTheVolumeBar)
{
    const char* volumes[] = {"Music", "Mic", "Eff"};
    for (int row = 0; row < kVolumeLimitRows; ++row) {
        const VolumeLimitRow& r = VolumeLimitRows()[static_cast<size_t>(row)];
        // Slider and text ids run in the same order as the window's rows.
        EXPECT_EQ(r.sliderId, 2010 + row);
        EXPECT_EQ(r.textId, 4010 + row);
        ASSERT_GE(r.param, 0);
        ASSERT_LT(r.param, epi_Param_Count);
        // Each pair is two rows, start then limit: row 3 is pair 1, which expects
        // "SysMicLimterVolume".
        const int pair = row / 2;
        const std::string expected
            = std::string("Sys") + volumes[pair] + (row % 2 == 0 ? "StartVolume" : "LimterVolume");
        EXPECT_EQ(NameOf(r.param), expected);
        // Both rows of a pair map to the pair's even row: rows 2 and 3 give 2.
        EXPECT_EQ(VolumeLimitStartRow(row), 2 * pair);
        EXPECT_EQ(IsVolumeLimitStart(row), row % 2 == 0);
        if (row % 2 == 1) {
            // The limit the window edits is the one that holds the volume bar's slider.
            EXPECT_EQ(r.param, VolumeBarRows()[static_cast<size_t>(pair)].control.limitRow);
        }
    }
}

// --- a move in the window -----------------------------------------------------------------------------

struct MoveCase
{
    const char* name;
    bool limitMoved; // false: the start slider moved
    int start, limit; // the pair's values before
    // position is the value requested for the moved row, from a slider or a typed box.
    int position;
    // An empty list means the move changes nothing.
    std::vector<std::pair<bool, int>> writes; // (is the limit row, value), in order
};

void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

// The rules these cases pin: a start is clamped to 0..its limit; a limit moved below its start
// writes the start first and then the limit, both at the position; and a move that ends at the
// current value writes nothing. So a start already at 50 with a limit of 50, moved to 60, clamps
// to 50 and writes nothing.
const std::vector<MoveCase> kMoves = {
    {"start within its limit", false, 20, 50, 30, {{false, 30}}},
    {"start up to its limit", false, 20, 50, 50, {{false, 50}}},
    {"start above its limit stops there", false, 20, 50, 70, {{false, 50}}},
    {"start already at its limit moved above it", false, 50, 50, 60, {}},
    {"start to the value it has", false, 20, 50, 20, {}},
    {"start below zero is zero", false, 20, 50, -5, {{false, 0}}},
    {"limit above its start", true, 20, 50, 60, {{true, 60}}},
    {"limit down to its start", true, 40, 50, 40, {{true, 40}}},
    {"limit below its start takes the start first", true, 40, 50, 30, {{false, 30}, {true, 30}}},
    {"limit to zero takes the start to zero", true, 40, 50, 0, {{false, 0}, {true, 0}}},
    {"limit to the value it has", true, 40, 50, 50, {}},
    {"limit below a start above it (from the box)", true, 70, 50, 60, {{false, 60}, {true, 60}}},
};

// Combine crosses every move with pair indexes 0..2, so each case runs for all three pairs.
class VolumeLimitMoves : public ::testing::TestWithParam<std::tuple<MoveCase, int>>
{
};

TEST_P(VolumeLimitMoves, KeepEveryStartWithinItsLimit)
{
    // This GetParam is gtest's accessor for the case; the global ::GetParam used below reads a
    // parameter from the block and needs the qualification to get past the fixture's member of the
    // same name.
    const auto& [c, pair] = GetParam();
    const int startParam = VolumeLimitRows()[static_cast<size_t>(2 * pair)].param;
    const int limitParam = VolumeLimitRows()[static_cast<size_t>(2 * pair + 1)].param;
    ParamBlock block = FactoryDefaultBlock();
    // The pair is stored directly, without the move rules, so a case can begin with its start
    // above its limit.
    StoreParam(startParam, static_cast<uint16_t>(c.start), block);
    StoreParam(limitParam, static_cast<uint16_t>(c.limit), block);

    const int row = 2 * pair + (c.limitMoved ? 1 : 0);
    std::vector<RowValue> expected;
    for (const auto& [isLimit, value] : c.writes)
        expected.push_back({isLimit ? limitParam : startParam, static_cast<uint16_t>(value)});
    EXPECT_EQ(VolumeLimitMove(row, c.position, block), expected);

    // Whatever the move, the pair ends with its start at or below its limit (when it started so).
    for (const RowValue& w : expected)
        StoreParam(w.index, w.value, block);
    // The invariant is checked only for pairs that kept it before the move.
    if (c.start <= c.limit) {
        EXPECT_LE(::GetParam(startParam, block), ::GetParam(limitParam, block));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPair, VolumeLimitMoves, ::testing::Combine(::testing::ValuesIn(kMoves), ::testing::Range(0, 3)));

TEST(VolumeLimitMoves, RowsOutsideTheWindowWriteNothing)
{
    const ParamBlock block = FactoryDefaultBlock();
    // The rows are one before the first, one past the last and one well past it.
    for (int row : {-1, kVolumeLimitRows, 99})
        EXPECT_TRUE(VolumeLimitMove(row, 10, block).empty()) << row;
}

TEST(VolumeLimitMoves, GoThroughTheEditorAsOneChangeWithTheStartFirst)
{
    ParamModel model;
    ParamEditor editor(model);
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_SysMicStartVolume, 40, block);
    StoreParam(epi_SysMicLimterVolume, 60, block);
    model.ImportScenes(block, nullptr, true);

    // Row 3 is the Mic pair's limit. Moving it to 25, below the start of 40, yields two writes,
    // and the change set keeps them with the start first.
    const ChangeSet changes = editor.WriteRows(VolumeLimitMove(3, 25, model.Current()));
    const std::vector<RowChange> rows = changes.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].row, epi_SysMicStartVolume);
    EXPECT_EQ(rows[1].row, epi_SysMicLimterVolume);
    EXPECT_EQ(model.GetParam(epi_SysMicStartVolume), 25);
    EXPECT_EQ(model.GetParam(epi_SysMicLimterVolume), 25);
}

// --- closing the window -------------------------------------------------------------------------------

struct LowerCase
{
    const char* name;
    // Each entry of volumes, limits and writes is indexed by position on the volume bar: music,
    // MIC, effect.
    std::array<int, 3> volumes; // music, MIC, effect
    std::array<int, 3> limits;
    std::vector<std::pair<int, int>> writes; // (bar row, value)
};

void PrintTo(const LowerCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoweredVolumes : public ::testing::TestWithParam<LowerCase>
{
};

TEST_P(LoweredVolumes, AreTheVolumesAboveTheirLimitsInBarOrder)
{
    const LowerCase& c = GetParam();
    ParamBlock block = FactoryDefaultBlock();
    std::vector<RowValue> expected;
    // Each bar's volume and its limit are stored for the case.
    for (size_t i = 0; i < 3; ++i) {
        StoreParam(VolumeBarRows()[i].control.first, static_cast<uint16_t>(c.volumes[i]), block);
        StoreParam(VolumeBarRows()[i].control.limitRow, static_cast<uint16_t>(c.limits[i]), block);
    }
    // One write is expected for each volume above its limit, set to that limit, in bar order; a
    // volume equal to its limit is left alone.
    for (const auto& [bar, value] : c.writes)
        expected.push_back(
            {VolumeBarRows()[static_cast<size_t>(bar)].control.first, static_cast<uint16_t>(value)});
    EXPECT_EQ(VolumesLoweredToLimits(block), expected);
}

// In "MIC and effect above", 61 exceeds 60 and 70 exceeds 0, so bars 1 and 2 are lowered to 60 and
// 0 in that order.
INSTANTIATE_TEST_SUITE_P(Table, LoweredVolumes,
    ::testing::Values(LowerCase {"all within", {20, 30, 40}, {84, 84, 70}, {}},
        LowerCase {"at their limits", {50, 60, 70}, {50, 60, 70}, {}},
        LowerCase {"music above", {45, 25, 10}, {30, 60, 70}, {{0, 30}}},
        LowerCase {"MIC and effect above", {10, 61, 70}, {84, 60, 0}, {{1, 60}, {2, 0}}},
        LowerCase {"every one above", {84, 84, 70}, {1, 2, 3}, {{0, 1}, {1, 2}, {2, 3}}}));

} // namespace
