#include "model/PageBindings.h"

#include "model/ValueScales.h"

#include <algorithm>
#include <utility>

namespace {

using K = ControlKind;
using F = DisplayFormat;
using R = BindingRule;

// --- the rows of one channel, as the catalogue names them ----------------------------------------

// A channel's HPF and LPF: four rows each, Type, FREQ, Multiple, Q.
struct FilterRows
{
    int hpfType, hpfFreq, hpfMultiple, hpfQ;
    int lpfType, lpfFreq, lpfMultiple, lpfQ;
};

// A compressor or expander: threshold, attack, release, ratio.
struct DynamicsRows
{
    int threshold, attack, release, ratio;
};

constexpr FilterRows kNoFilter {
    kNoParam, kNoParam, kNoParam, kNoParam, kNoParam, kNoParam, kNoParam, kNoParam};
constexpr DynamicsRows kNoDynamics {kNoParam, kNoParam, kNoParam, kNoParam};

constexpr FilterRows kMusicLFilters {epi_MusicL_HPF_Type, epi_MusicL_HPF_FREQ, epi_MusicL_HPF_Multiple,
    epi_MusicL_HPF_Q, epi_MusicL_LPF_Type, epi_MusicL_LPF_FREQ, epi_MusicL_LPF_Multiple, epi_MusicL_LPF_Q};
constexpr FilterRows kMusicRFilters {epi_MusicR_HPF_Type, epi_MusicR_HPF_FREQ, epi_MusicR_HPF_Multiple,
    epi_MusicR_HPF_Q, epi_MusicR_LPF_Type, epi_MusicR_LPF_FREQ, epi_MusicR_LPF_Multiple, epi_MusicR_LPF_Q};
constexpr FilterRows kMicAFilters {epi_MicHPF_Type, epi_MicHPF_FREQ, epi_MicHPF_Multiple, epi_MicHPF_Q,
    epi_MicLPF_Type, epi_MicLPF_FREQ, epi_MicLPF_Multiple, epi_MicLPF_Q};
constexpr FilterRows kMicBFilters {epi_Mic2HPF_Type, epi_Mic2HPF_FREQ, epi_Mic2HPF_Multiple, epi_Mic2HPF_Q,
    epi_Mic2LPF_Type, epi_Mic2LPF_FREQ, epi_Mic2LPF_Multiple, epi_Mic2LPF_Q};
constexpr FilterRows kMainLFilters {epi_MainL_HPF_Type, epi_MainL_HPF_FREQ, epi_MainL_HPF_Multiple,
    epi_MainL_HPF_Q, epi_MainL_LPF_Type, epi_MainL_LPF_FREQ, epi_MainL_LPF_Multiple, epi_MainL_LPF_Q};
constexpr FilterRows kMainRFilters {epi_MainR_HPF_Type, epi_MainR_HPF_FREQ, epi_MainR_HPF_Multiple,
    epi_MainR_HPF_Q, epi_MainR_LPF_Type, epi_MainR_LPF_FREQ, epi_MainR_LPF_Multiple, epi_MainR_LPF_Q};
constexpr FilterRows kCenterFilters {epi_CenHPF, epi_SCCENFilter_HPF, epi_SCCENHPF_Multiple, epi_CenHPF_Q,
    epi_CenLPF, epi_SCCENFilter_LPF, epi_SCCENLPF_Multiple, epi_CenLPF_Q};
constexpr FilterRows kSubFilters {epi_SubHPF, epi_SubHPF_FREQ, epi_SUBHPF_Multiple, epi_SubHPF_Q, epi_SubLPF,
    epi_SubLPF_FREQ, epi_SUBLPF_Multiple, epi_SubLPF_Q};
constexpr FilterRows kSurLFilters {epi_SurL_HPF_Type, epi_SCSURFilter_HPF, epi_SCSURHPF_Multiple,
    epi_SurL_HPF_Q, epi_SurL_LPF_TYPE, epi_SCSURFilter_LPF, epi_SCSURLPF_Multiple, epi_SurL_LPF_Q};
constexpr FilterRows kSurRFilters {epi_SurR_HPF_Type, epi_SurR_HPF_Freq, epi_SurR_HPF_Multiple,
    epi_SurR_HPF_Q, epi_SurR_LPF_TYPE, epi_SurR_LPF_Freq, epi_SurR_LPF_Multiple, epi_SurR_LPF_Q};

// --- widget ids of the repeated control groups -----------------------------------------------------

struct FilterIds
{
    int hpfFreq, hpfQ, hpfMultiple, hpfType;
    int lpfFreq, lpfQ, lpfMultiple, lpfType;
};

struct DynamicsIds
{
    int threshold, attack, release, ratio;
};

// The value text of a page slider has the slider's id + 4000.
constexpr int TextOf(int sliderId)
{
    return sliderId + 4000;
}

// --- the table, built once at compile time ---------------------------------------------------------

constexpr int kMaxBindings = 256;

struct Table
{
    std::array<Binding, kMaxBindings> rows {};
    int count = 0;

    constexpr void Add(const Binding& b) { rows[static_cast<size_t>(count++)] = b; }

