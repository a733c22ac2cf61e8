/*
 * Builds, on first use, a table of facts for every parameter row: its storage range, whether its
 * offset lies inside the default block, and, where a control of the binding table writes it, its
 * page, channel, group, caption, range with flag bits, flag name and unit. Two later passes then
 * give the EQ band rows and the volume limit rows their own captions and ranges. ParamValueText
 * reads these facts to turn a stored value into display text, naming a flag when its bit is set.
 * Name lookups scan the catalogue or the fixed channel list.
 */
#include "model/ParamFacts.h"

#include "model/PageBindings.h"
#include "model/ParamCatalogue.h"
#include "model/ValueText.h"
#include "model/VolumeLimits.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <vector>

namespace {

// Flag bits that ride on top of a value; ParamValueText strips them before formatting and appends
// the flag name when one is set.
constexpr uint16_t kMixPolarityBit = 0x8000;
constexpr uint16_t kEffectOffBit = 0x80;
constexpr uint16_t kEqBypassBit = 0x80;
constexpr uint16_t kWorkModeAutoBit = 0x80;

// The band fields' ranges, as the EQ editor keeps them (ParamEditor::WriteBand).
constexpr int kBandTypeMax = 3;
constexpr int kBandFrequencyMax = 361;
constexpr int kBandGainMax = 360;
constexpr int kBandQMax = 100;
constexpr int kBandQ2Max = 28;

// Single-channel pages (center, SUB) list only side 0, so asking ChannelName for their side 1
// gives the empty string.
constexpr std::array<PageChannel, kPageChannelCount> kChannels = {{
    {"music-l", 0, 0},
    {"music-r", 0, 1},
    {"mic-a", 1, 0},
    {"mic-b", 1, 1},
    {"echo", 2, 0},
    {"reverb", 2, 1},
    {"main-l", 3, 0},
    {"main-r", 3, 1},
    {"center", 4, 0},
    {"sub", 5, 0},
    {"sur-l", 6, 0},
    {"sur-r", 6, 1},
}};

// Linear search; an unknown page or side yields "", which a fact then keeps as its channel.
const char* ChannelName(int page, int side)
{
    for (const PageChannel& channel : kChannels) {
        if (channel.page == page && channel.side == side)
            return channel.name;
    }
    return "";
}

// Formats not listed here, and DisplayFormat::None, have no unit.
const char* UnitOf(DisplayFormat format)
{
    switch (format) {
    case DisplayFormat::FilterHz:
    case DisplayFormat::EchoHpfHz:
    case DisplayFormat::EchoLpfHz:
        return "Hz";
    case DisplayFormat::Percent:
    case DisplayFormat::EchoRightDelay:
        return "%";
    case DisplayFormat::LimitLevel:
        return "dBu";
    case DisplayFormat::Attack:
    case DisplayFormat::Delay:
    case DisplayFormat::ReverbTime:
    case DisplayFormat::Ms:
        return "ms";
    case DisplayFormat::InputGain:
        return "dB";
    default:
        return "";
    }
}

// The binding that speaks for a row: a slider or combo first (it has the range and the text),
// else a check or switch, else the radios (their values make the range).
const Binding* PrimaryBinding(int row)
{
    const Binding* check = nullptr;
    const Binding* radio = nullptr;
    for (const Binding& b : AllBindings()) {
        if (b.first != row && b.second != row)
            continue;
        // Returns at the first slider or combo, while checks and radios each keep only their first
        // match, so a check outranks a radio wherever it sits in the table.
        if (b.kind == ControlKind::Slider || b.kind == ControlKind::Combo)
            return &b;
        if ((b.kind == ControlKind::Check || b.kind == ControlKind::Switch) && check == nullptr)
            check = &b;
        if (b.kind == ControlKind::Radio && radio == nullptr)
            radio = &b;
    }
    return check != nullptr ? check : radio;
}

// The control's caption without the colon some labels end with ("Music:").
const char* CaptionOf(const Binding& b)
{
    static std::deque<std::string> trimmed; // built once, with the table; a deque keeps its strings in place
    const std::string_view caption = b.caption;
    if (caption.empty() || caption.back() != ':')
        return b.caption;
    // One trimmed copy per distinct caption, so bindings sharing a caption get the same pointer
    // instead of growing the deque.
    for (const std::string& known : trimmed) {
        if (known == caption.substr(0, caption.size() - 1))
            return known.c_str();
    }
    trimmed.emplace_back(caption.substr(0, caption.size() - 1));
    return trimmed.back().c_str();
}

// A one-byte row spans 0 … 255, any other 0 … 65535, with no flag bits; the row must be a valid
// catalogue index.
ParamRange StorageRange(int row)
{
    return ParamRange {0, g_ParamDesc[static_cast<size_t>(row)].bytes == 1 ? 0xFF : 0xFFFF, 0};
}

const char* FlagNameOf(const Binding& b)
{
    switch (b.rule) {
    case BindingRule::MixLevel:
    case BindingRule::MixSign:
        return "inverted";
    case BindingRule::EffectLevel:
    case BindingRule::EffectLevelOn:
        return "off";
    case BindingRule::WorkMode:
    case BindingRule::Scene:
        return "auto";
    default:
        return "";
    }
}

ParamRange RangeOfBinding(const Binding& b, int row)
{
    // Rules that pack a flag beside the value: mix levels carry the polarity in bit 15, effect
    // levels an off bit and work mode or scene an auto bit in bit 7.
    switch (b.rule) {
    case BindingRule::MixLevel:
    case BindingRule::MixSign:
        return ParamRange {0, kMixMaxLevel, kMixPolarityBit};
    case BindingRule::EffectLevel:
    case BindingRule::EffectLevelOn:
        return ParamRange {0, kEffectMaxLevel, kEffectOffBit};
    case BindingRule::Mute:
        return ParamRange {0, 1, 0};
    case BindingRule::WorkMode:
    case BindingRule::Scene:
        return ParamRange {0, 1, kWorkModeAutoBit};
    case BindingRule::TapSwitch:
        return StorageRange(row);
    default:
        break;
    }
    // A radio's range is widened to the smallest min and largest max over every radio with the
    // same rule whose first row is this row; radios bound through their second row are not
    // included.
    if (b.kind == ControlKind::Radio) {
        ParamRange range {b.min, b.max, 0};
        for (const Binding& other : AllBindings()) {
            if (other.kind == ControlKind::Radio && other.rule == b.rule && other.first == row) {
                range.min = std::min(range.min, other.min);
                range.max = std::max(range.max, other.max);
            }
        }
        return range;
    }
    return ParamRange {b.min, b.max, 0};
}

// Runs after the binding pass and overwrites band and select rows. Each band holds kEqBandRows
// consecutive rows from band0, so offset / kEqBandRows is the band and offset % kEqBandRows the
// field: offset 2 * kEqBandRows + 2 is band 2's Gain.
void AddBandRows(std::vector<ParamFacts>& facts)
{
    static constexpr const char* kFields[kEqBandRows] = {"Type", "Frequency", "Gain", "Q", "Q2"};
    static constexpr int kMax[kEqBandRows]
        = {kBandTypeMax, kBandFrequencyMax, kBandGainMax, kBandQMax, kBandQ2Max};
    static constexpr const char* kUnits[kEqBandRows] = {"", "Hz", "dB", "", ""};
    for (const PageInfo& page : AllPages()) {
        for (int side = 0; side < 2; ++side) {
            const ChannelEq& channel = page.channels[static_cast<size_t>(side)];
            if (channel.selectRow == kNoParam)
                continue;
            const char* channelName = ChannelName(page.index, side);
            ParamFacts& select = facts[static_cast<size_t>(channel.selectRow)];
            select.page = page.index;
            select.pageCaption = page.defaultTabName;
            select.group = "EQ";
            select.caption = "EQ select";
            select.channel = channelName;
            // The select row's value is the band index 0 … bandCount - 1; bit 7 marks bypass.
            select.range = ParamRange {0, page.bandCount - 1, kEqBypassBit};
            select.flagName = "bypass";
            for (int offset = 0; offset < page.bandCount * kEqBandRows; ++offset) {
                ParamFacts& f = facts[static_cast<size_t>(channel.band0 + offset)];
                const int field = offset % kEqBandRows;
                f.page = page.index;
                f.pageCaption = page.defaultTabName;
                f.group = "EQ";
                f.caption = kFields[field];
                f.channel = channelName;
                f.band = offset / kEqBandRows;
                f.range = ParamRange {0, kMax[field], 0};
                f.unit = kUnits[field];
            }
        }
    }
}

// Rows come in start/limit pairs per bar, so n / 2 picks the bar: n = 3 (MIC limit) takes the
// range of bar 1's control. Page and channel set by earlier passes are kept.
void AddVolumeLimitRows(std::vector<ParamFacts>& facts)
{
    static constexpr const char* kCaptions[kVolumeLimitRows]
        = {"Music start", "Music limit", "MIC start", "MIC limit", "Effect start", "Effect limit"};
    const auto bar = VolumeBarRows();
    for (int n = 0; n < kVolumeLimitRows; ++n) {
        ParamFacts& f = facts[static_cast<size_t>(VolumeLimitRows()[static_cast<size_t>(n)].param)];
        f.group = "Volume limit";
        f.caption = kCaptions[n];
        f.range = ParamRange {0, bar[static_cast<size_t>(n / 2)].control.max, 0};
    }
}

std::vector<ParamFacts> BuildFacts()
{
    // Rows with no binding keep only name, storage range and readFromBox unless a later pass fills
    // them.
    std::vector<ParamFacts> facts(static_cast<size_t>(epi_Param_Count));
    for (int row = 0; row < epi_Param_Count; ++row) {
        ParamFacts& f = facts[static_cast<size_t>(row)];
        f.row = row;
        f.name = g_ParamDesc[static_cast<size_t>(row)].name;
        f.range = StorageRange(row);
        f.readFromBox = g_ParamDesc[static_cast<size_t>(row)].offset < kDefaultBlockBytes;
        const Binding* b = PrimaryBinding(row);
        if (b == nullptr)
            continue;
        f.page = b->page;
        if (IsPageIndex(b->page)) {
            f.pageCaption = PageAt(b->page).defaultTabName;
            // A stereo binding names side 1 for its second row and side 0 for its first.
            if (b->second != kNoParam)
                f.channel = ChannelName(b->page, b->second == row ? 1 : 0);
        }
        f.group = b->group != nullptr ? b->group : "";
        f.caption = CaptionOf(*b);
        f.range = RangeOfBinding(*b, row);
        f.flagName = FlagNameOf(*b);
        f.unit = UnitOf(b->format);
    }
    // Order matters: these passes overwrite what the binding pass set for the same rows.
    AddBandRows(facts);
    AddVolumeLimitRows(facts);
    return facts;
}

const std::vector<ParamFacts>& Facts()
{
    // Built once on the first call; the C++ runtime makes this initialisation safe when it first
    // runs on several threads at once.
    static const std::vector<ParamFacts> facts = BuildFacts();
    return facts;
}

// Chosen by caption: Type has no text, and every caption other than Type, Frequency and Gain (Q
// and Q2) uses QFieldText.
std::string BandText(const ParamFacts& f, uint16_t value)
{
    switch (std::string_view(f.caption) == "Type"        ? 0
            : std::string_view(f.caption) == "Frequency" ? 1
            : std::string_view(f.caption) == "Gain"      ? 2
                                                         : 3) {
    case 1:
        return FrequencyEditText(value) + "Hz";
    case 2:
        return GainEditText(value);
    case 3:
        return QFieldText(value);
    default:
        return {};
    }
}

} // namespace

