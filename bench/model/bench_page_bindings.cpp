// The Qt-free part of a full page refresh: every bound control's position, enabled state and value
// text read from a block through the binding table, for all seven pages and the volume bar (the
// whole refresh has 10 ms); and the edit path's cost for one slider step and one EQ drag step.
#include "model/Log.h"
#include "model/PageBindings.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A block whose texts take the longer paths: filters at x100 above 123, flags set, pitch off-centre.
ParamBlock BusyBlock()
{
    ParamBlock block = FactoryDefaultBlock();
    for (const Binding& b : AllBindings()) {
        if (b.rule == BindingRule::FilterMultiplier) {
            StoreParam(b.first, 2, block);
            if (b.second != kNoParam)
                StoreParam(b.second, 2, block);
        }
        if (b.rule == BindingRule::MixLevel)
            StoreParam(b.first, 0x8000 | 150, block);
    }
    StoreParam(epi_MusicL_HPF_FREQ, 130, block);
    StoreParam(epi_Music_Pitch_Level, 118, block);
    return block;
}

// What a full refresh reads: position and enabled state of every control, the text where it has one.
void ReadEveryControl(benchmark::State& state, const ParamBlock& block)
{
    size_t texts = 0;
    for (auto _ : state) {
        size_t length = 0;
        for (int page = kNoPage; page < kPageCount; ++page) {
            const int selection = PageSelection(page, block, 0);
            for (const Binding& b : BindingsOfPage(page)) {
                benchmark::DoNotOptimize(ControlPosition(b, block, selection));
                benchmark::DoNotOptimize(ControlEnabled(b, block, selection));
                if (b.textId != 0)
                    length += BindingText(b, block, selection, PitchTextContext::FullRefresh).size();
            }
        }
        benchmark::DoNotOptimize(length);
    }
    for (const Binding& b : AllBindings())
        texts += b.textId != 0 ? 1 : 0;
    state.counters["controls"] = static_cast<double>(AllBindings().size());
    state.counters["texts"] = static_cast<double>(texts);
}

void BM_RefreshEveryControl_FactoryBlock(benchmark::State& state)
{
    ReadEveryControl(state, FactoryDefaultBlock());
}
BENCHMARK(BM_RefreshEveryControl_FactoryBlock)->Unit(benchmark::kMicrosecond);

void BM_RefreshEveryControl_BusyBlock(benchmark::State& state)
{
    ReadEveryControl(state, BusyBlock());
}
BENCHMARK(BM_RefreshEveryControl_BusyBlock)->Unit(benchmark::kMicrosecond);

void BM_FindEveryBinding(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Binding& b : AllBindings())
            benchmark::DoNotOptimize(FindBinding(b.id));
    }
}
BENCHMARK(BM_FindEveryBinding);

// One step of a slider drag and one of a band-thumb drag (L&R: two channels), through the editor
// into a model without a link, each producing its ChangeSet.
void BM_EditSliderStep(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    ParamModel model;
    ParamEditor editor(model);
    int position = 0;
    for (auto _ : state) {
        position = (position + 1) % 143;
        benchmark::DoNotOptimize(editor.SetControl(2425, position));
    }
    vlxlog::SetSink({});
}
BENCHMARK(BM_EditSliderStep);

void BM_EditBandThumbStep(benchmark::State& state)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    ParamModel model;
    ParamEditor editor(model);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 300;
        benchmark::DoNotOptimize(
            editor.WriteBand(0, 4, {{BandField::Frequency, 30 + step}, {BandField::Gain, 30 + step}}));
    }
    vlxlog::SetSink({});
}
BENCHMARK(BM_EditBandThumbStep);

} // namespace

BENCHMARK_MAIN();
