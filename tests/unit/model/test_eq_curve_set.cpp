// The curve models of every EQ channel: built from a block, updated band by band and filter by
// filter, and found by page and channel or by overlay curve number.
#include "model/EqCurveSet.h"
#include "model/ParamModel.h"
#include "model/ValueScales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// What a model shows: every slot's response and both sums, copied.
struct Snapshot
{
    // One copied response per slot: the band slots 0 to Count() − 1, then the filter slots. A slot
    // index here is the same index that UpdateBand takes for a band.
    std::vector<std::vector<double>> slots;
    std::vector<double> total;

    // The snapshot keeps its own copies of the values. A snapshot taken before an update can then
    // be compared element by element with one taken after it.
    explicit Snapshot(const EqCurveModel& m)
        : total(m.Total().begin(), m.Total().end())
    {
        // The loop covers the band slots and also the kFilterSlots filter slots. A filter change
        // that leaks into a band's slot, or the other way round, would then show up as a
        // difference.
        for (int32_t s = 0; s < m.Count() + EqCurveModel::kFilterSlots; ++s)
            slots.emplace_back(m.Response(s).begin(), m.Response(s).end());
    }
};

// The snapshots come in AllRows() order, so entry m belongs to AllRows()[m]. The update tests rely
// on this to tell which model was edited.
std::vector<Snapshot> SnapshotAll(const EqCurveSet& set)
{
    std::vector<Snapshot> all;
    for (const EqChannelRows& rows : EqCurveSet::AllRows())
        all.emplace_back(*set.Model(rows.page, rows.channel));
    return all;
}

int BandRow(int page, int channel, int band)
{
    // Each band takes kEqBandRows consecutive rows, starting with its mode row. Band 2, for
    // example, starts at firstBandMode + 2 · kEqBandRows.
    return EqCurveSet::Rows(page, channel)->firstBandMode + band * kEqBandRows;
}

// Makes band `band` of a channel a peak of `gainValue` (stored code) at 1000 Hz, Q 1.0.
void StorePeak(ParamBlock& block, int page, int channel, int band, uint16_t gainValue)
{
    // The four rows are written as mode, frequency, gain and Q at offsets 0 to 3 from the band's
    // first row. The values are stored codes, not Hz or dB.
    const int row = BandRow(page, channel, band);
    StoreParam(row, 1, block); // peaking
    StoreParam(row + 1, 204, block); // 1000.0 Hz
    StoreParam(row + 2, gainValue, block);
    StoreParam(row + 3, 16, block); // Q 1.00
}

double Peak(const EqCurveModel& m)
{
    // The highest point of the summed curve. With one boosted band on an otherwise flat channel,
    // this is that band's gain.
    return *std::max_element(m.Total().begin(), m.Total().end());
}

// The table frequency nearest to `hz`.
int PointNear(double hz)
{
    const EqFrequencyTable& table = EqFrequencyTable::Shared();
    // The distance is compared as a log ratio, so "nearest" is measured in octaves rather than in
    // Hz. Because the comparison is strict, a tie keeps the lower index.
    int best = 0;
    for (int i = 1; i < kEqPoints; ++i) {
        if (std::abs(std::log(table.FrequencyHz(i) / hz)) < std::abs(std::log(table.FrequencyHz(best) / hz)))
            best = i;
    }
    return best;
}

TEST(EqCurveSet, EveryChannelHasAComputedModelFromTheStart)
{
    // Constructing the set alone computes every model; no recalculation call is needed first.
    const EqCurveSet set(FactoryDefaultBlock());
    // Building the set also builds the shared frequency table that the responses are sampled on.
    EXPECT_TRUE(EqFrequencyTable::Shared().IsBuilt());
    int models = 0;
    for (int page = 0; page < kEqPageCount; ++page) {
        for (int c = 0; c < EqCurveSet::ChannelCount(page); ++c, ++models) {
            const EqCurveModel* m = set.Model(page, c);
            ASSERT_NE(m, nullptr);
            EXPECT_TRUE(m->IsAllocated()) << page << "/" << c;
            EXPECT_EQ(m->Count(), EqCurveSet::BandCount(page));
            EXPECT_EQ(m->Total().size(), static_cast<size_t>(kEqPoints));
            EXPECT_GE(m->HighPass(), 0);
            EXPECT_GE(m->LowPass(), 0);
        }
    }
    // Counting channel by channel across all pages must reach kModelCount exactly.
    EXPECT_EQ(models, EqCurveSet::kModelCount);
    EXPECT_EQ((std::vector<int> {11, 20, 5, 7, 7, 7, 7}),
        (std::vector<int> {EqCurveSet::BandCount(0), EqCurveSet::BandCount(1), EqCurveSet::BandCount(2),
            EqCurveSet::BandCount(3), EqCurveSet::BandCount(4), EqCurveSet::BandCount(5),
            EqCurveSet::BandCount(6)}));
}