    constexpr void AddFilters(int page, const FilterIds& ids, const FilterRows& a, const FilterRows& b)
    {
        Add({.id = ids.hpfFreq,
            .kind = K::Slider,
            .page = page,
            .max = kChannelFilterMaxIndex,
            .first = a.hpfFreq,
            .second = b.hpfFreq,
            .textId = TextOf(ids.hpfFreq),
            .format = F::FilterHz,
            .rule = R::FilterFrequency,
            .filter = FilterPart::HighPass,
            .caption = "Frequency",
            .group = "HPF"});
        Add({.id = ids.hpfQ,
            .kind = K::Slider,
            .page = page,
            .max = kChannelFilterQMaxIndex,
            .first = a.hpfQ,
            .second = b.hpfQ,
            .textId = TextOf(ids.hpfQ),
            .format = F::Q,
            .rule = R::FilterQ,
            .filter = FilterPart::HighPass,
            .caption = "Q",
            .group = "HPF"});
        Add({.id = ids.hpfMultiple,
            .kind = K::Combo,
            .page = page,
            .max = kMultipleMaxIndex,
            .first = a.hpfMultiple,
            .second = b.hpfMultiple,
            .rule = R::FilterMultiplier,
            .filter = FilterPart::HighPass,
            .caption = "Multiplier",
            .group = "HPF"});
        Add({.id = ids.hpfType,
            .kind = K::Combo,
            .page = page,
            .max = kFilterTypeMaxIndex,
            .first = a.hpfType,
            .second = b.hpfType,
            .rule = R::FilterType,
            .filter = FilterPart::HighPass,
            .caption = "Slop",
            .group = "HPF"});
        Add({.id = ids.lpfFreq,
            .kind = K::Slider,
            .page = page,
            .max = kChannelFilterMaxIndex,
            .first = a.lpfFreq,
            .second = b.lpfFreq,
            .textId = TextOf(ids.lpfFreq),
            .format = F::FilterHz,
            .rule = R::FilterFrequency,
            .filter = FilterPart::LowPass,
            .caption = "Frequency",
            .group = "LPF"});
        Add({.id = ids.lpfQ,
            .kind = K::Slider,
            .page = page,
            .max = kChannelFilterQMaxIndex,
            .first = a.lpfQ,
            .second = b.lpfQ,
            .textId = TextOf(ids.lpfQ),
            .format = F::Q,
            .rule = R::FilterQ,
            .filter = FilterPart::LowPass,
            .caption = "Q",
            .group = "LPF"});
        Add({.id = ids.lpfMultiple,
            .kind = K::Combo,
            .page = page,
            .max = kMultipleMaxIndex,
            .first = a.lpfMultiple,
            .second = b.lpfMultiple,
            .rule = R::FilterMultiplier,
            .filter = FilterPart::LowPass,
            .caption = "Multiplier",
            .group = "LPF"});
        Add({.id = ids.lpfType,
            .kind = K::Combo,
            .page = page,
            .max = kFilterTypeMaxIndex,
            .first = a.lpfType,
            .second = b.lpfType,
            .rule = R::FilterType,
            .filter = FilterPart::LowPass,
            .caption = "Slop",
            .group = "LPF"});
    }

    // thresholdMax: 87 for the expanders, 34 for the compressors; offset: of the dBu text.
    constexpr void AddDynamics(int page, const DynamicsIds& ids, const DynamicsRows& a, const DynamicsRows& b,
        int thresholdMax, int offset, const char* group)
    {
        Add({.id = ids.threshold,
            .kind = K::Slider,
            .page = page,
            .max = thresholdMax,
            .first = a.threshold,
            .second = b.threshold,
            .textId = TextOf(ids.threshold),
            .format = F::LimitLevel,
            .offset = offset,
            .caption = "Limit Level",
            .group = group});
        Add({.id = ids.attack,
            .kind = K::Slider,
            .page = page,
            .max = kAttackMaxIndex,
            .first = a.attack,
            .second = b.attack,
            .textId = TextOf(ids.attack),
            .format = F::Attack,
            .caption = "Attack Time",
            .group = group});
        Add({.id = ids.release,
            .kind = K::Slider,
            .page = page,
            .max = kReleaseMaxIndex,
            .first = a.release,
            .second = b.release,
            .textId = TextOf(ids.release),
            .format = F::Release,
            .caption = "Release Time",
            .group = group});
        Add({.id = ids.ratio,
            .kind = K::Slider,
            .page = page,
            .max = kRatioMaxIndex,
            .first = a.ratio,
            .second = b.ratio,
            .textId = TextOf(ids.ratio),
            .format = F::Ratio,
            .caption = "Limit Ratio",
            .group = group});
    }

    constexpr void AddChannelRadios(
        int page, std::array<int, 3> ids, int selectionRow, int choices, std::array<const char*, 3> captions)
    {
        for (int v = 0; v < choices; ++v)
            Add({.id = ids[static_cast<size_t>(v)],
                .kind = K::Radio,
                .page = page,
                .min = v,
                .max = v,
                .first = selectionRow,
                .rule = R::ChannelSelect,
                .caption = captions[static_cast<size_t>(v)]});
    }

    constexpr void AddEqPass(int page, int id, int firstSelect, int secondSelect)
    {
        Add({.id = id,
            .kind = K::Check,
            .page = page,
            .max = 1,
            .first = firstSelect,
            .second = secondSelect,
            .rule = R::EqPass,
            .caption = "EQ PASS"});
    }

