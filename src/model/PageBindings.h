#pragma once
// The binding table of the main window: one row per control of the channel pages, the volume bar
// and the work-mode radios, naming the parameter(s) it shows and changes, its range, its value
// text and the rule it follows. Pages are built from it, events are routed by it (FindBinding),
// the refresh reads the block through it and ParamEditor writes through it. Beside it, one row of
// page facts per channel page (its object name and default tab name, selection, EQ select rows,
// band runs and filters) and the groups of the volume bar.
//
// Widget ids are looked up, never computed from the page digit: the mic page's pitch sliders
// (2140, 2141) carry the music page's digit and its expander sliders (2821 … 2824) an 8.
// The effect page's optional sliders (2339 … 2344, 2347 … 2356) are not bound: the page has none.
//
// Plain data, no Qt. Captions are the English source texts; the UI passes them through the
// translator (context "mainWindow").

#include "model/ParamBlock.h"
#include "model/ValueText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

inline constexpr int kNoParam = -1; // a row with one parameter has no second channel
inline constexpr int kNoPage = -1; // the volume bar and the work-mode radios belong to no page
inline constexpr int kPageCount = 7;

// Control ranges beyond those of the value scales.
inline constexpr int kFilterTypeMaxIndex = 4; // "Bessel 24dB" … "User 24dB"
inline constexpr int kLastFixedQFilterType = 2; // types 0 … 2 have a fixed Q: their Q slider is idle
inline constexpr int kMixMaxLevel = 200; // output mixes, bits 0 … 14
inline constexpr int kEffectMaxLevel = 100; // echo and reverb levels, bits 0 … 6
inline constexpr int kInputGainMaxValue = 18; // stored 9 = 0 dB
inline constexpr int kPitchLevelMaxValue = 240; // stored 120 = 0
inline constexpr int kFeedbackMaxValue = 16; // stored 8 = off
inline constexpr int kTapSwitchOnValue = 50; // what an echo tap switch writes when switched on

enum class ControlKind : uint8_t { Slider, Check, Radio, Combo, Switch };

// The value texts of the page controls.
enum class DisplayFormat : uint8_t {
    None, // no value text
    Level, // "%d"
    Percent, // "%d%"
    FilterHz, // channel HPF/LPF: "OFF" at 0 for an HPF, else Hz × the displayed multiplier; x100 snap
    EchoHpfHz, // echo/reverb HPF: "OFF" at 0, else "%.1fHz"
    EchoLpfHz, // echo/reverb LPF: "%dHz"
    Q, // "%.2f"
    LimitLevel, // "%ddBu" of value − the row's offset
    Attack, // "%.1fms"
    Release, // "Atk x %d"
    Ratio, // "%.1f"
    Delay, // "%.1fms=%.2fm"
    PitchLevel, // "OFF" at the centre (after a change) or 117 … 123 (full refresh), else "%.1f"
    InputGain, // "%ddB" of value − 9
    Feedback, // "OFF" at 8, else "%d" of value − 8
    ReverbTime, // "%.1fms" of the reverb time scale
    EchoRightDelay, // "%d%" of value − 50
    Plain, // "%d"
    Ms, // "%dms"
};

// What a control does beyond "the position is the value of the written channel(s)".
enum class BindingRule : uint8_t {
    Plain,
    MasterVolume, // clamped to the value of limitRow
    FilterFrequency, // channel HPF/LPF FREQ row: at x100 (Multiple row = FREQ row + 1) positions
                     // above 123 are stored as 124
    FilterQ, // the Q row, three rows after the filter's type row
    FilterMultiplier, // combo x1 / x10 / x100
    FilterType, // combo of the five filter types; the Q slider is usable for types above 2
    EchoFilter, // echo/reverb HPF or LPF row, stored as is
    MixLevel, // bits 0 … 14 of a mix; bit 15 (polarity) is kept
    MixSign, // check: bit 15 of the mix = 1 when unchecked
    EffectLevel, // bits 0 … 6 of an effect level; bit 7 (off) is kept
    EffectLevelOn, // check: bit 7 of the level = 1 when unchecked
    ChannelDelay, // one control per channel: never follows the page's selection
    Mute, // check, one per channel: 1 checked, 0 unchecked; never follows the selection
    TapSwitch, // on writes 50, off 0; shown on while the level is non-zero
    SourceSelect, // radio: SysMusicInPort_Gain = the radio's value
    SourceGain, // the gain row of the stored source (first = the gain row of source 0)
    ChannelSelect, // radio: the page's channel selection = the radio's value
    EqPass, // check: bit 7 of the EQ select row(s), bits 0 … 6 kept
    WorkMode, // radio Auto (1) / Manual (0): bit 7 of the four work-mode rows
    Scene, // radio Sing (0) / Disco (1): switches the scene
};

// The filter a control belongs to: formats the "OFF" text and names the curve part to recompute.
enum class FilterPart : uint8_t { None, HighPass, LowPass };

struct Binding
{
    int id = 0; // widget id
    ControlKind kind = ControlKind::Slider;
    int page = kNoPage; // page index 0 … 6, or kNoPage
    int min = 0; // position range; a radio stands for one value: min == max == that value
    int max = 0;
    int first = kNoParam; // catalogue row of the first channel (or the only one); kNoParam: the
                          // effect page's selection, which is no parameter
    int second = kNoParam; // catalogue row of the second channel, kNoParam for a single parameter
    int textId = 0; // the value text, 0 for none
    DisplayFormat format = DisplayFormat::None;
    BindingRule rule = BindingRule::Plain;
    FilterPart filter = FilterPart::None;
    int limitRow = kNoParam; // MasterVolume: the row that limits the volume
    int offset = 0; // LimitLevel: what is subtracted for the dBu text
    const char* caption = ""; // the text shown next to the control
    const char* group = nullptr; // the caption of its group where captions repeat
};

