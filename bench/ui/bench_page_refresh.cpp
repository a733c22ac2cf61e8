// The channel pages of the real main window, offscreen: the full refresh (UPDATE_ALL) of every
// bound control, the volume bar and the work mode, from blocks in which every bound value differs
// from the factory value and from the block before it (so every slider, button, list and text
// really changes), and one user step of a page slider (edit path, the controls that show the row,
// the EQ part's notice). The pages are built when first shown: the full refresh is measured with
// only the page the window opens on built (/0, as after the start) and with all seven built (/1).
// The budget of the full refresh is 10 ms either way.
//
//   build/bench/ui/bench_page_refresh --benchmark_repetitions=9 --benchmark_report_aggregates_only=true

#include "WindowRig.h"

#include "app/AppContext.h"
#include "model/PageBindings.h"
#include "model/ParamModel.h"
#include "ui/main/MainDlg.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/PageBinder.h"
#include "ui/widgets/NySlider.h"

#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

// Every bound row at a value of its own: `shift` moves all of them, so two shifts differ everywhere.
ParamBlock BusyBlock(int shift)
{
    ParamBlock block = FactoryDefaultBlock();
    int k = shift;
    for (const Binding& b : AllBindings()) {
        for (int row : {b.first, b.second}) {
            if (row == kNoParam || b.kind == ControlKind::Radio)
                continue;
            const int span = b.max - b.min + 1;
            ++k;
            int value = b.min + (k * 5 + shift) % span;
            if (b.rule == BindingRule::MixSign)
                value = (GetParam(row, block) & 0x7FFF) | (shift % 2 != 0 ? 0x8000 : 0);
            else if (b.rule == BindingRule::EffectLevelOn)
                value = (GetParam(row, block) & 0x7F) | (shift % 2 != 0 ? 0x80 : 0);
            else if (b.rule == BindingRule::EqPass)
                value = shift % 2 != 0 ? 0x83 : 0x02;
            else if (b.rule == BindingRule::TapSwitch || b.rule == BindingRule::Mute)
                value = shift % 2;
            else if (b.kind == ControlKind::Check || b.kind == ControlKind::Switch)
                continue;
            StoreParam(row, static_cast<uint16_t>(value), block);
        }
    }
    for (int limit : {epi_SysMusicLimterVolume, epi_SysMicLimterVolume, epi_SysEffLimterVolume})
        StoreParam(limit, 84, block);
    StoreParam(epi_SysMusicInPort_Gain, static_cast<uint16_t>(shift % 4), block);
    for (const PageInfo& page : AllPages()) {
        if (page.selection == SelectionKind::Parameter)
            StoreParam(page.selectionRow, static_cast<uint16_t>(shift % 3), block);
    }
    return block;
}

struct Program
{
    std::unique_ptr<windowrig::Rig> rig; // the program's window, no box attached
    CMainDlg* window = nullptr;
};

Program& TheProgram()
{
    static Program program;
    return program;
}

void BM_FullRefresh(benchmark::State& state)
{
    Program& p = TheProgram();
    ChannelPages& pages = p.window->Channels();
    const bool allBuilt = state.range(0) != 0;
    if (allBuilt) {
        pages.BuildAllPages();
    } else {
        for (int page = 1; page < kPageCount; ++page) {
            if (pages.IsBuilt(page)) {
                state.SkipWithError("a page other than the first is built already: run /0 before /1");
                return;
            }
        }
    }
    ParamModel& model = p.rig->Model();
    const std::array<ParamBlock, 2> blocks {BusyBlock(1), BusyBlock(2)};
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model.ImportScenes(blocks[next], nullptr, true);
        next = 1 - next;
        state.ResumeTiming();
        pages.RefreshAll();
    }
    QCoreApplication::processEvents(); // the read-in notices
    state.counters["controls"] = static_cast<double>(pages.Binder().BuiltBindings().size());
}
// Unbuilt first: the one window of the run keeps its pages once built.
BENCHMARK(BM_FullRefresh)
    ->ArgName("allPagesBuilt")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void BM_PageSliderStep(benchmark::State& state)
{
    Program& p = TheProgram();
    NySlider* slider = p.window->Channels().Binder().ControlAs<NySlider>(2120); // music HPF
    int position = 0;
    for (auto _ : state) {
        position = (position + 7) % 124;
        slider->UserSetValue(position);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_PageSliderStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Program& p = TheProgram();
    p.rig = std::make_unique<windowrig::Rig>(windowrig::RigOptions {.boxCount = 0, .show = true});
    p.window = p.rig->started ? p.rig->Window() : nullptr;
    if (p.window == nullptr || !QTest::qWaitForWindowExposed(p.window))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    p.rig.reset();
    return 0;
}