    constexpr void AddSlider(int page, int id, int max, int row, DisplayFormat format, const char* caption,
        const char* group = nullptr, BindingRule rule = R::Plain)
    {
        Add({.id = id,
            .kind = K::Slider,
            .page = page,
            .max = max,
            .first = row,
            .textId = TextOf(id),
            .format = format,
            .rule = rule,
            .caption = caption,
            .group = group});
    }
};

// One output page: its ids and rows (the scheme is shared by main, center, SUB and SUR).
struct OutputPage
{
    int page;
    FilterIds filterIds;
    FilterRows first, second;
    DynamicsIds dynamicsIds;
    DynamicsRows firstDynamics, secondDynamics;
    std::array<int, 4> mixSliders; // music, mic, echo, reverb
    std::array<int, 4> signChecks;
    std::array<int, 4> mixRows;
    std::array<int, 2> delaySliders; // 0 where the page has one
    std::array<int, 2> delayRows;
    std::array<int, 2> muteChecks;
    std::array<int, 2> muteRows;
    std::array<int, 3> channelRadios; // 0 where the page has one channel
    int selectionRow;
    int eqPass;
    int firstSelect, secondSelect;
};

constexpr void AddOutputPage(Table& t, const OutputPage& p)
{
    t.AddFilters(p.page, p.filterIds, p.first, p.second);
    t.AddDynamics(p.page, p.dynamicsIds, p.firstDynamics, p.secondDynamics, kCompressorThresholdMaxValue, 20,
        "Compressor");
    constexpr std::array<const char*, 4> kMixCaptions
        = {"Music Level", "Direct Level", "ECHO Level", "Reverb Level"};
    for (size_t m = 0; m < 4; ++m) {
        t.Add({.id = p.mixSliders[m],
            .kind = K::Slider,
            .page = p.page,
            .max = kMixMaxLevel,
            .first = p.mixRows[m],
            .textId = TextOf(p.mixSliders[m]),
            .format = F::Percent,
            .rule = R::MixLevel,
            .caption = kMixCaptions[m]});
        t.Add({.id = p.signChecks[m],
            .kind = K::Check,
            .page = p.page,
            .max = 1,
            .first = p.mixRows[m],
            .rule = R::MixSign,
            .caption = kMixCaptions[m],
            .group = "Polarity"});
    }
    const bool pair = p.delaySliders[1] != 0;
    constexpr std::array<const char*, 2> kDelayCaptions = {"L CH Delay", "R CH Delay"};
    constexpr std::array<const char*, 2> kChannelGroups = {"L CH", "R CH"};
    for (size_t c = 0; c < (pair ? 2u : 1u); ++c) {
        t.Add({.id = p.delaySliders[c],
            .kind = K::Slider,
            .page = p.page,
            .max = kDelayMaxValue,
            .first = p.delayRows[c],
            .textId = TextOf(p.delaySliders[c]),
            .format = F::Delay,
            .rule = R::ChannelDelay,
            .caption = pair ? kDelayCaptions[c] : "Delay"});
        t.Add({.id = p.muteChecks[c],
            .kind = K::Check,
            .page = p.page,
            .max = 1,
            .first = p.muteRows[c],
            .rule = R::Mute,
            .caption = "Mute",
            .group = pair ? kChannelGroups[c] : nullptr});
    }
    if (p.channelRadios[0] != 0)
        t.AddChannelRadios(p.page, p.channelRadios, p.selectionRow, 3, {"L Channel", "R Channel", "L&&R"});
    t.AddEqPass(p.page, p.eqPass, p.firstSelect, p.secondSelect);
}

constexpr void AddMusicPage(Table& t)
{
    constexpr int page = 0;
    t.AddFilters(page, {2120, 2125, 8110, 8112, 2126, 2127, 8111, 8113}, kMusicLFilters, kMusicRFilters);
    t.AddDynamics(page, {2121, 2122, 2123, 2124},
        {epi_MusicL_Exp_LU, epi_MusicL_Exp_AT, epi_MusicL_Exp_RT, epi_MusicL_Exp_Ratio},
        {epi_MusicR_Exp_LU, epi_MusicR_Exp_AT, epi_MusicR_Exp_RT, epi_MusicR_Exp_Ratio},
        kExpanderThresholdMaxValue, 90, "Noise(Expander)");
    constexpr std::array<const char*, 4> kSources = {"1", "2", "3(Bluetooth)", "4(Digital)"};
    for (int s = 0; s < 4; ++s)
        t.Add({.id = 19010 + s,
            .kind = K::Radio,
            .page = page,
            .min = s,
            .max = s,
            .first = epi_SysMusicInPort_Gain,
            .rule = R::SourceSelect,
            .caption = kSources[static_cast<size_t>(s)],
            .group = "Source Input:"});
    t.AddSlider(page, 2132, kInputGainMaxValue, epi_Sys_Music_AIN1Gain, F::InputGain, "Input Gain:", nullptr,
        R::SourceGain);
    t.AddSlider(page, 2130, 100, epi_Music_Pitch_Vol, F::Percent, "Pitch Gain");
    t.AddSlider(page, 2131, kPitchLevelMaxValue, epi_Music_Pitch_Level, F::PitchLevel, "Pitch Level");
    t.AddChannelRadios(
        page, {11700, 11701, 11702}, epi_Music_LinkAdjust, 3, {"L Channel", "R Channel", "L&&R"});
    t.AddEqPass(page, 1150, epi_Music_Select, epi_MusicR_EQSel);
}

constexpr void AddMicPage(Table& t)
{
    constexpr int page = 1;
    t.AddFilters(page, {2225, 2227, 8210, 8212, 2226, 2228, 8211, 8213}, kMicAFilters, kMicBFilters);
    t.AddDynamics(page, {2221, 2222, 2223, 2224}, {epi_MicLU, epi_MicAT, epi_MicRT, epi_MicRatio},
        {epi_Mic2LU, epi_Mic2AT, epi_Mic2RT, epi_Mic2Ratio}, kCompressorThresholdMaxValue, 34, "Compressor");
    t.AddDynamics(page, {2821, 2822, 2823, 2824},
        {epi_Mic_Exp_LU, epi_Mic_Exp_AT, epi_Mic_Exp_RT, epi_Mic_Exp_Ratio},
        {epi_Mic2_Exp_LU, epi_Mic2_Exp_AT, epi_Mic2_Exp_RT, epi_Mic2_Exp_Ratio}, kExpanderThresholdMaxValue,
        90, "Noise(Expander)");
    t.AddSlider(page, 2140, 100, epi_Mic_Pitch_Vol, F::Percent, "Pitch Gain");
    t.AddSlider(page, 2141, kPitchLevelMaxValue, epi_Mic_Pitch_Level, F::PitchLevel, "Pitch Level");
    t.AddSlider(page, 2240, 100, epi_MicA_Vol, F::Percent, "MIC A", "Volume");
    t.AddSlider(page, 2241, 100, epi_MicB_Vol, F::Percent, "MIC B", "Volume");
    t.AddSlider(page, 2242, kFeedbackMaxValue, epi_MicFeedBackMode, F::Feedback, "MIC FBE");
    t.AddChannelRadios(page, {12700, 12701, 12702}, epi_Mic_LinkAdjust, 3, {"MIC A", "MIC B", "A&&B"});
    t.AddEqPass(page, 1250, epi_Mic_Select, epi_Mic2_Select);
}

constexpr void AddEffectPage(Table& t)
{
    constexpr int page = 2;
    struct Level
    {
        int slider, check, row;
        const char* caption;
    };
    constexpr std::array<Level, 4> kLevels = {{
        {2330, 1300, epi_EchoEFFLevel, "ECHO Level"},
        {2331, 1301, epi_EchoDirectLevel, "ECHO Direct"},
        {2332, 1302, epi_ReverbLevel, "Reverb Level"},
        {2333, 1303, epi_Reverb_DrectLevel, "Reverb Direct"},
    }};
    for (const Level& l : kLevels) {
        t.AddSlider(page, l.slider, kEffectMaxLevel, l.row, F::Percent, l.caption, nullptr, R::EffectLevel);
        t.Add({.id = l.check,
            .kind = K::Check,
            .page = page,
            .max = 1,
            .first = l.row,
            .rule = R::EffectLevelOn,
            .caption = l.caption,
            .group = "Enable"});
    }
    const auto addEchoFilter
        = [&t](int id, int max, int row, DisplayFormat format, FilterPart part, const char* caption) {
              t.Add({.id = id,
                  .kind = K::Slider,
                  .page = page,
                  .max = max,
                  .first = row,
                  .textId = TextOf(id),
                  .format = format,
                  .rule = R::EchoFilter,
                  .filter = part,
                  .caption = caption});
          };
    addEchoFilter(
        2320, kEchoHighPassMaxIndex, epi_EchoHPF_FREQ, F::EchoHpfHz, FilterPart::HighPass, "ECHO HPF");
    addEchoFilter(
        2360, kEchoLowPassMaxIndex, epi_EchoLPF_FREQ, F::EchoLpfHz, FilterPart::LowPass, "ECHO LPF");
    addEchoFilter(
        2362, kEchoHighPassMaxIndex, epi_ReverbHPF_FREQ, F::EchoHpfHz, FilterPart::HighPass, "Reverb HPF");
    addEchoFilter(
        2361, kEchoLowPassMaxIndex, epi_ReverbLPF_FREQ, F::EchoLpfHz, FilterPart::LowPass, "Reverb LPF");
    t.AddSlider(page, 2334, 250, epi_EchoPre_Delay, F::Ms, "ECHO PRE Delay");
    t.AddSlider(page, 2335, 500, epi_EchoDelay, F::Ms, "ECHO Delay");
    t.AddSlider(page, 2336, 90, epi_EchoRepeat, F::Percent, "ECHO Repeat");
    t.AddSlider(page, 2337, 50, epi_EchoPreDelay_R, F::Percent, "ECHO R PRE Delay");
    t.AddSlider(page, 2338, kEchoRightDelayMaxValue, epi_EchoDelay_R, F::EchoRightDelay, "ECHO R CH Delay");
    constexpr std::array<int, 3> kTaps = {epi_EchoTap1Level, epi_EchoTap2Level, epi_EchoTap3Level};
    constexpr std::array<const char*, 3> kTapCaptions = {"Tap1 Level", "Tap2 Level", "Tap3 Level"};
    for (size_t n = 0; n < kTaps.size(); ++n)
        t.Add({.id = 2370 + static_cast<int>(n),
            .kind = K::Switch,
            .page = page,
            .max = 1,
            .first = kTaps[n],
            .rule = R::TapSwitch,
            .caption = kTapCaptions[n]});
    t.AddSlider(page, 2345, 200, epi_ReverbPre_Delay, F::Ms, "Reverb PER Delay");
    t.AddSlider(page, 2346, kReverbTimeMaxValue, epi_ReverbTime, F::ReverbTime, "Reverb Time");
    // The effect page's selection is a value of the model, not a parameter.
    t.AddChannelRadios(page, {13700, 13701, 0}, kNoParam, 2, {"Echo", "Reverb", nullptr});
    t.AddEqPass(page, 1350, epi_Echo_Select, epi_Rev_EQSel);
}

constexpr void AddOutputPages(Table& t)
{
    AddOutputPage(t,
        {.page = 3,
            .filterIds = {2425, 2427, 8410, 8400, 2426, 2428, 8411, 8401},
            .first = kMainLFilters,
            .second = kMainRFilters,
            .dynamicsIds = {2421, 2422, 2423, 2424},
            .firstDynamics = {epi_MainLU, epi_MainAT, epi_MainRT, epi_MainRatio},
            .secondDynamics = {epi_MainR_Cmp_LU, epi_MainR_Cmp_AT, epi_MainR_Cmp_RT, epi_MainR_Cmp_Ratio},
            .mixSliders = {2430, 2431, 2432, 2433},
            .signChecks = {1400, 1401, 1402, 1403},
            .mixRows = {epi_Main_MU, epi_Main_MI, epi_Main_Echo, epi_Main_Rev},
            .delaySliders = {2434, 2435},
            .delayRows = {epi_MainDelay_L, epi_MainDelay_R},
            .muteChecks = {1404, 1405},
            .muteRows = {epi_MainMute_L, epi_MainMute_R},
            .channelRadios = {14700, 14701, 14702},
            .selectionRow = epi_Main_LinkAdjust,
            .eqPass = 1450,
            .firstSelect = epi_Main_Select,
            .secondSelect = epi_MainR_EQSel});
    AddOutputPage(t,
        {.page = 4,
            .filterIds = {2525, 2527, 8510, 8500, 2526, 2528, 8511, 8501},
            .first = kCenterFilters,
            .second = kNoFilter,
            .dynamicsIds = {2521, 2522, 2523, 2524},
            .firstDynamics = {epi_SCCENLU, epi_SCCENAT, epi_SCCENRT, epi_SCCENRatio},
            .secondDynamics = kNoDynamics,
            .mixSliders = {2530, 2531, 2532, 2533},
            .signChecks = {1500, 1501, 1502, 1503},
            .mixRows = {epi_SCCEN_MU, epi_SCCEN_MI, epi_SCCEN_Echo, epi_SCCEN_Rev},
            .delaySliders = {2534, 0},
            .delayRows = {epi_SCCENDelay, kNoParam},
            .muteChecks = {1504, 0},
            .muteRows = {epi_SCCENMute, kNoParam},
            .channelRadios = {0, 0, 0},
            .selectionRow = kNoParam,
            .eqPass = 1550,
            .firstSelect = epi_SCCEN_Select,
            .secondSelect = kNoParam});
    AddOutputPage(t,
        {.page = 5,
            .filterIds = {2620, 2633, 8610, 8600, 2637, 2634, 8611, 8601},
            .first = kSubFilters,
            .second = kNoFilter,
            .dynamicsIds = {2621, 2622, 2623, 2624},
            .firstDynamics = {epi_SubLU, epi_SubAT, epi_SubRT, epi_SubRatio},
            .secondDynamics = kNoDynamics,
            .mixSliders = {2630, 2631, 2635, 2636},
            .signChecks = {1600, 1601, 1605, 1606},
            .mixRows = {epi_SubMusic_Mix, epi_SubMic_Mix, epi_Sub_Echo, epi_Sub_Rev},
            .delaySliders = {2632, 0},
            .delayRows = {epi_SubDelay, kNoParam},
            .muteChecks = {1602, 0},
            .muteRows = {epi_SubMute, kNoParam},
            .channelRadios = {0, 0, 0},
            .selectionRow = kNoParam,
            .eqPass = 1650,
            .firstSelect = epi_Sub_Select,
            .secondSelect = kNoParam});
    AddOutputPage(t,
        {.page = 6,
            .filterIds = {2725, 2727, 8710, 8700, 2726, 2728, 8711, 8701},
            .first = kSurLFilters,
            .second = kSurRFilters,
            .dynamicsIds = {2721, 2722, 2723, 2724},
            .firstDynamics = {epi_SCSURLU, epi_SCSURAT, epi_SCSURRT, epi_SCSURRatio},
            .secondDynamics = {epi_SurR_Cmp_LU, epi_SurR_Cmp_AT, epi_SurR_Cmp_RT, epi_SurR_Cmp_Ratio},
            .mixSliders = {2730, 2731, 2732, 2733},
            .signChecks = {1700, 1701, 1702, 1703},
            .mixRows = {epi_SCSUR_MU, epi_SCSUR_MI, epi_SCSUR_Echo, epi_SCSUR_Rev},
            .delaySliders = {2734, 2735},
            .delayRows = {epi_SCSURDelay_L, epi_SCSURDelay_R},
            .muteChecks = {1704, 1705},
            .muteRows = {epi_SCSURMute_L, epi_SCSURMute_R},
            .channelRadios = {17700, 17701, 17702},
            .selectionRow = epi_Sur_LinkAdjust,
            .eqPass = 1750,
            .firstSelect = epi_SCSUR_Select,
            .secondSelect = epi_SurR_EQSel});
}

// The master volumes of the volume bar, in bar order: slider 2000 + n, text 4000 + n.
struct VolumeGroup
{
    int id, max, row, limitRow;
    const char* caption;
    const char* groupName;
};
constexpr std::array<VolumeGroup, kVolumeBarRows> kVolumeGroups = {{
    {2000, 84, epi_Musicvolume, epi_SysMusicLimterVolume, "Music:", "musicWnd"},
    {2001, 84, epi_Micvolume, epi_SysMicLimterVolume, "MIC:", "micWnd"},
    {2002, 70, epi_Effectvolume, epi_SysEffLimterVolume, "Effect:", "effWnd"},
}};

// The volume bar and the work-mode radios of the output extras: no page.
constexpr void AddWindowControls(Table& t)
{
    for (const VolumeGroup& v : kVolumeGroups)
        t.Add({.id = v.id,
            .kind = K::Slider,
            .page = kNoPage,
            .max = v.max,
            .first = v.row,
            .textId = v.id + 2000,
            .format = F::Level,
            .rule = R::MasterVolume,
            .limitRow = v.limitRow,
            .caption = v.caption,
            .group = "Volume"});
    t.Add({.id = 14500,
        .kind = K::Radio,
        .page = kNoPage,
        .min = 0,
        .max = 0,
        .first = epi_MainWorkMode,
        .rule = R::WorkMode,
        .caption = "Manual"});
    t.Add({.id = 14501,
        .kind = K::Radio,
        .page = kNoPage,
        .min = 1,
        .max = 1,
        .first = epi_MainWorkMode,
        .rule = R::WorkMode,
        .caption = "Auto"});
    t.Add({.id = 14601,
        .kind = K::Radio,
        .page = kNoPage,
        .min = 0,
        .max = 0,
        .first = epi_MainWorkMode,
        .rule = R::Scene,
        .caption = "Sing"});
    t.Add({.id = 14600,
        .kind = K::Radio,
        .page = kNoPage,
        .min = 1,
        .max = 1,
        .first = epi_MainWorkMode,
        .rule = R::Scene,
        .caption = "Disco"});
}

constexpr Table BuildTable()
{
    Table t;
    AddMusicPage(t);
    AddMicPage(t);
    AddEffectPage(t);
    AddOutputPages(t);
    AddWindowControls(t);
    return t;
}

constexpr int kBindingCount = BuildTable().count;
static_assert(kBindingCount <= kMaxBindings);

constexpr std::array<Binding, kBindingCount> kBindings = [] {
    const Table t = BuildTable();
    std::array<Binding, kBindingCount> rows {};
    std::copy_n(t.rows.begin(), kBindingCount, rows.begin());
    return rows;
}();

// Rows are grouped by page: pages 0 … 6 in order, then the controls of no page.
constexpr bool GroupedByPage()
{
    int last = 0;
    for (const Binding& b : kBindings) {
        const int order = b.page == kNoPage ? kPageCount : b.page;
        if (order < last)
            return false;
        last = order;
    }
    return true;
}
static_assert(GroupedByPage());

// Widget id → table position, sorted by id for the lookup.
constexpr std::array<std::pair<int, int>, kBindingCount> kById = [] {
    std::array<std::pair<int, int>, kBindingCount> index {};
    for (int i = 0; i < kBindingCount; ++i)
        index[static_cast<size_t>(i)] = {kBindings[static_cast<size_t>(i)].id, i};
    std::sort(index.begin(), index.end());
    return index;
}();

constexpr bool IdsAreUnique()
{
    for (size_t i = 1; i < kById.size(); ++i) {
        if (kById[i - 1].first == kById[i].first)
            return false;
    }
    return true;
}
static_assert(IdsAreUnique(), "a widget id is bound once");

constexpr int BindingIndex(int widgetId)
{
    for (int i = 0; i < kBindingCount; ++i) {
        if (kBindings[static_cast<size_t>(i)].id == widgetId)
            return i;
    }
    return -1;
}

constexpr std::array<VolumeBarRow, kVolumeBarRows> kVolumeBar = {{
    {kBindings[static_cast<size_t>(BindingIndex(kVolumeGroups[0].id))], kVolumeGroups[0].groupName},
    {kBindings[static_cast<size_t>(BindingIndex(kVolumeGroups[1].id))], kVolumeGroups[1].groupName},
    {kBindings[static_cast<size_t>(BindingIndex(kVolumeGroups[2].id))], kVolumeGroups[2].groupName},
}};

// --- pages -----------------------------------------------------------------------------------------

constexpr std::array<PageInfo, kPageCount> kPages = {{
    {0, 1, "tab_page_music", "Music", SelectionKind::Parameter, epi_Music_LinkAdjust, {11700, 11701, 11702},
        0, 11,
        {{{epi_Music_Select, epi_MusicEQInfo0mode, epi_MusicL_HPF_Type, epi_MusicL_LPF_Type},
            {epi_MusicR_EQSel, epi_MusicREQInfo0mode, epi_MusicR_HPF_Type, epi_MusicR_LPF_Type}}},
        false, "music_eq", 1150, 9100},
    {1, 2, "tab_page_mic", "MIC", SelectionKind::Parameter, epi_Mic_LinkAdjust, {12700, 12701, 12702}, 1, 20,
        {{{epi_Mic_Select, epi_MicEQInfo0mode, epi_MicHPF_Type, epi_MicLPF_Type},
            {epi_Mic2_Select, epi_Mic2EQInfo0mode, epi_Mic2HPF_Type, epi_Mic2LPF_Type}}},
        false, "mic_eq", 1250, 9200},
    {2, 3, "tab_page_effect", "Effect", SelectionKind::ModelValue, kNoParam, {13700, 13701, 0}, 2, 5,
        {{{epi_Echo_Select, epi_EchoEQInfo0mode, epi_EchoHPF_FREQ, epi_EchoLPF_FREQ},
            {epi_Rev_EQSel, epi_Rev_EQ0mode, epi_ReverbHPF_FREQ, epi_ReverbLPF_FREQ}}},
        true, "effect_eq", 1350, 9300},
    {3, 4, "tab_page_main", "Main output", SelectionKind::Parameter, epi_Main_LinkAdjust,
        {14700, 14701, 14702}, 3, 7,
        {{{epi_Main_Select, epi_MainEQInfo0mode, epi_MainL_HPF_Type, epi_MainL_LPF_Type},
            {epi_MainR_EQSel, epi_MainREQInfo0mode, epi_MainR_HPF_Type, epi_MainR_LPF_Type}}},
        false, "main_eq", 1450, 9400},
    {4, 5, "tab_page_center", "Center", SelectionKind::None, kNoParam, {0, 0, 0}, 4, 7,
        {{{epi_SCCEN_Select, epi_SCCENEQInfo0mode, epi_CenHPF, epi_CenLPF},
            {kNoParam, kNoParam, kNoParam, kNoParam}}},
        false, "center_eq", 1550, 9500},
    {5, 6, "tab_page_sub", "SUB output", SelectionKind::None, kNoParam, {0, 0, 0}, 5, 7,
        {{{epi_Sub_Select, epi_SubEQInfo0mode, epi_SubHPF, epi_SubLPF},
            {kNoParam, kNoParam, kNoParam, kNoParam}}},
        false, "sub_eq", 1650, 9600},
    {6, 7, "tab_page_sur", "SUR output", SelectionKind::Parameter, epi_Sur_LinkAdjust, {17700, 17701, 17702},
        6, 7,
        {{{epi_SCSUR_Select, epi_SCSUREQInfo0mode, epi_SurL_HPF_Type, epi_SurL_LPF_TYPE},
            {epi_SurR_EQSel, epi_SurR_EQ_INFO0mode, epi_SurR_HPF_Type, epi_SurR_LPF_TYPE}}},
        false, "sur_eq", 1750, 9700},
}};

struct PageRange
{
    int begin, end;
};

constexpr std::array<PageRange, kPageCount + 1> kPageRanges = [] {
    std::array<PageRange, kPageCount + 1> ranges {};
    for (auto& r : ranges)
        r = {kBindingCount, kBindingCount};
    for (int i = kBindingCount - 1; i >= 0; --i) {
        const int page = kBindings[static_cast<size_t>(i)].page;
        PageRange& r = ranges[static_cast<size_t>(page == kNoPage ? kPageCount : page)];
        if (r.end == kBindingCount && r.begin == kBindingCount)
            r.end = i + 1;
        r.begin = i;
    }
    return ranges;
}();

// --- EQ band widgets -------------------------------------------------------------------------------

constexpr int kTypeRadioBase = 10000;
constexpr int kBandTypes = 4;

int EqWidgetBase(EqWidget widget)
{
    switch (widget) {
    case EqWidget::GainSlider:
        return 2000;
    case EqWidget::QSpin:
        return 3000;
    case EqWidget::GainEdit:
        return 4000;
    case EqWidget::FrequencyEdit:
        return 6000;
    case EqWidget::QField:
        return 7000;
    case EqWidget::TypeRadio:
        return kTypeRadioBase;
    }
    return 0;
}

// --- reading the block -----------------------------------------------------------------------------

constexpr uint16_t kMixSignBit = 0x8000;
constexpr uint16_t kEffectOffBit = 0x80;
constexpr uint16_t kEqBypassBit = 0x80;
constexpr uint16_t kWorkModeAutoBit = 0x80;
constexpr uint16_t kSceneBits = 0x7F;
constexpr int kSourceCount = 4;

bool HasSecond(const Binding& b)
{
    return b.second != kNoParam;
}

} // namespace

