// Compare two settings that differ in every field of both scenes (every byte of the parameter
// rows inverted), with every row named and its two texts formatted; and planning the writes of
// all of them. The engine has 2 ms for the compare.
#include "compare/Compare.h"

#include <benchmark/benchmark.h>

namespace {

vlxcompare::Settings Inverted()
{
    vlxcompare::Settings s = vlxcompare::FactorySettings();
    for (ParamBlock* block : {&s.sing, &s.disco}) {
        for (int i = 0; i < kCatalogueBytes; ++i)
            block->bytes[static_cast<size_t>(i)]
                = static_cast<uint8_t>(~block->bytes[static_cast<size_t>(i)]);
    }
    return s;
}

void CompareEveryFieldDifferent(benchmark::State& state)
{
    const vlxcompare::Settings a = vlxcompare::FactorySettings();
    const vlxcompare::Settings b = Inverted();
    size_t rows = 0;
    for (auto _ : state) {
        const std::vector<vlxcompare::DiffRow> diff = vlxcompare::Compare(a, b);
        rows = diff.size();
        benchmark::DoNotOptimize(diff.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(CompareEveryFieldDifferent)->Unit(benchmark::kMicrosecond);

void PlanEveryRow(benchmark::State& state)
{
    const vlxcompare::Settings a = vlxcompare::FactorySettings();
    const vlxcompare::Settings b = Inverted();
    const std::vector<vlxcompare::DiffRow> diff = vlxcompare::Compare(a, b);
    for (auto _ : state) {
        const vlxcompare::WritePlan plan = vlxcompare::PlanWrites(diff, vlxcompare::Side::A, b);
        benchmark::DoNotOptimize(plan.sing.data());
    }
}
BENCHMARK(PlanEveryRow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
