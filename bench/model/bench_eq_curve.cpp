// Speed of the EQ response model: a band edit on a 20-band channel, RecalcAll over the channel
// models of a parameter block (model by model, and through the curve set as the program does it),
// and one slot's response against the same response evaluated with complex arithmetic and per-point
// cos/sin.
#include "model/EqCurveModel.h"
#include "model/EqCurveSet.h"
#include "model/ParamBlock.h"
#include "model/ValueScales.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <span>
#include <vector>

namespace {

// Every EQ channel (twelve), built one by one as separate models.
std::vector<EqCurveModel> BuildModels(const ParamBlock& block)
{
    const auto channels = EqCurveSet::AllRows();
    std::vector<EqCurveModel> models(channels.size());
    for (size_t c = 0; c < channels.size(); ++c) {
        const EqChannelRows& ch = channels[c];
        std::vector<EqBand> bands;
        for (int b = 0; b < ch.bands; ++b)
            bands.push_back(BandToEq(block, ch.firstBandMode + b * kEqBandRows));
        models[c].InitBands(ch.bands, bands);
        const FilterCurve hp = ch.effectFilters ? EchoReverbHighPass(block, ch.highPassRow)
                                                : FilterToCurve(block, ch.highPassRow, true);
        const FilterCurve lp = ch.effectFilters ? EchoReverbLowPass(block, ch.lowPassRow)
                                                : FilterToCurve(block, ch.lowPassRow, false);
        models[c].SetHighPass(hp.designType, hp.frequency, hp.slope, hp.q);
        models[c].SetLowPass(lp.designType, lp.frequency, lp.slope, lp.q);
    }
    return models;
}

// The factory block with every band of every run given a gain between −9 and +9 dB, so that
// every band slot is computed (in the factory block they all sit at 0 dB).
ParamBlock BlockWithAudibleBands()
{
    ParamBlock block = FactoryDefaultBlock();
    int n = 0;
    for (const EqChannelRows& ch : EqCurveSet::AllRows()) {
        for (int b = 0; b < ch.bands; ++b, ++n) {
            const int mode = ch.firstBandMode + b * kEqBandRows;
            StoreParam(mode, static_cast<uint16_t>(1 + n % 3), block); // peaking, low and high shelves
            StoreParam(mode + 2, static_cast<uint16_t>(kGainZeroValue - 90 + (n * 37) % 181), block);
        }
    }
    return block;
}

void RecalcAllChannels(benchmark::State& state, const ParamBlock& block)
{
    std::vector<EqCurveModel> models = BuildModels(block);
    for (auto _ : state) {
        for (EqCurveModel& m : models)
            m.RecalcAll(10.0);
        benchmark::DoNotOptimize(models.front().Total().data());
        benchmark::ClobberMemory();
    }
    int slots = 0;
    for (const EqCurveModel& m : models) {
        for (int32_t s = 0; s < m.Count() + EqCurveModel::kFilterSlots; ++s) {
            const auto r = m.Response(s);
            slots += std::any_of(r.begin(), r.end(), [](double v) { return v != 0.0; }) ? 1 : 0;
        }
    }
    state.counters["computed_slots"] = slots;
}

void BM_RecalcAll_12Channels_FactoryBlock(benchmark::State& state)
{
    RecalcAllChannels(state, FactoryDefaultBlock());
}
BENCHMARK(BM_RecalcAll_12Channels_FactoryBlock);

void BM_RecalcAll_12Channels_AllBandsAudible(benchmark::State& state)
{
    RecalcAllChannels(state, BlockWithAudibleBands());
}
BENCHMARK(BM_RecalcAll_12Channels_AllBandsAudible);

// What the program does after a read of the whole block, a scene switch or a recall: the curve set
// converts every band and filter from the block and recomputes all twelve models.
void BM_EqCurveSet_RecalcAll_AllBandsAudible(benchmark::State& state)
{
    const ParamBlock block = BlockWithAudibleBands();
    EqCurveSet set(block);
    for (auto _ : state) {
        set.RecalcAll(block);
        benchmark::DoNotOptimize(set.Model(1, 0)->Total().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EqCurveSet_RecalcAll_AllBandsAudible);

void BM_SetBand_20Bands(benchmark::State& state)
{
    EqFrequencyTable::Shared().Build(10.0);
    std::vector<EqCurveModel> models = BuildModels(BlockWithAudibleBands());
    EqCurveModel& mic = models[2]; // MIC A: 20 bands, HPF and LPF
    EqBand band = mic.Slots()[7];
    int i = 0;
    for (auto _ : state) {
        band.gain = (i & 1) != 0 ? 4.5 : -3.0; // never flat: every edit computes its slot
        benchmark::DoNotOptimize(mic.SetBand(i % 20, band));
        ++i;
    }
}
BENCHMARK(BM_SetBand_20Bands);

// ---------------------------------------------------------------------------------------------
// One slot: the model's evaluation against the straightforward one.

bool IsPassType(int32_t type)
{
    return type == EqPassQ0707 || type == EqPassQ0577 || type == EqPassQ0859 || type == EqPassUserQ;
}

// N and D as complex numbers from cos and sin of −w and −2w at every point, 20·log10(|N|/|D|).
void ReferenceResponse(
    const EqBand& s, std::span<const double, kEqPoints> omega, std::span<double, kEqPoints> out)
{
    if (std::abs(s.gain) < 0.001) {
        std::fill(out.begin(), out.end(), 0.0);
        return;
    }
    const double factor = IsPassType(s.type) ? s.gain / -12.0 : 1.0;
    for (size_t i = 0; i < kEqPoints; ++i) {
        const double w = omega[i];
        const std::complex<double> n(s.b0 + s.b1 * std::cos(-w) + s.b2 * std::cos(-2 * w),
            s.b1 * std::sin(-w) + s.b2 * std::sin(-2 * w));
        const std::complex<double> d(s.a0 + s.a1 * std::cos(-w) + s.a2 * std::cos(-2 * w),
            s.a1 * std::sin(-w) + s.a2 * std::sin(-2 * w));
        out[i] = 20.0 * std::log10(std::abs(n) / std::abs(d)) * factor;
    }
}

EqBand Slot(int32_t kind, int32_t type, double frequency, double gain, double q, double shelfQ)
{
    EqBand band;
    band.kind = kind;
    band.type = type;
    band.frequency = frequency;
    band.gain = gain;
    band.q = q;
    band.shelfQ = shelfQ;
    return band;
}

// Argument 0: a peak, 1: a low shelf, 2: a −24 dB high-pass with its own Q, 3: a −12 dB low-pass.
const std::array<EqBand, 4> kSlotCases
    = {Slot(1, EqPeaking, 1000.0, 6.0, 2.0, 1.0), Slot(2, EqShelving, 120.0, -8.0, 1.0, 0.9),
        Slot(1, EqPassUserQ, 80.0, -24.0, 0.7, 1.0), Slot(2, EqPassQ0707, 12000.0, -12.0, 1.0, 1.0)};

void BM_OneSlot_Model(benchmark::State& state)
{
    EqFrequencyTable& table = EqFrequencyTable::Shared();
    table.Build(10.0);
    EqBand band = kSlotCases[static_cast<size_t>(state.range(0))];
    std::array<double, kEqPoints> out {};
    for (auto _ : state) {
        eq::ComputeCoefficients(band);
        eq::ComputeResponse(band, table, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // How far the two evaluations are apart, for the record.
    std::array<double, kEqPoints> ref {};
    ReferenceResponse(band, table.Omega(), ref);
    double worst = 0.0;
    for (size_t i = 0; i < kEqPoints; ++i)
        worst = std::max(worst, std::abs(out[i] - ref[i]));
    state.counters["max_diff_dB"] = worst;
}
BENCHMARK(BM_OneSlot_Model)->DenseRange(0, 3);

void BM_OneSlot_Reference(benchmark::State& state)
{
    EqFrequencyTable& table = EqFrequencyTable::Shared();
    table.Build(10.0);
    EqBand band = kSlotCases[static_cast<size_t>(state.range(0))];
    std::array<double, kEqPoints> out {};
    for (auto _ : state) {
        eq::ComputeCoefficients(band);
        ReferenceResponse(band, table.Omega(), out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OneSlot_Reference)->DenseRange(0, 3);

} // namespace

BENCHMARK_MAIN();