std::span<const Binding> AllBindings()
{
    return kBindings;
}

std::span<const Binding> BindingsOfPage(int page)
{
    if (page != kNoPage && (page < 0 || page >= kPageCount))
        return {};
    const PageRange& r = kPageRanges[static_cast<size_t>(page == kNoPage ? kPageCount : page)];
    return std::span<const Binding>(kBindings).subspan(
        static_cast<size_t>(r.begin), static_cast<size_t>(r.end - r.begin));
}

const Binding* FindBinding(int widgetId)
{
    const auto it = std::lower_bound(kById.begin(), kById.end(), std::pair<int, int> {widgetId, -1});
    if (it == kById.end() || it->first != widgetId)
        return nullptr;
    return &kBindings[static_cast<size_t>(it->second)];
}

const PageInfo& PageAt(int page)
{
    return kPages[static_cast<size_t>(page)];
}

std::span<const PageInfo, kPageCount> AllPages()
{
    return kPages;
}

std::span<const VolumeBarRow, kVolumeBarRows> VolumeBarRows()
{
    return kVolumeBar;
}

std::optional<EqWidgetRef> FindEqWidget(int widgetId)
{
    if (widgetId >= kTypeRadioBase) {
        const int digit = (widgetId - kTypeRadioBase) / 1000;
        const int rest = (widgetId - kTypeRadioBase) % 1000;
        const int band = rest / 10;
        const int type = rest % 10;
        if (digit < 1 || digit > kPageCount || type >= kBandTypes
            || band >= kPages[static_cast<size_t>(digit - 1)].bandCount)
            return std::nullopt;
        return EqWidgetRef {digit - 1, band, EqWidget::TypeRadio, type};
    }
    for (EqWidget w : {EqWidget::GainSlider, EqWidget::QSpin, EqWidget::GainEdit, EqWidget::FrequencyEdit,
             EqWidget::QField}) {
        const int base = EqWidgetBase(w);
        if (widgetId < base + 100 || widgetId >= base + 1000)
            continue;
        const int digit = (widgetId - base) / 100;
        const int band = (widgetId - base) % 100;
        if (digit > kPageCount || band >= kPages[static_cast<size_t>(digit - 1)].bandCount)
            return std::nullopt;
        return EqWidgetRef {digit - 1, band, w, 0};
    }
    return std::nullopt;
}