std::span<const ParamFacts> AllParamFacts()
{
    return Facts();
}

const ParamFacts& FactsOf(int row)
{
    return Facts()[static_cast<size_t>(row)];
}

std::optional<int> FindParamByName(std::string_view name)
{
    // Exact, case-sensitive match over the catalogue; the first match wins.
    for (const ParamDesc& desc : g_ParamDesc) {
        if (name == desc.name)
            return desc.index;
    }
    return std::nullopt;
}

std::string ParamValueText(int row, const ParamBlock& block)
{
    // Out-of-range rows give empty text rather than indexing the table.
    if (row < 0 || row >= epi_Param_Count)
        return {};
    const ParamFacts& f = FactsOf(row);
    const uint16_t value = GetParam(row, block);
    // Rows with no flags in their range keep every bit here.
    const uint16_t bits = static_cast<uint16_t>(value & ~f.range.flags);
    std::string text;
    if (f.band >= 0) {
        text = BandText(f, bits);
    } else if (f.group == std::string_view("Volume limit")) {
        text = LevelText(bits);
    } else if (f.flagName == std::string_view("bypass")) {
        // The select row is shown 1-based with the bypass bit already stripped: stored 0x82 reads
        // "band 3 bypass".
        text = "band " + std::to_string(bits + 1);
    } else if (const Binding* b = PrimaryBinding(row);
               b != nullptr && b->rule == BindingRule::FilterMultiplier) {
        static constexpr const char* kMultipliers[] = {"x1", "x10", "x100"};
        // Multiplier positions 0, 1 and 2 read x1, x10 and x100; any other value gives no text.
        text = bits < std::size(kMultipliers) ? kMultipliers[bits] : "";
    } else if (b != nullptr && b->format != DisplayFormat::None) {
        FormatContext context;
        context.pitch = PitchTextContext::FullRefresh;
        // A filter frequency is an index at its multiplier, so its text needs the multiplier row
        // of the same block.
        if (b->format == DisplayFormat::FilterHz)
            context.multiple = GetParam(FilterMultipleRow(row), block);
        text = FormatBindingValue(*b, bits, context);
    }
    // The flag name is appended only where the fact has one, after a space when there is value
    // text.
    if ((value & f.range.flags) != 0 && *f.flagName != '\0')
        text += text.empty() ? std::string(f.flagName) : " " + std::string(f.flagName);
    return text;
}

const std::array<PageChannel, kPageChannelCount>& PageChannels()
{
    return kChannels;
}

std::optional<PageChannel> FindPageChannel(std::string_view name)
{
    // Exact name match against the twelve page channels.
    for (const PageChannel& channel : kChannels) {
        if (name == channel.name)
            return channel;
    }
    return std::nullopt;
}