// How a page selects its channel.
enum class SelectionKind : uint8_t {
    None, // one channel (center, SUB)
    Parameter, // a parameter of the block (music, mic, main, SUR)
    ModelValue, // a value the model keeps (effect: Echo or Reverb, no "both")
};

// One channel of a page's EQ: the EQ select row, band 0's mode row and the filters drawn with it.
struct ChannelEq
{
    int selectRow; // bit 7 bypass, bits 0 … 6 the band being edited; kNoParam: no such channel
    int band0; // mode row of band 0; bands follow every kEqBandRows rows
    int highPassRow; // filter type row (Type, FREQ, Multiple, Q), or the echo/reverb HPF row
    int lowPassRow; // filter type row, or the echo/reverb LPF row
};

struct PageInfo
{
    int index; // 0 … 6
    int digit; // P in the widget ids: index + 1
    const char* pageName; // object name of the page in the page container ("tab_page_music")
    const char* defaultTabName; // the tab's name until the user renames it (a source text)
    SelectionKind selection;
    int selectionRow; // SelectionKind::Parameter: the row; otherwise kNoParam
    std::array<int, 3> channelRadios; // radio ids for selection 0, 1, 2; 0 where there is none
    int eqGroup; // the group of ResetEqGroup
    int bandCount;
    std::array<ChannelEq, 2> channels; // first, second (selectRow kNoParam where single)
    bool echoFilters; // the filter rows are the echo/reverb rows (one row per filter)
    const char* eqArea; // name of the page's EQ area
    int eqPassId; // "EQ PASS" check 1P50
    int eqResetId; // "EQ Reset" button 9P00
};

// --- lookups ------------------------------------------------------------------------------------

std::span<const Binding> AllBindings();
// The rows of one page (kNoPage: the volume bar and the work-mode radios), in table order.
std::span<const Binding> BindingsOfPage(int page);
// The row of a widget id; nullptr for an id that is not bound.
const Binding* FindBinding(int widgetId);

constexpr bool IsPageIndex(int index)
{
    return index >= 0 && index < kPageCount;
}
const PageInfo& PageAt(int page); // page 0 … 6
std::span<const PageInfo, kPageCount> AllPages();

// The volume bar under the caption: one group per master volume, in bar order (music, MIC,
// effect). The group holds the caption, slider and value text of the volume's row of the table.
struct VolumeBarRow
{
    const Binding& control; // the MasterVolume row: slider and text ids, maximum, volume, limit, caption
    const char* groupName; // object name of the group ("musicWnd")
};
inline constexpr int kVolumeBarRows = 3;
std::span<const VolumeBarRow, kVolumeBarRows> VolumeBarRows();

// The EQ band widgets of a page: gain slider 2P00 + b, Q spin 3P00 + b, gain edit 4P00 + b,
// frequency edit 6P00 + b, Q field 7P00 + b, type radio 10000 + P·1000 + 10·b + t.
enum class EqWidget : uint8_t { GainSlider, QSpin, GainEdit, FrequencyEdit, QField, TypeRadio };
struct EqWidgetRef
{
    int page;
    int band;
    EqWidget widget;
    int type; // TypeRadio: the band type 0 … 3
};
std::optional<EqWidgetRef> FindEqWidget(int widgetId);
int EqWidgetId(int page, int band, EqWidget widget, int type = 0);

// --- reading the block --------------------------------------------------------------------------
// `selection` is the page's channel selection (0 first, 1 second, 2 both); see ParamEditor.

// A page's selection: its parameter (a stored value above 2 reads as 0), the model's effect
// selection for the effect page, 0 for the pages with one channel.
int PageSelection(int page, const ParamBlock& block, int effectSelection);

// The channel a page shows: the second for selection 1, the first otherwise.
inline int DisplayedChannel(int selection)
{
    return selection == 1 ? 1 : 0;
}
// The row a control shows (the source gain: the gain row of the stored source, source 0 when the
// stored source is above 3; the effect selection radios: kNoParam).
int DisplayedRow(const Binding& binding, const ParamBlock& block, int selection);

// The stored source of the music input (SysMusicInPort_Gain) and whether it names one of the
// four gain rows (0 … 3). A source above 3 displays as source 0 and its gain is not editable.
int StoredSource(const ParamBlock& block);
bool SourceIsValid(const ParamBlock& block);

// The position a control shows: sliders and combos the value with the flag bits removed, checks
// and switches 1 when checked, radios 1 when they are the selected one.
int ControlPosition(const Binding& binding, const ParamBlock& block, int selection);
// Whether the control can be used: the source gain only for a stored source 0 … 3, a filter's Q
// slider only for the types above 2 of the displayed channel, Sing and Disco only in Manual.
bool ControlEnabled(const Binding& binding, const ParamBlock& block, int selection);

// --- texts --------------------------------------------------------------------------------------

struct FormatContext
{
    int multiple = 0; // the displayed channel's filter multiplier (0 x1, 1 x10, 2 x100)
    PitchTextContext pitch = PitchTextContext::AfterChange; // after a change or in a full refresh
};

// The value text of a control at a position (the format's text; an empty text for None).
std::string FormatBindingValue(const Binding& binding, int position, const FormatContext& context);
// The text a control shows for the block: the position and the context read from it.
std::string BindingText(
    const Binding& binding, const ParamBlock& block, int selection, PitchTextContext pitch);
// The multiplier row of a channel filter's FREQ row (Type, FREQ, Multiple, Q).
inline int FilterMultipleRow(int freqRow)
{
    return freqRow + 1;
}