int EqWidgetId(int page, int band, EqWidget widget, int type)
{
    const int digit = kPages[static_cast<size_t>(page)].digit;
    if (widget == EqWidget::TypeRadio)
        return kTypeRadioBase + digit * 1000 + 10 * band + type;
    return EqWidgetBase(widget) + digit * 100 + band;
}

int PageSelection(int page, const ParamBlock& block, int effectSelection)
{
    if (page < 0 || page >= kPageCount)
        return 0;
    const PageInfo& info = kPages[static_cast<size_t>(page)];
    switch (info.selection) {
    case SelectionKind::Parameter: {
        const int stored = GetParam(info.selectionRow, block);
        return stored <= 2 ? stored : 0;
    }
    case SelectionKind::ModelValue:
        return effectSelection == 1 ? 1 : 0;
    case SelectionKind::None:
        break;
    }
    return 0;
}

int StoredSource(const ParamBlock& block)
{
    return GetParam(epi_SysMusicInPort_Gain, block);
}

bool SourceIsValid(const ParamBlock& block)
{
    return StoredSource(block) < kSourceCount;
}

int DisplayedRow(const Binding& binding, const ParamBlock& block, int selection)
{
    if (binding.rule == BindingRule::SourceGain)
        return binding.first + (SourceIsValid(block) ? StoredSource(block) : 0);
    if (HasSecond(binding) && DisplayedChannel(selection) == 1)
        return binding.second;
    return binding.first;
}

