/*
 * Compares two sets of device settings field by field and turns chosen differences into writes.
 * Fields builds the catalogue once: each parameter row becomes one or more fields, each a masked
 * part of the row with its own text format and display name, grouped by page. Compare yields a
 * DiffRow for every field whose masked bits differ, once per scene for output-section rows and
 * once for the active block otherwise. PlanWrites merges the ticked rows into full row values on
 * the destination's own values, ApplyWrites stores them, and FailedRows checks afterwards which
 * rows did not take. Settings come from the live model, a PC-mode file, or two blocks.
 */
#include "compare/Compare.h"

#include "model/ValueText.h"
#include "model/VolumeLimits.h"
#include "presets/PcModeFolder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <sstream>

namespace vlxcompare {
namespace {

// Rows that pack two values: a mix level with its sign in the top bit, and an effect level or an
// EQ band index in the low 7 bits next to a flag in bit 7.
constexpr uint16_t kMixSignBit = 0x8000;
constexpr uint16_t kEffectOffBit = 0x80;
constexpr uint16_t kEqBypassBit = 0x80;
constexpr uint16_t kEffectLevelBits = 0x7F;
constexpr uint16_t kEditedBandBits = 0x7F;

// How a field's value reads.
enum class FieldFormat : uint8_t {
    Binding, // the binding's value text (a slider's text; a combo's item)
    CheckSet, // "On" while the field's bits are set
    CheckClear, // "On" while the field's bits are clear (a mix's polarity, an effect's enable)
    NonZero, // "On" while the row is non-zero (a mute)
    Radio, // the caption of the radio standing for the value
    BandType,
    BandFrequency,
    BandGain,
    BandQ,
    EditedBand, // "Band n"
    Number,
};

// One comparable part of a row. A row can give several fields with different masks, e.g. a mix
// level and its sign.
struct Field
{
    int row = 0;
    uint16_t mask = 0xFFFF;
    FieldFormat format = FieldFormat::Number;
    const Binding* binding = nullptr;
    int page = kNoPage;
    const char* group = nullptr;
    const char* caption = nullptr;
    int band = -1;
    const char* channel = nullptr;
    bool volumeLimit = false;
    bool perScene = false; // an output-section row: one per scene
    bool system = false; // behind the parameter bytes: only when both sides hold them
    std::array<std::string, 3> names; // by Scene: the name, then with " [Sing]", " [Disco]"
};

constexpr std::array<const char*, 5> kFilterTypes
    = {"Bessel 24dB", "Butterworth 24dB", "Link Riley 24dB", "User 12dB", "User 24dB"};
constexpr std::array<const char*, 3> kMultipliers = {"x1", "x10", "x100"};
constexpr std::array<const char*, 4> kBandTypes = {"BYPASS", "Band Pass", "Low Shelf", "Hign Shelf"};
constexpr std::array<const char*, kEqBandRows> kBandFields = {"Type", "Frequency", "Gain", "Q", "Q"};
constexpr std::array<const char*, 4> kSourceNames = {"1", "2", "3(Bluetooth)", "4(Digital)"};

// The channel names of a page with two channels (first, second).
std::array<const char*, 2> ChannelNames(int page)
{
    // Pages 4 and 5 get no channel names, so their fields carry no channel suffix; every page not
    // listed reads L and R.
    switch (page) {
    case 1:
        return {"A", "B"};
    case 2:
        return {"Echo", "Reverb"};
    case 4:
    case 5:
        return {nullptr, nullptr};
    default:
        return {"L", "R"};
    }
}

// The page of a row that no control shows, by the catalogue's sections.
int PageOfUnboundRow(int row)
{
    // Relies on the catalogue's row order: each bound is the first row of the next section, so a
    // row in [epi_Mic_LinkAdjust, epi_OutNoiseGate_TU) falls on page 1.
    if (row < epi_Mic_LinkAdjust)
        return kNoPage; // the master volumes
    if (row < epi_OutNoiseGate_TU)
        return 1;
    if (row < epi_EchoEFFLevel)
        return 3;
    if (row < epi_Music_LinkAdjust)
        return 2;
    if (row < epi_Main_LinkAdjust)
        return 0;
    if (row < epi_SubWorkMode)
        return 3;
    if (row < epi_SCWorkMode)
        return 5;
    if (row < epi_Sur_LinkAdjust)
        return 4;
    if (row < epi_SysMusicInPort_Gain)
        return 6;
    return kNoPage;
}

bool IsExcluded(int row)
{
    // Work-mode rows and the control, key-lock, recall and save rows are never compared or
    // written.
    return std::find(kWorkModeRows.begin(), kWorkModeRows.end(), row) != kWorkModeRows.end()
        || row == epi_SysControl_Mode || row == epi_SysAutoKeyLockMode || row == epi_RecallMode
        || row == epi_SavetoMode;
}

// A caption as a name part: no trailing colon, "&&" read as "&".
std::string Part(const char* text)
{
    std::string s = text != nullptr ? text : "";
    // Each "&&" loses one '&' and the search resumes past the kept one, so "&&&&" becomes "&&".
    for (size_t at = s.find("&&"); at != std::string::npos; at = s.find("&&", at + 1))
        s.erase(at, 1);
    // Trailing colons and spaces go, so "Gain: " becomes "Gain".
    while (!s.empty() && (s.back() == ':' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Joins the page's tab name, group and caption with " · ", skipping empty parts. For tab "T",
// group "EQ", band 2, caption "Gain" and channel "L", the name is "T · EQ · Band 3 Gain (L)".
std::string ComposeName(const Field& f)
{
    std::string name;
    auto add = [&name](const std::string& part) {
        if (part.empty())
            return;
        if (!name.empty())
            name += " \xC2\xB7 "; // " · "
        name += part;
    };
    if (IsPageIndex(f.page))
        add(Part(PageAt(f.page).defaultTabName));
    add(Part(f.group));
    std::string caption;
    if (f.band >= 0)
        caption = "Band " + std::to_string(f.band + 1) + " " + Part(f.caption);
    else
        caption = Part(f.caption);
    if (f.channel != nullptr)
        caption += " (" + Part(f.channel) + ")";
    add(caption);
    return name;
}

// The channel of `row` in a binding with two channels.
const char* ChannelOf(const Binding& b, int row)
{
    // Only a binding with two rows on a real page names a channel: its first row takes the first
    // name, any other row the second.
    if (b.second == kNoParam || !IsPageIndex(b.page))
        return nullptr;
    return ChannelNames(b.page)[row == b.first ? 0 : 1];
}

Field FromBinding(int row, const Binding& b, uint16_t mask, FieldFormat format)
{
    Field f;
    f.row = row;
    f.mask = mask;
    f.format = format;
    f.binding = &b;
    f.page = b.page;
    f.group = b.group;
    f.caption = b.caption;
    f.channel = ChannelOf(b, row);
    return f;
}

// The EQ band a row belongs to, as a field; false for a row of no shown band.
bool BandField(int row, Field& out)
{
    for (const PageInfo& page : AllPages()) {
        for (size_t c = 0; c < page.channels.size(); ++c) {
            const ChannelEq& channel = page.channels[c];
            if (channel.selectRow == kNoParam)
                continue;
            const int offset = row - channel.band0;
            if (offset < 0 || offset >= page.bandCount * kEqBandRows)
                continue;
            const int field = offset % kEqBandRows;
            out.row = row;
            out.page = page.index;
            out.group = "EQ";
            out.band = offset / kEqBandRows;
            // Field 4 is a second Q row, captioned separately from field 3.
            out.caption = field == 4 ? "Q (shelf)" : kBandFields[static_cast<size_t>(field)];
            out.format = field == 0 ? FieldFormat::BandType
                : field == 1        ? FieldFormat::BandFrequency
                : field == 2        ? FieldFormat::BandGain
                                    : FieldFormat::BandQ;
            // Channel names are given only when the page's second channel has a select row.
            out.channel = page.channels[1].selectRow != kNoParam ? ChannelNames(page.index)[c] : nullptr;
            return true;
        }
    }
    return false;
}

// The checks run in priority order and the first that matches decides all of the row's fields and
// returns. Work-mode and scene bindings are never used for a field.
void AddFieldsOfRow(int row, std::vector<Field>& out)
{
    if (IsExcluded(row))
        return;
    std::vector<const Binding*> bindings;
    for (const Binding& b : AllBindings()) {
        if ((b.first == row || b.second == row) && b.rule != BindingRule::WorkMode
            && b.rule != BindingRule::Scene)
            bindings.push_back(&b);
    }
    auto find = [&bindings](BindingRule rule) -> const Binding* {
        for (const Binding* b : bindings) {
            if (b->rule == rule)
                return b;
        }
        return nullptr;
    };

    if (const Binding* level = find(BindingRule::MixLevel)) {
        // The level takes every bit but the sign, and the sign field reads "On" while the sign bit
        // is clear.
        out.push_back(FromBinding(row, *level, static_cast<uint16_t>(~kMixSignBit), FieldFormat::Binding));
        if (const Binding* sign = find(BindingRule::MixSign))
            out.push_back(FromBinding(row, *sign, kMixSignBit, FieldFormat::CheckClear));
        return;
    }
    if (const Binding* level = find(BindingRule::EffectLevel)) {
        out.push_back(FromBinding(row, *level, kEffectLevelBits, FieldFormat::Binding));
        if (const Binding* on = find(BindingRule::EffectLevelOn))
            out.push_back(FromBinding(row, *on, kEffectOffBit, FieldFormat::CheckClear));
        return;
    }
    if (const Binding* pass = find(BindingRule::EqPass)) {
        out.push_back(FromBinding(row, *pass, kEqBypassBit, FieldFormat::CheckSet));
        // One EqPass row holds both the bypass flag and the edited band index, so one binding
        // gives two fields.
        Field edited = FromBinding(row, *pass, kEditedBandBits, FieldFormat::EditedBand);
        edited.group = "EQ";
        edited.caption = "Edited band";
        out.push_back(edited);
        return;
    }
    // Only the binding's first row becomes the radio field; a second row falls through to the
    // later checks.
    if (const Binding* radio = find(BindingRule::ChannelSelect); radio != nullptr && radio->first == row) {
        Field f = FromBinding(row, *radio, 0xFFFF, FieldFormat::Radio);
        f.caption = "Channel";
        out.push_back(f);
        return;
    }
    if (const Binding* radio = find(BindingRule::SourceSelect)) {
        Field f = FromBinding(row, *radio, 0xFFFF, FieldFormat::Radio);
        // The source selector's group becomes its caption and the group is cleared, so the name
        // does not say it twice.
        f.group = nullptr;
        f.caption = radio->group;
        out.push_back(f);
        return;
    }
    // The four music input gains share one binding, looked up in the catalogue. The channel is
    // named by the row's distance from epi_Sys_Music_AIN1Gain, so the third row reads
    // "3(Bluetooth)".
    if (row >= epi_Sys_Music_AIN1Gain && row <= epi_Sys_Music_SPDIFGain) {
        const Binding* gain = FindBinding(2132);
        Field f = FromBinding(row, *gain, 0xFFFF, FieldFormat::Binding);
        f.channel = kSourceNames[static_cast<size_t>(row - epi_Sys_Music_AIN1Gain)];
        out.push_back(f);
        return;
    }
    if (const Binding* mute = find(BindingRule::Mute)) {
        out.push_back(FromBinding(row, *mute, 0xFFFF, FieldFormat::NonZero));
        return;
    }
    if (!bindings.empty()) {
        const Binding* b = bindings.front();
        out.push_back(FromBinding(row, *b, 0xFFFF, FieldFormat::Binding));
        return;
    }
    // A row with no binding is an EQ band row, a volume-limit row, or else a plain number named
    // from g_ParamDesc and placed by PageOfUnboundRow.
    Field f;
    if (BandField(row, f)) {
        out.push_back(f);
        return;
    }
    for (const VolumeLimitRow& limit : VolumeLimitRows()) {
        if (limit.param == row) {
            f.row = row;
            f.group = "Volume Limit";
            f.caption = limit.caption;
            f.volumeLimit = true;
            out.push_back(f);
            return;
        }
    }
    f.row = row;
    f.page = PageOfUnboundRow(row);
    f.caption = g_ParamDesc[static_cast<size_t>(row)].name;
    out.push_back(f);
}

// Page order: pages 0 … 6, then the rows of no page.
int PageOrder(int page)
{
    // Rows of no page sort after page 6.
    return IsPageIndex(page) ? page : kPageCount;
}

// Every field of the catalogue in the order of a result, built once.
const std::vector<Field>& Fields()
{
    // Built on first use inside a function-local static, so later calls reuse the same vector.
    static const std::vector<Field> fields = [] {
        std::vector<Field> all;
        for (int row = 0; row < epi_Param_Count; ++row)
            AddFieldsOfRow(row, all);
        for (Field& f : all) {
            const int offset = g_ParamDesc[static_cast<size_t>(f.row)].offset;
            // Per-scene and system are decided by the row's byte offset, not by its binding.
            f.perScene = offset >= kOutputSectionBegin && offset < kOutputSectionEnd;
            f.system = offset >= kEffectBytes;
            const std::string name = ComposeName(f);
            f.names = {name, name + " [Sing]", name + " [Disco]"};
        }
        // The rows were added in ascending order, and a stable sort keeps that order inside each
        // page; only the grouping by page changes.
        std::stable_sort(all.begin(), all.end(),
            [](const Field& x, const Field& y) { return PageOrder(x.page) < PageOrder(y.page); });
        return all;
    }();
    return fields;
}

std::string OnOff(bool on)
{
    return on ? "On" : "Off";
}

// Text comes from the masked bits, except NonZero, which tests the whole value.
std::string FieldText(const Field& f, const ParamBlock& block)
{
    const uint16_t value = GetParam(f.row, block);
    const int bits = value & f.mask;
    switch (f.format) {
    case FieldFormat::Binding: {
        const Binding& b = *f.binding;
        if (b.rule == BindingRule::FilterMultiplier)
            return bits < static_cast<int>(kMultipliers.size()) ? kMultipliers[static_cast<size_t>(bits)]
                                                                : std::to_string(bits);
        if (b.rule == BindingRule::FilterType)
            return bits < static_cast<int>(kFilterTypes.size()) ? kFilterTypes[static_cast<size_t>(bits)]
                                                                : std::to_string(bits);
        if (b.format == DisplayFormat::None)
            return std::to_string(bits);
        FormatContext context;
        context.pitch = PitchTextContext::FullRefresh;
        // A filter frequency's text depends on the multiplier row read from the same block.
        if (b.format == DisplayFormat::FilterHz)
            context.multiple = GetParam(FilterMultipleRow(f.row), block);
        return FormatBindingValue(b, bits, context);
    }
    case FieldFormat::CheckSet:
        return OnOff(bits != 0);
    case FieldFormat::CheckClear:
        return OnOff(bits == 0);
    case FieldFormat::NonZero:
        return OnOff(value != 0);
    case FieldFormat::Radio:
        // The radio whose min equals the bits names the value; with no match the number shows.
        for (const Binding& b : AllBindings()) {
            if (b.first == f.row && b.kind == ControlKind::Radio && b.min == bits)
                return Part(b.caption);
        }
        return std::to_string(bits);
    case FieldFormat::BandType:
        return bits < static_cast<int>(kBandTypes.size()) ? kBandTypes[static_cast<size_t>(bits)]
                                                          : std::to_string(bits);
    case FieldFormat::BandFrequency:
        return FrequencyEditText(bits) + "Hz";
    case FieldFormat::BandGain:
        return GainEditText(bits);
    case FieldFormat::BandQ:
        return QFieldText(bits);
    case FieldFormat::EditedBand:
        return "Band " + std::to_string(bits + 1);
    case FieldFormat::Number:
        break;
    }
    return std::to_string(bits);
}

// valueA and valueB hold whole row values, not masked ones, so Plan can apply the mask itself.
DiffRow MakeRow(const Field& f, Scene scene, const ParamBlock& a, const ParamBlock& b)
{
    DiffRow r;
    r.scene = scene;
    r.row = f.row;
    r.mask = f.mask;
    r.valueA = GetParam(f.row, a);
    r.valueB = GetParam(f.row, b);
    r.textA = FieldText(f, a);
    r.textB = FieldText(f, b);
    if (r.textA == r.textB) {
        // Two values that read the same (a pitch inside the dead zone): say which is which.
        r.textA += " [" + std::to_string(r.valueA & f.mask) + "]";
        r.textB += " [" + std::to_string(r.valueB & f.mask) + "]";
    }
    r.page = f.page;
    r.group = f.group;
    r.caption = f.caption;
    r.band = f.band;
    r.channel = f.channel;
    r.name = f.names[static_cast<size_t>(scene)];
    r.volumeLimit = f.volumeLimit;
    return r;
}

template<typename RowPtrs> WritePlan Plan(const RowPtrs& rows, Side from, const Settings& destination)
{
    WritePlan plan;
    plan.singActive = destination.singActive;
    // Per scene, the destination's values with the ticked bits replaced, for each touched row.
    std::array<std::vector<std::pair<int, uint16_t>>, 2> touched;
    // Where a row already is in its scene's list (-1: not yet), so that fields of one row merge.
    std::array<std::array<int, epi_Param_Count>, 2> at {};
    for (auto& scene : at)
        scene.fill(-1);
    for (const DiffRow* r : rows) {
        // A common row goes to the scene that is active in the destination, because that block
        // holds the common rows.
        const bool disco = r->scene == Scene::Disco || (r->scene == Scene::Common && !destination.singActive);
        auto& list = touched[disco ? 1 : 0];
        int& position = at[disco ? 1 : 0][static_cast<size_t>(r->row)];
        const uint16_t source = from == Side::A ? r->valueA : r->valueB;
        if (position < 0) {
            position = static_cast<int>(list.size());
            // A row's first touch starts from the destination's current value, so bits outside any
            // ticked mask are kept.
            list.emplace_back(r->row, destination.Value(disco ? Scene::Disco : Scene::Sing, r->row));
        }
        uint16_t& value = list[static_cast<size_t>(position)].second;
        // Destination 0x0123, mask 0x8000 and source 0x8005 give 0x8123. A second field of the
        // same row then overlays its own bits on that result.
        value = static_cast<uint16_t>((value & ~r->mask) | (source & r->mask));
    }
    for (size_t s = 0; s < 2; ++s) {
        // Each list holds each row only once, so this orders the writes by row.
        std::sort(touched[s].begin(), touched[s].end());
        auto& out = s == 0 ? plan.sing : plan.disco;
        for (const auto& [row, value] : touched[s])
            out.push_back(RowValue {row, value});
    }
    return plan;
}

} // namespace

// Common reads as "Both".
const char* SceneName(Scene scene)
{
    switch (scene) {
    case Scene::Sing:
        return "Sing";
    case Scene::Disco:
        return "Disco";
    case Scene::Common:
        break;
    }
    return "Both";
}

const ParamBlock& Settings::BlockOf(Scene scene) const
{
    // Common maps to the active scene's block.
    switch (scene) {
    case Scene::Sing:
        return sing;
    case Scene::Disco:
        return disco;
    case Scene::Common:
        break;
    }
    return Active();
}

ParamBlock& Settings::BlockOf(Scene scene)
{
    // Safe to cast away const: this overload is reached only through a non-const Settings.
    return const_cast<ParamBlock&>(static_cast<const Settings&>(*this).BlockOf(scene));
}

uint16_t Settings::Value(Scene scene, int row) const
{
    // Rows outside the output section are read from the active block whatever scene is asked for.
    const int offset = g_ParamDesc[static_cast<size_t>(row)].offset;
    const bool perScene = offset >= kOutputSectionBegin && offset < kOutputSectionEnd;
    return GetParam(row, perScene ? BlockOf(scene) : Active());
}

Settings SettingsFromModel(const ParamModel& model)
{
    Settings s;
    // Sing is active while the low 7 bits of the main work mode are 0. The active scene's block is
    // the model's current image, and the other comes from its stored image.
    s.singActive = (model.GetParam(epi_MainWorkMode) & 0x7F) == 0;
    s.sing = s.singActive ? model.Current() : model.SingImage();
    s.disco = s.singActive ? model.DiscoImage() : model.Current();
    s.hasSystemRows = true;
    return s;
}

Settings SettingsFromPcMode(const PcModeData& data)
{
    const PcModeBlocks blocks = BlocksForWrite(data);
    Settings s;
    s.sing = blocks.sing;
    s.disco = blocks.disco;
    s.singActive = data.singActive;
    // A PC-mode file holds only the parameter bytes, so comparisons with it skip the system rows.
    s.hasSystemRows = false;
    return s;
}

Settings SettingsFromBlocks(const ParamBlock& sing, const ParamBlock& disco, bool singActive)
{
    Settings s;
    s.sing = sing;
    s.disco = disco;
    s.singActive = singActive;
    s.hasSystemRows = true;
    return s;
}

Settings FactorySettings()
{
    return Settings {};
}

PcModeData PcModeFromSettings(const Settings& settings)
{
    PcModeData data;
    // The common rows live in the active scene's block; a recall makes it current again.
    std::copy_n(settings.sing.bytes.begin(), kEffectBytes, data.sing.begin());
    std::copy_n(settings.disco.bytes.begin(), kEffectBytes, data.disco.begin());
    data.singActive = settings.singActive;
    return data;
}

bool ReadSettingsFile(const std::filesystem::path& path, Settings& out, std::string& why)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        why = "the file cannot be read";
        return false;
    }
    // The size is checked before reading, so a huge file is never loaded into memory.
    if (size > kMaxModeFileBytes) {
        why = "the file is too large for a mode file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that exists but could not be opened or read.
    if (!in && !in.eof()) {
        why = "the file cannot be read";
        return false;
    }
    PcModeData data;
    switch (ReadModeFileText(text.str(), data)) {
    case ModeFileError::Ok:
        out = SettingsFromPcMode(data);
        return true;
    case ModeFileError::BadVersion:
        why = "not a mode file: no version 1 or 2";
        return false;
    case ModeFileError::BadSingText:
        why = "not a mode file: the Sing block is damaged";
        return false;
    case ModeFileError::BadDiscoText:
        why = "not a mode file: the Disco block is damaged";
        return false;
    case ModeFileError::ShortSingBlock:
        why = "not a mode file: the Sing block is too short";
        return false;
    case ModeFileError::ShortDiscoBlock:
        why = "not a mode file: the Disco block is too short";
        return false;
    }
    // Reached only for an error value not listed above.
    why = "not a mode file";
    return false;
}

std::vector<DiffRow> Compare(const Settings& a, const Settings& b)
{
    // System rows are compared only when both sides hold them.
    const bool system = a.hasSystemRows && b.hasSystemRows;
    const ParamBlock& activeA = a.Active();
    const ParamBlock& activeB = b.Active();
    auto differs = [](const Field& f, const ParamBlock& x, const ParamBlock& y) {
        return ((GetParam(f.row, x) ^ GetParam(f.row, y)) & f.mask) != 0;
    };
    // Counted first: a row is large, and growing the list would move every row made so far.
    size_t count = 0;
    for (const Field& f : Fields()) {
        if (f.system && !system)
            continue;
        // A per-scene field can give two rows, and this count must match the second pass exactly.
        if (f.perScene)
            count += (differs(f, a.sing, b.sing) ? 1 : 0) + (differs(f, a.disco, b.disco) ? 1 : 0);
        else
            count += differs(f, activeA, activeB) ? 1 : 0;
    }
    std::vector<DiffRow> rows;
    rows.reserve(count);
    for (const Field& f : Fields()) {
        if (f.system && !system)
            continue;
        if (f.perScene) {
            for (const Scene scene : {Scene::Sing, Scene::Disco}) {
                const ParamBlock& x = a.BlockOf(scene);
                const ParamBlock& y = b.BlockOf(scene);
                if (differs(f, x, y))
                    rows.push_back(MakeRow(f, scene, x, y));
            }
        } else if (differs(f, activeA, activeB)) {
            // Common rows compare the two active blocks even when the sides have different scenes
            // active.
            rows.push_back(MakeRow(f, Scene::Common, activeA, activeB));
        }
    }
    return rows;
}

const char* PageTitle(int page)
{
    // Rows of no page are titled "General".
    return IsPageIndex(page) ? PageAt(page).defaultTabName : "General";
}

WritePlan PlanWrites(std::span<const DiffRow> rows, Side from, const Settings& destination)
{
    // Turns the rows into pointers so both overloads share Plan.
    std::vector<const DiffRow*> pointers;
    pointers.reserve(rows.size());
    for (const DiffRow& r : rows)
        pointers.push_back(&r);
    return Plan(pointers, from, destination);
}

WritePlan PlanWrites(std::span<const DiffRow* const> rows, Side from, const Settings& destination)
{
    return Plan(rows, from, destination);
}

// Plan has already filed common rows under the destination's active scene, so storing by scene
// here also updates them.
void ApplyWrites(const WritePlan& plan, Settings& settings)
{
    for (const RowValue& v : plan.sing)
        StoreParam(v.index, v.value, settings.sing);
    for (const RowValue& v : plan.disco)
        StoreParam(v.index, v.value, settings.disco);
}

// Returns the positions in rows, not the row numbers, of those whose masked bits in `actual` do
// not equal the source side's value.
std::vector<size_t> FailedRows(std::span<const DiffRow* const> rows, Side from, const Settings& actual)
{
    std::vector<size_t> failed;
    for (size_t i = 0; i < rows.size(); ++i) {
        const DiffRow& r = *rows[i];
        const uint16_t want = from == Side::A ? r.valueA : r.valueB;
        if (((actual.Value(r.scene, r.row) ^ want) & r.mask) != 0)
            failed.push_back(i);
    }
    return failed;
}

} // namespace vlxcompare