TEST(EqCurveSet, ChannelRowsMatchTheEqGroupsAndTheirFilters)
{
    for (int page = 0; page < kEqPageCount; ++page) {
        const EqResetGroup& group = EqResetGroupAt(page);
        // Channel 0's bands start at the reset group's first band row. Channel 1's start at
        // secondBand0, which is negative on single-channel pages.
        EXPECT_EQ(EqCurveSet::Rows(page, 0)->firstBandMode, group.firstBand0) << page;
        EXPECT_EQ(EqCurveSet::BandCount(page), group.bands) << page;
        EXPECT_EQ(EqCurveSet::ChannelCount(page), group.secondBand0 >= 0 ? 2 : 1) << page;
        if (group.secondBand0 >= 0) {
            EXPECT_EQ(EqCurveSet::Rows(page, 1)->firstBandMode, group.secondBand0) << page;
        }
    }
    for (const EqChannelRows& rows : EqCurveSet::AllRows()) {
        const std::string hp = g_ParamDesc[static_cast<size_t>(rows.highPassRow)].name;
        const std::string lp = g_ParamDesc[static_cast<size_t>(rows.lowPassRow)].name;
        // The echo and reverb filters have only a FREQ row per side; there are no Type, Multiple
        // or Q rows to check.
        if (rows.effectFilters) {
            EXPECT_NE(hp.find("HPF_FREQ"), std::string::npos) << hp;
            EXPECT_NE(lp.find("LPF_FREQ"), std::string::npos) << lp;
            continue;
        }
        // Type, FREQ, Multiple, Q: the Q row three rows on names the same filter.
        const std::string hpQ = g_ParamDesc[static_cast<size_t>(rows.highPassRow + 3)].name;
        const std::string lpQ = g_ParamDesc[static_cast<size_t>(rows.lowPassRow + 3)].name;
        EXPECT_NE(hpQ.find("HPF_Q"), std::string::npos) << hpQ;
        EXPECT_NE(lpQ.find("LPF_Q"), std::string::npos) << lpQ;
        // The shared three-character prefix ties the high-pass and the low-pass of a row set to
        // the same channel.
        EXPECT_EQ(hpQ.substr(0, 3), lpQ.substr(0, 3)) << hpQ << " / " << lpQ;
    }
}

TEST(EqCurveSet, APlusSixDecibelBandPeaksInItsOwnModelOnly)
{
    ParamBlock block = FactoryDefaultBlock();
    // kGainZeroValue is the stored code for 0 dB, and one code step is 0.1 dB. So +60 gives +6.0
    // dB, +30 gives +3.0, and −45 gives −4.5.
    StorePeak(block, 1, 1, 4, kGainZeroValue + 60); // MIC B, band 5: +6.0 dB
    const EqCurveSet set(block);
    // A second set, built from the untouched block, serves as the reference for every channel that
    // was not edited.
    const EqCurveSet factory(FactoryDefaultBlock());

    const EqCurveModel& micB = *set.Model(1, 1);
    // The point nearest 1000 Hz is where the peak is centred. So the boost must appear there, not
    // merely somewhere on the curve.
    EXPECT_NEAR(micB.Total()[static_cast<size_t>(PointNear(1000.0))], 6.0, 0.05);
    EXPECT_NEAR(Peak(micB), 6.0, 0.05);
    // Largest() must agree with the maximum of Total().
    EXPECT_NEAR(micB.Largest(), Peak(micB), 1e-12);
    EXPECT_NEAR(Peak(*set.Model(1, 0)), 0.0, 1e-9); // MIC A stays flat
    // Every other channel is exactly as the factory block gives it.
    for (const EqChannelRows& rows : EqCurveSet::AllRows()) {
        if (rows.page == 1 && rows.channel == 1)
            continue;
        const auto a = set.Model(rows.page, rows.channel)->Total();
        const auto b = factory.Model(rows.page, rows.channel)->Total();
        // The comparison is exact equality, not nearness, because these models are computed from
        // identical rows.
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << rows.page << "/" << rows.channel;
    }
}