int ControlPosition(const Binding& binding, const ParamBlock& block, int selection)
{
    const int row = DisplayedRow(binding, block, selection);
    const uint16_t value = row == kNoParam ? 0 : GetParam(row, block);
    switch (binding.rule) {
    case BindingRule::MixLevel:
        return value & ~kMixSignBit;
    case BindingRule::MixSign:
        return (value & kMixSignBit) == 0 ? 1 : 0;
    case BindingRule::EffectLevel:
        return value & ~kEffectOffBit;
    case BindingRule::EffectLevelOn:
        return (value & kEffectOffBit) == 0 ? 1 : 0;
    case BindingRule::EqPass:
        return (value & kEqBypassBit) != 0 ? 1 : 0;
    case BindingRule::Mute:
    case BindingRule::TapSwitch:
        return value != 0 ? 1 : 0;
    case BindingRule::SourceSelect:
        return (SourceIsValid(block) ? StoredSource(block) : 0) == binding.min ? 1 : 0;
    case BindingRule::ChannelSelect:
        return selection == binding.min ? 1 : 0;
    case BindingRule::WorkMode:
        return ((value & kWorkModeAutoBit) != 0 ? 1 : 0) == binding.min ? 1 : 0;
    case BindingRule::Scene:
        return ((value & kSceneBits) != 0 ? 1 : 0) == binding.min ? 1 : 0;
    default:
        return value;
    }
}

