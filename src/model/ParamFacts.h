#pragma once
// What is known of each catalogue row outside the window, for tools that name parameters by their
// catalogue names (velvoxctl): where the row sits (page, group, caption, channel, EQ band), the
// raw values it takes, its unit and the text of a value as the page shows it. Derived from the
// binding table, the page facts and the volume limit rows, so it never disagrees with the window.
// Plain data, no Qt; captions are the binding table's English source texts.
//
// Example: FactsOf(epi_MusicL_HPF_FREQ) is page 0 ("Music"), group "HPF", caption "Frequency",
// channel "music-l", range 0 … 255 of the x1/x10/x100 table, unit "Hz"; and
// ParamValueText(epi_MusicL_HPF_FREQ, block) reads "437.0Hz" for index 161 at x1.

#include "model/ParamBlock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The raw values a row takes: the value bits (the raw value without `flags`) lie in min … max;
// `flags` are bits that carry a switch of their own (a mix's polarity, an effect level's "off", an
// EQ select row's bypass, the work mode's "Auto").
struct ParamRange
{
    int min = 0;
    int max = 0;
    uint16_t flags = 0;

    bool Contains(uint32_t value) const
    {
        if (value > 0xFFFF)
            return false;
        const int bits = static_cast<int>(value & ~static_cast<uint32_t>(flags));
        return bits >= min && bits <= max;
    }
};

struct ParamFacts
{
    int row = 0;
    const char* name = ""; // the catalogue name (MusicL_HPF_FREQ)
    int page = -1; // 0 … 6, -1 for rows on no page (volume bar, system rows)
    const char* pageCaption = ""; // the page's default tab name ("Music"), "" for none
    const char* group = ""; // "HPF", "EQ", "Volume", … ; "" for none
    const char* caption = ""; // "Frequency"; "" for a row no control shows
    const char* channel = ""; // "music-l", … (ChannelNames()); "" for a row of the whole page
    int band = -1; // the EQ band (0 …), -1 for none
    ParamRange range;
    const char* flagName = ""; // what the flag bits say when set: "inverted", "off", "bypass", "auto"
    const char* unit = ""; // "Hz", "dB", "dBu", "ms", "%", or ""
    // False for the box's own preset bookkeeping behind the 1402 bytes the box reports (RecallMode,
    // SavetoMode): a read of the box never brings their values.
    bool readFromBox = true;
};

// Every row, in catalogue order (index == row).
std::span<const ParamFacts> AllParamFacts();
const ParamFacts& FactsOf(int row);
// The row of a catalogue name (exact spelling), or nothing.
std::optional<int> FindParamByName(std::string_view name);

// The value text of the row's value in `block`, as the page shows it ("437.0Hz", "-3dBu", "OFF"),
// with the flag bits named ("inverted", "off", "bypass"); "" for a row that shows no text.
std::string ParamValueText(int row, const ParamBlock& block);

// The channels of the pages by their short names: music-l, music-r, mic-a, mic-b, echo, reverb,
// main-l, main-r, center, sub, sur-l, sur-r. `side` 0 is the page's first channel (L, A, Echo).
struct PageChannel
{
    const char* name;
    int page;
    int side;
};
inline constexpr int kPageChannelCount = 12;
const std::array<PageChannel, kPageChannelCount>& PageChannels();
std::optional<PageChannel> FindPageChannel(std::string_view name);
