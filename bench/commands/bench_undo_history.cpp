// How much memory a full undo history holds: 1000 steps of one kind, pushed through the real edit
// path into the real history (no window, no box). "heap_bytes" is what glibc's allocator holds more
// after the steps than before (mallinfo2), "counted_bytes" the history's own count (HeapBytes);
// both per history and per step.
//
//   ninja -C build bench_undo_history && build/bench/commands/bench_undo_history
#include "model/Log.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "ui/commands/UndoHistory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>

namespace {

constexpr int kMusicPage = 0;

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

// L&R on the music page, Manual, Sing.
void Prepare(ParamModel& model)
{
    ParamBlock block = FactoryDefaultBlock();
    StoreParam(epi_Music_LinkAdjust, 2, block);
    StoreParam(epi_SysMusicLimterVolume, 84, block);
    for (int row : kWorkModeRows)
        StoreParam(row, 0, block);
    model.ImportScenes(block, &block, true);
}

void FullHistory(benchmark::State& state, const std::function<void(ParamEditor&, UndoHistory&, int)>& step)
{
    vlxlog::SetSink([](const vlxlog::Record&) {});
    for (auto _ : state) {
        ParamModel model;
        Prepare(model);
        ParamEditor editor(model);
        UndoHistory history(editor, model);
        const size_t before = HeapInUse();
        for (int i = 0; i < UndoHistory::kStepLimit; ++i)
            step(editor, history, i);
        const size_t after = HeapInUse();
        state.counters["steps"] = history.Count();
        state.counters["heap_bytes"] = static_cast<double>(after - before);
        state.counters["counted_bytes"] = static_cast<double>(history.HeapBytes());
        state.counters["heap_bytes_per_step"] = static_cast<double>(after - before) / history.Count();
    }
    vlxlog::SetSink({});
}

// A drag of one band on L&R: 50 moves of frequency and gain, one step.
void BandDrags(benchmark::State& state)
{
    FullHistory(state, [](ParamEditor& editor, UndoHistory& history, int i) {
        history.BeginGesture();
        for (int move = 0; move < 50; ++move)
            editor.WriteBand(kMusicPage, i % 7,
                {{BandField::Frequency, 100 + move + i % 3}, {BandField::Gain, 200 + move}});
        history.EndGesture();
    });
}
BENCHMARK(BandDrags)->Iterations(1)->Unit(benchmark::kMillisecond);

// A slider drag on L&R (two rows), 100 moves, one step.
void SliderDrags(benchmark::State& state)
{
    FullHistory(state, [](ParamEditor& editor, UndoHistory& history, int i) {
        history.BeginGesture(2120);
        for (int move = 1; move <= 100; ++move)
            editor.SetControl(2120, (move + i) % 120 + 1);
        history.EndGesture(2120);
    });
}
BENCHMARK(SliderDrags)->Iterations(1)->Unit(benchmark::kMillisecond);

// Sing → Disco → Sing …: every step keeps both scene images for its undo.
void SceneSwitches(benchmark::State& state)
{
    FullHistory(state, [](ParamEditor& editor, UndoHistory&, int i) { editor.SelectScene(i % 2 == 0); });
}
BENCHMARK(SceneSwitches)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