bool ControlEnabled(const Binding& binding, const ParamBlock& block, int selection)
{
    switch (binding.rule) {
    case BindingRule::SourceGain:
        return SourceIsValid(block);
    case BindingRule::FilterQ:
        // The Q row follows its type row: Type, FREQ, Multiple, Q.
        return GetParam(DisplayedRow(binding, block, selection) - 3, block) > kLastFixedQFilterType;
    case BindingRule::Scene:
        return (GetParam(epi_MainWorkMode, block) & kWorkModeAutoBit) == 0;
    default:
        return true;
    }
}

std::string FormatBindingValue(const Binding& binding, int position, const FormatContext& context)
{
    switch (binding.format) {
    case DisplayFormat::None:
        return {};
    case DisplayFormat::Level:
    case DisplayFormat::Plain:
        return LevelText(position);
    case DisplayFormat::Percent:
        return PercentText(position);
    case DisplayFormat::FilterHz:
        return FilterSliderText(position, context.multiple, binding.filter == FilterPart::HighPass);
    case DisplayFormat::EchoHpfHz:
        return EchoHighPassHzText(position);
    case DisplayFormat::EchoLpfHz:
        return EchoLowPassHzText(position);
    case DisplayFormat::Q:
        return FilterQText(position);
    case DisplayFormat::LimitLevel:
        return LimitLevelText(position, binding.offset);
    case DisplayFormat::Attack:
        return AttackText(position);
    case DisplayFormat::Release:
        return ReleaseText(position);
    case DisplayFormat::Ratio:
        return RatioText(position);
    case DisplayFormat::Delay:
        return DelayText(position);
    case DisplayFormat::PitchLevel:
        return PitchLevelText(position, context.pitch);
    case DisplayFormat::InputGain:
        return InputGainText(position);
    case DisplayFormat::Feedback:
        return FeedbackText(position);
    case DisplayFormat::ReverbTime:
        return ReverbTimeText(position);
    case DisplayFormat::EchoRightDelay:
        return EchoRightDelayText(position);
    case DisplayFormat::Ms:
        return MsText(position);
    }
    return {};
}

std::string BindingText(
    const Binding& binding, const ParamBlock& block, int selection, PitchTextContext pitch)
{
    FormatContext context;
    context.pitch = pitch;
    if (binding.format == DisplayFormat::FilterHz)
        context.multiple = GetParam(FilterMultipleRow(DisplayedRow(binding, block, selection)), block);
    return FormatBindingValue(binding, ControlPosition(binding, block, selection), context);
}