TEST(EqCurveSet, UpdateBandRecomputesOnlyThatSlotOfThatModel)
{
    ParamBlock block = FactoryDefaultBlock();
    EqCurveSet set(block);
    // The snapshot is taken before the block is edited. Storing into the block must not change any
    // model on its own; only UpdateBand does.
    const std::vector<Snapshot> before = SnapshotAll(set);

    StorePeak(block, 3, 1, 2, kGainZeroValue - 45); // main R, band 3: −4.5 dB
    // Main L is edited as well, to prove that UpdateBand for channel 1 reads only channel 1's
    // rows.
    StorePeak(block, 3, 0, 2, kGainZeroValue + 30); // main L too, but only R is updated
    EXPECT_TRUE(set.UpdateBand(3, 1, 2, block));

    const std::vector<Snapshot> after = SnapshotAll(set);
    for (size_t m = 0; m < before.size(); ++m) {
        const EqChannelRows& rows = EqCurveSet::AllRows()[m];
        const bool edited = rows.page == 3 && rows.channel == 1;
        for (size_t s = 0; s < before[m].slots.size(); ++s)
            EXPECT_EQ(before[m].slots[s] == after[m].slots[s], !(edited && s == 2)) << m << ":" << s;
        // The sum changes in the edited model only.
        EXPECT_EQ(before[m].total == after[m].total, !edited) << m;
    }
    // Updating a band also selects it.
    EXPECT_EQ(set.Model(3, 1)->Selected(), 2);
    // With a −4.5 dB cut as the only non-flat band, the curve's lowest point is the cut.
    EXPECT_NEAR(
        *std::min_element(set.Model(3, 1)->Total().begin(), set.Model(3, 1)->Total().end()), -4.5, 0.05);
}

TEST(EqCurveSet, UpdateBandOfBothChannelsReadsEachChannelsOwnParameters)
{
    ParamBlock block = FactoryDefaultBlock();
    EqCurveSet set(block);
    StorePeak(block, 0, 0, 10, kGainZeroValue + 30); // music L: +3 dB
    StorePeak(block, 0, 1, 10, kGainZeroValue + 90); // music R: +9 dB
    // kEqBothChannels updates both models, each computed from that channel's own band rows: +3 dB
    // on the left, +9 dB on the right.
    EXPECT_TRUE(set.UpdateBand(0, kEqBothChannels, 10, block));
    EXPECT_NEAR(Peak(*set.Model(0, 0)), 3.0, 0.05);
    EXPECT_NEAR(Peak(*set.Model(0, 1)), 9.0, 0.05);
    // Single-channel pages take "both" as their one channel.
    StorePeak(block, 4, 0, 0, kGainZeroValue + 20);
    // Page 4 has one channel, so "both" updates just channel 0. +20 codes is 2.0 dB.
    EXPECT_TRUE(set.UpdateBand(4, kEqBothChannels, 0, block));
    EXPECT_NEAR(set.Model(4, 0)->Total()[static_cast<size_t>(PointNear(1000.0))], 2.0, 0.05);
}

