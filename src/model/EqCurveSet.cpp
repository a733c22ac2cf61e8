/*
 * Maps each of the twelve EQ channels to its rows in a parameter block and keeps one EqCurveModel
 * per channel, in kChannels order. Pages reach that order through kFirstIndex and kChannelCount,
 * which a compile-time check ties to each row's page, channel and band count. Rebuild converts a
 * channel's bands and both filters from the block and pushes them into its model; UpdateBand and
 * UpdateFilter do the same for one band or one filter side. The constructor builds the frequency
 * table before the first RecalcAll, since models compute no curves on an unbuilt table.
 */
#include "model/EqCurveSet.h"

#include "model/ValueScales.h"

#include <utility>

namespace {

// clang-format off
constexpr std::array<EqChannelRows, EqCurveSet::kModelCount> kChannels = {{
    {0, 0, 11, epi_MusicEQInfo0mode,  epi_MusicL_HPF_Type, epi_MusicL_LPF_Type, false},
    {0, 1, 11, epi_MusicREQInfo0mode, epi_MusicR_HPF_Type, epi_MusicR_LPF_Type, false},
    {1, 0, 20, epi_MicEQInfo0mode,    epi_MicHPF_Type,     epi_MicLPF_Type,     false},
    {1, 1, 20, epi_Mic2EQInfo0mode,   epi_Mic2HPF_Type,    epi_Mic2LPF_Type,    false},
    {2, 0, 5,  epi_EchoEQInfo0mode,   epi_EchoHPF_FREQ,    epi_EchoLPF_FREQ,    true},
    {2, 1, 5,  epi_Rev_EQ0mode,       epi_ReverbHPF_FREQ,  epi_ReverbLPF_FREQ,  true},
    {3, 0, 7,  epi_MainEQInfo0mode,   epi_MainL_HPF_Type,  epi_MainL_LPF_Type,  false},
    {3, 1, 7,  epi_MainREQInfo0mode,  epi_MainR_HPF_Type,  epi_MainR_LPF_Type,  false},
    {4, 0, 7,  epi_SCCENEQInfo0mode,  epi_CenHPF,          epi_CenLPF,          false},
    {5, 0, 7,  epi_SubEQInfo0mode,    epi_SubHPF,          epi_SubLPF,          false},
    {6, 0, 7,  epi_SCSUREQInfo0mode,  epi_SurL_HPF_Type,   epi_SurL_LPF_TYPE,   false},
    {6, 1, 7,  epi_SurR_EQ_INFO0mode, epi_SurR_HPF_Type,   epi_SurR_LPF_TYPE,   false},
}};
// clang-format on

// Index of each page's first channel in kChannels, and the page's channel count.
constexpr std::array<int, kEqPageCount> kFirstIndex = {0, 2, 4, 6, 8, 9, 10};
// Page p owns kChannelCount[p] entries from kChannels[kFirstIndex[p]] on; page 6, for example,
// owns indices 10 and 11.
constexpr std::array<int, kEqPageCount> kChannelCount = {2, 2, 2, 2, 1, 1, 2};

// Compilation fails if a row sits under the wrong page or channel, has more than kMaxBands bands
// (which would overrun Rebuild's fixed array), or if the pages do not end exactly at kModelCount.
constexpr bool TableIsConsistent()
{
    for (int page = 0; page < kEqPageCount; ++page) {
        for (int c = 0; c < kChannelCount[page]; ++c) {
            const EqChannelRows& rows = kChannels[static_cast<size_t>(kFirstIndex[page] + c)];
            if (rows.page != page || rows.channel != c || rows.bands > EqCurveSet::kMaxBands)
                return false;
        }
    }
    return kFirstIndex[kEqPageCount - 1] + kChannelCount[kEqPageCount - 1] == EqCurveSet::kModelCount;
}
static_assert(TableIsConsistent());

template<size_t... I>
std::array<EqCurveModel, sizeof...(I)> MakeModels(EqFrequencyTable& table, std::index_sequence<I...>)
{
    return {((void)I, EqCurveModel(table))...};
}

FilterCurve FilterOf(const EqChannelRows& rows, EqFilterSide side, const ParamBlock& block)
{
    // Effect channels read one frequency row per filter through the echo/reverb converters; the
    // others read full filter rows, with the bool telling the high side.
    if (side == EqFilterSide::HighPass)
        return rows.effectFilters ? EchoReverbHighPass(block, rows.highPassRow)
                                  : FilterToCurve(block, rows.highPassRow, true);
    return rows.effectFilters ? EchoReverbLowPass(block, rows.lowPassRow)
                              : FilterToCurve(block, rows.lowPassRow, false);
}

EqBand BandOf(const EqChannelRows& rows, int band, const ParamBlock& block)
{
    // Band b's rows start b·kEqBandRows after band 0's mode row.
    return BandToEq(block, rows.firstBandMode + band * kEqBandRows);
}

} // namespace

EqCurveSet::EqCurveSet(const ParamBlock& block, double startFrequency, EqFrequencyTable& table)
    : m_models(MakeModels(table, std::make_index_sequence<kModelCount>()))
{
    // Build must come first: on an unbuilt table ComputeSlot writes zeros and Sum leaves the
    // totals alone.
    table.Build(startFrequency);
    RecalcAll(block);
}

