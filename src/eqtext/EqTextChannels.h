#pragma once
// The EQ channels a text import or export can address, by the short names the command line and
// the files use ("music-l", "mic-a", …), and where each lives in the parameter block.

#include "model/EqCurveSet.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace eqtext {

enum class Channel : uint8_t {
    MusicL,
    MusicR,
    MicA,
    MicB,
    Echo,
    Reverb,
    MainL,
    MainR,
    Center,
    Sub,
    SurL,
    SurR
};

struct ChannelInfo
{
    Channel id;
    const char* name; // "music-l", the command line's name
    const char* caption; // "Music L", an English source text (the UI translates it)
    int page; // channel page 0 … 6
    int channel; // 0 first, 1 second
};

inline constexpr int kChannelCount = 12;

std::span<const ChannelInfo, kChannelCount> AllChannels();
const ChannelInfo& Info(Channel channel);
// The channel of a name (exact, lower case), or nothing.
std::optional<Channel> ChannelByName(std::string_view name);
// The channel shown at a page's channel (0 or 1), or nothing.
std::optional<Channel> ChannelAt(int page, int channel);
// Where the channel's bands and filters live.
const EqChannelRows& RowsOf(Channel channel);

} // namespace eqtext