TEST(EqCurveSet, UpdateBandRefusesWhatDoesNotExistAndReportsNothingToRedrawForFlatToFlat)
{
    const ParamBlock block = FactoryDefaultBlock();
    EqCurveSet set(block);
    const std::vector<Snapshot> before = SnapshotAll(set);
    // Out-of-range pages, channels and bands all return false and touch nothing.
    EXPECT_FALSE(set.UpdateBand(-1, 0, 0, block));
    EXPECT_FALSE(set.UpdateBand(7, 0, 0, block));
    EXPECT_FALSE(set.UpdateBand(4, 1, 0, block)); // center has one channel
    EXPECT_FALSE(set.UpdateBand(2, 0, 5, block)); // effect has five bands
    EXPECT_FALSE(set.UpdateBand(1, 0, -1, block));
    EXPECT_FALSE(set.UpdateBand(1, 3, 0, block));
    // Page 1 has 20 bands, so 19 is a valid band. It returns false only because its response does
    // not change.
    EXPECT_FALSE(set.UpdateBand(1, 0, 19, block)); // a 0 dB band that stays at 0 dB
    // None of the refused calls may have changed any model's sum.
    const std::vector<Snapshot> after = SnapshotAll(set);
    for (size_t m = 0; m < before.size(); ++m)
        EXPECT_EQ(before[m].total, after[m].total) << m;
}

TEST(EqCurveSet, UpdateFilterChangesBothChannelsOfThePage)
{
    ParamBlock block = FactoryDefaultBlock();
    EqCurveSet set(block);
    // After each HPF Type row come its FREQ and Multiple rows, at +1 and +2.
    for (const int typeRow : {epi_MainL_HPF_Type, epi_MainR_HPF_Type}) {
        StoreParam(typeRow, 3, block); // user 12 dB
        StoreParam(typeRow + 1, 60, block); // 61.3 Hz
        StoreParam(typeRow + 2, 0, block); // x1
    }
    // One call for the page updates the high-pass of both main channels.
    EXPECT_TRUE(set.UpdateFilter(3, EqFilterSide::HighPass, block));
    for (const int c : {0, 1}) {
        const EqCurveModel& m = *set.Model(3, c);
        const EqBand& hp = m.Slots()[static_cast<size_t>(m.HighPass())];
        EXPECT_DOUBLE_EQ(hp.frequency, 61.3);
        EXPECT_EQ(hp.type, EqPassUserQ);
        // The user 12 dB type is carried in the filter slot as a gain of −12.
        EXPECT_DOUBLE_EQ(hp.gain, -12.0);
        // At 20 Hz, well below the 61.3 Hz corner, the curve must be cut by more than 10 dB.
        EXPECT_LT(m.Total()[static_cast<size_t>(PointNear(20.0))], -10.0);
        // As with bands, the updated filter becomes the selection.
        EXPECT_EQ(m.Selected(), m.HighPass());
    }
    // Page 9 does not exist, so nothing is updated.
    EXPECT_FALSE(set.UpdateFilter(9, EqFilterSide::LowPass, block));
}

TEST(EqCurveSet, EchoAndReverbFiltersAreSecondOrderFromTheirOwnRows)
{
    ParamBlock block = FactoryDefaultBlock();
    // The echo and reverb filter frequencies come from their own FREQ codes through
    // EchoReverbHighPassHz and EchoReverbLowPassHz.
    StoreParam(epi_EchoHPF_FREQ, 100, block);
    StoreParam(epi_EchoLPF_FREQ, 30, block);
    // Code 0 switches the filter off; its slot frequency is then 0.0.
    StoreParam(epi_ReverbHPF_FREQ, 0, block); // off
    const EqCurveSet set(block);
    // Page 2 holds the echo as channel 0 and the reverb as channel 1.
    const EqCurveModel& echo = *set.Model(2, 0);
    const EqBand& hp = echo.Slots()[static_cast<size_t>(echo.HighPass())];
    const EqBand& lp = echo.Slots()[static_cast<size_t>(echo.LowPass())];
    // The type is a fixed Q 0.707 second-order filter with gain −12, whatever the other rows hold.
    EXPECT_EQ(hp.type, EqPassQ0707);
    EXPECT_DOUBLE_EQ(hp.gain, -12.0);
    EXPECT_DOUBLE_EQ(hp.frequency, EchoReverbHighPassHz(100));
    EXPECT_EQ(lp.type, EqPassQ0707);
    EXPECT_DOUBLE_EQ(lp.frequency, EchoReverbLowPassHz(30));
    const EqCurveModel& reverb = *set.Model(2, 1);
    EXPECT_DOUBLE_EQ(reverb.Slots()[static_cast<size_t>(reverb.HighPass())].frequency, 0.0);
    // An HPF that is off contributes nothing.
    EXPECT_DOUBLE_EQ(reverb.Response(reverb.HighPass())[0], 0.0);
}