void EqCurveSet::RecalcAll(const ParamBlock& block)
{
    for (int i = 0; i < kModelCount; ++i)
        Rebuild(i, block);
}

void EqCurveSet::Rebuild(int index, const ParamBlock& block)
{
    const EqChannelRows& rows = kChannels[static_cast<size_t>(index)];
    EqCurveModel& model = m_models[static_cast<size_t>(index)];
    // The static_assert keeps every row's band count within kMaxBands; only the first rows.bands
    // entries are passed on.
    std::array<EqBand, kMaxBands> bands;
    for (int b = 0; b < rows.bands; ++b)
        bands[static_cast<size_t>(b)] = BandOf(rows, b, block);
    const std::span<const EqBand> used(bands.data(), static_cast<size_t>(rows.bands));
    // A model that could not be allocated before gets another chance; it stays empty (flat) if
    // this attempt fails too.
    if (!model.SetAllBands(rows.bands, used) && !model.InitBands(rows.bands, used))
        return;
    // Filters are set only on an allocated model. Because the low-pass is set last, a model ends
    // with its low-pass selected when that frequency is in range, and otherwise with no selection.
    SetFilter(index, EqFilterSide::HighPass, block);
    SetFilter(index, EqFilterSide::LowPass, block);
}

bool EqCurveSet::SetFilter(int index, EqFilterSide side, const ParamBlock& block)
{
    // Both setters return false only for an unallocated model.
    const FilterCurve curve = FilterOf(kChannels[static_cast<size_t>(index)], side, block);
    EqCurveModel& model = m_models[static_cast<size_t>(index)];
    if (side == EqFilterSide::HighPass)
        return model.SetHighPass(curve.designType, curve.frequency, curve.slope, curve.q);
    return model.SetLowPass(curve.designType, curve.frequency, curve.slope, curve.q);
}

bool EqCurveSet::UpdateBand(int page, int channel, int band, const ParamBlock& block)
{
    // BandCount reads the page's first channel; in kChannels both channels of a page have the same
    // count, so the check covers either one.
    if (band < 0 || band >= BandCount(page))
        return false;
    // kEqBothChannels walks channels 0 to ChannelCount − 1; any other value names a single
    // channel.
    const int first = channel == kEqBothChannels ? 0 : channel;
    const int last = channel == kEqBothChannels ? ChannelCount(page) - 1 : channel;
    bool changed = false;
    for (int c = first; c <= last; ++c) {
        const int index = IndexOf(page, c);
        // A page or channel that does not exist makes IndexOf return −1, which stops the loop with
        // what earlier channels reported.
        if (index < 0)
            return changed;
        const EqBand converted = BandOf(kChannels[static_cast<size_t>(index)], band, block);
        // SetBand comes before the ||, so every channel is updated even after one has already
        // changed.
        changed = m_models[static_cast<size_t>(index)].SetBand(band, converted) || changed;
    }
    return changed;
}

bool EqCurveSet::UpdateFilter(int page, EqFilterSide side, const ParamBlock& block)
{
    bool changed = false;
    // A page that does not exist has zero channels, so the loop never runs and the result is
    // false.
    for (int c = 0; c < ChannelCount(page); ++c)
        changed = SetFilter(IndexOf(page, c), side, block) || changed;
    return changed;
}

int EqCurveSet::IndexOf(int page, int channel)
{
    if (page < 0 || page >= kEqPageCount || channel < 0
        || channel >= kChannelCount[static_cast<size_t>(page)])
        return -1;
    // Page 6, channel 1 gives 10 + 1 = 11.
    return kFirstIndex[static_cast<size_t>(page)] + channel;
}

EqCurveModel* EqCurveSet::Model(int page, int channel)
{
    const int index = IndexOf(page, channel);
    return index < 0 ? nullptr : &m_models[static_cast<size_t>(index)];
}

const EqCurveModel* EqCurveSet::Model(int page, int channel) const
{
    const int index = IndexOf(page, channel);
    return index < 0 ? nullptr : &m_models[static_cast<size_t>(index)];
}

EqCurveModel* EqCurveSet::ModelByCurveNumber(int curveNumber)
{
    // Curve 61 splits into page 6, channel 1; 45 gives page 4, channel 5, which is null because
    // page 4 has one channel.
    return curveNumber < 0 ? nullptr : Model(curveNumber / 10, curveNumber % 10);
}

const EqCurveModel* EqCurveSet::ModelByCurveNumber(int curveNumber) const
{
    return curveNumber < 0 ? nullptr : Model(curveNumber / 10, curveNumber % 10);
}

int EqCurveSet::ChannelCount(int page)
{
    // Pages outside the range report 0 channels, and UpdateFilter relies on that.
    return page >= 0 && page < kEqPageCount ? kChannelCount[static_cast<size_t>(page)] : 0;
}

int EqCurveSet::BandCount(int page)
{
    return page >= 0 && page < kEqPageCount
        ? kChannels[static_cast<size_t>(kFirstIndex[static_cast<size_t>(page)])].bands
        : 0;
}

const EqChannelRows* EqCurveSet::Rows(int page, int channel)
{
    const int index = IndexOf(page, channel);
    return index < 0 ? nullptr : &kChannels[static_cast<size_t>(index)];
}

// The whole table, in the same order as m_models.
std::span<const EqChannelRows, EqCurveSet::kModelCount> EqCurveSet::AllRows()
{
    return kChannels;
}
