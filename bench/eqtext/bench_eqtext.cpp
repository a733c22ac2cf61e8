// Speed of the EQ text import on the largest file it accepts (64 KiB): decoding, parsing every
// line and mapping the filters onto the 20-band MIC A channel, as UTF-8 and as UTF-16; and the
// export of a channel. The import must stay well inside 5 ms.
#include "eqtext/EqText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// REW's padded lines, AutoEq's lines, comments and the other commands, up to just below 64 KiB.
std::string LargestText()
{
    std::string text = "Preamp: -6.2 dB\r\n";
    int n = 0;
    while (true) {
        ++n;
        std::string chunk = "Filter " + std::to_string(n) + ": ON  PK       Fc   "
            + std::to_string(20 + (n * 37) % 19000) + ",50 Hz  Gain  -5.90 dB  Q  4.170\r\n" + "Filter "
            + std::to_string(n) + ": ON LSC Fc 105 Hz Gain 5.9 dB Q 0.70\r\n" + "Filter " + std::to_string(n)
            + ": OFF HS 6dB Fc 8000 Hz Gain -2 dB\r\n" + "Filter " + std::to_string(n)
            + ": ON PK Fc 1000 Hz Gain 1 dB BW Oct 0.3333\r\n" + "Filter " + std::to_string(n)
            + ": ON HPQ Fc 25 Hz Q 0.7071\r\n"
            + "# Hörraum – a comment line of some length, as REW's notes can be\r\n"
            + "Include: other.txt\r\n" + "Filter " + std::to_string(n)
            + ": ON PK Fc nan Hz Gain 1 dB Q 1\r\n";
        if (text.size() + chunk.size() > eqtext::kMaxTextBytes)
            break;
        text += chunk;
    }
    return text;
}

std::string Utf16Le(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    // The text above is ASCII except for the comment's two characters; their bytes go through as
    // Latin-1 code units, which is enough to measure the decoder.
    for (const char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out.substr(0, eqtext::kMaxTextBytes);
}

void BM_Import64KiBUtf8(benchmark::State& state)
{
    const std::string text = LargestText();
    const ParamBlock& block = FactoryDefaultBlock();
    for (auto _ : state) {
        eqtext::ImportResult r = eqtext::Import(text, eqtext::Channel::MicA, block);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["lines"]
        = static_cast<double>(eqtext::Import(text, eqtext::Channel::MicA, block).lines.size());
}
BENCHMARK(BM_Import64KiBUtf8)->Unit(benchmark::kMillisecond);

void BM_Import64KiBUtf16(benchmark::State& state)
{
    const std::string text = Utf16Le(LargestText());
    const ParamBlock& block = FactoryDefaultBlock();
    for (auto _ : state) {
        eqtext::ImportResult r = eqtext::Import(text, eqtext::Channel::MicA, block);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Import64KiBUtf16)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state)
{
    const ParamBlock& block = FactoryDefaultBlock();
    for (auto _ : state) {
        std::string text = eqtext::Export(eqtext::Channel::MicA, block);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Export)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