TEST(EqCurveSet, RecalcAllFollowsANewBlock)
{
    ParamBlock block = FactoryDefaultBlock();
    EqCurveSet set(block);
    StorePeak(block, 6, 1, 6, kGainZeroValue + 120); // SUR R, last band: +12 dB
    // RecalcAll recomputes every model from the given block.
    set.RecalcAll(block);
    EXPECT_NEAR(Peak(*set.Model(6, 1)), 12.0, 0.05);
    // Recalculating from the factory block must give exactly what a freshly built set gives, so no
    // earlier state is carried over.
    set.RecalcAll(FactoryDefaultBlock());
    const EqCurveSet factory(FactoryDefaultBlock());
    const auto a = set.Model(6, 1)->Total();
    const auto b = factory.Model(6, 1)->Total();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
}

TEST(EqCurveSet, CurveNumbersFindTheOutputModels)
{
    EqCurveSet set(FactoryDefaultBlock());
    const struct
    {
        int number;
        int page;
        int channel;
    } outputs[] = {{30, 3, 0}, {31, 3, 1}, {40, 4, 0}, {50, 5, 0}, {60, 6, 0}, {61, 6, 1}};
    for (const auto& o : outputs) {
        // A curve number is 10 · page + channel.
        EXPECT_EQ(set.ModelByCurveNumber(o.number), set.Model(o.page, o.channel)) << o.number;
        EXPECT_EQ(EqCurveSet::CurveNumber(o.page, o.channel), o.number);
    }
    // kOverlayCurveNumbers lists the output curves in the same order as the outputs table above.
    for (size_t i = 0; i < EqCurveSet::kOverlayCurveNumbers.size(); ++i)
        EXPECT_EQ(EqCurveSet::kOverlayCurveNumbers[i], outputs[i].number);
    EXPECT_EQ(set.ModelByCurveNumber(0), set.Model(0, 0)); // music L: 10 × 0 + 0
    EXPECT_EQ(set.ModelByCurveNumber(21), set.Model(2, 1));
    // These numbers name no model. 32, 42 and 62 have channel 2, which is used for L&R. 41 and 51
    // are a second channel on a one-channel page, 70 and 1000 are pages past 6, and the negatives
    // are below the range.
    for (const int none : {-1, -10, 32, 41, 42, 51, 62, 70, 1000})
        EXPECT_EQ(set.ModelByCurveNumber(none), nullptr) << none;
    EXPECT_EQ(set.Model(4, 1), nullptr);
    EXPECT_EQ(set.Model(-1, 0), nullptr);
    // Every model is a different object.
    std::vector<const EqCurveModel*> seen;
    for (const EqChannelRows& rows : EqCurveSet::AllRows())
        seen.push_back(set.Model(rows.page, rows.channel));
    std::sort(seen.begin(), seen.end());
    // After sorting, adjacent_find finds any pointer that occurs twice.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(EqCurveSet, TheCurrentChannelsCurvesAreThoseTheOverlayLeavesOut)
{
    // The first argument is the selected curve number and the second is the curve being asked
    // about.
    EXPECT_TRUE(EqCurveSet::IsCurrentChannelCurve(31, 31));
    EXPECT_FALSE(EqCurveSet::IsCurrentChannelCurve(31, 30));
    // L&R selected: both curves of the page are the current channel's.
    EXPECT_TRUE(EqCurveSet::IsCurrentChannelCurve(32, 30));
    EXPECT_TRUE(EqCurveSet::IsCurrentChannelCurve(32, 31));
    EXPECT_FALSE(EqCurveSet::IsCurrentChannelCurve(32, 32));
    EXPECT_FALSE(EqCurveSet::IsCurrentChannelCurve(32, 40));
    // The L&R rule holds on page 6 too: 62 covers 60.
    EXPECT_TRUE(EqCurveSet::IsCurrentChannelCurve(62, 60));
    EXPECT_FALSE(EqCurveSet::IsCurrentChannelCurve(40, 50));
}

} // namespace
