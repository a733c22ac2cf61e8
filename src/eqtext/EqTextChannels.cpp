/*
 * Maps each of the twelve EQ channels to its command-line name, English caption and page/channel
 * position, and turns that position into the channel's rows in the curve set. The table is ordered
 * by enum value, which the static_assert enforces. So Info is a direct index, while the name and
 * position lookups are linear scans.
 */
#include "eqtext/EqTextChannels.h"

#include <array>

namespace eqtext {

namespace {

// clang-format off
constexpr std::array<ChannelInfo, kChannelCount> kChannels = {{
    {Channel::MusicL, "music-l", "Music L",  0, 0},
    {Channel::MusicR, "music-r", "Music R",  0, 1},
    {Channel::MicA,   "mic-a",   "MIC A",    1, 0},
    {Channel::MicB,   "mic-b",   "MIC B",    1, 1},
    {Channel::Echo,   "echo",    "Echo",     2, 0},
    {Channel::Reverb, "reverb",  "Reverb",   2, 1},
    {Channel::MainL,  "main-l",  "Main L",   3, 0},
    {Channel::MainR,  "main-r",  "Main R",   3, 1},
    {Channel::Center, "center",  "Center",   4, 0},
    {Channel::Sub,    "sub",     "SUB",      5, 0},
    {Channel::SurL,   "sur-l",   "SUR L",    6, 0},
    {Channel::SurR,   "sur-r",   "SUR R",    6, 1},
}};
// clang-format on

constexpr bool TableIsConsistent()
{
    // Compilation fails if an entry's id does not match its position, for example if the Echo and
    // Reverb lines were swapped.
    for (size_t i = 0; i < kChannels.size(); ++i) {
        if (static_cast<size_t>(kChannels[i].id) != i)
            return false;
    }
    return true;
}
static_assert(TableIsConsistent());

} // namespace

std::span<const ChannelInfo, kChannelCount> AllChannels()
{
    return kChannels;
}

const ChannelInfo& Info(Channel channel)
{
    // Indexing by the enum value relies on the order checked by TableIsConsistent.
    return kChannels[static_cast<size_t>(channel)];
}

std::optional<Channel> ChannelByName(std::string_view name)
{
    for (const ChannelInfo& info : kChannels) {
        if (name == info.name)
            return info.id;
    }
    return std::nullopt;
}

// Returns nothing for a position no entry holds. For example, page 5 channel 1 gives nothing,
// since SUB has only channel 0.
std::optional<Channel> ChannelAt(int page, int channel)
{
    for (const ChannelInfo& info : kChannels) {
        if (info.page == page && info.channel == channel)
            return info.id;
    }
    return std::nullopt;
}

const EqChannelRows& RowsOf(Channel channel)
{
    const ChannelInfo& info = Info(channel);
    // Every entry of the table names a channel of the curve set (checked by the tests).
    return *EqCurveSet::Rows(info.page, info.channel);
}

} // namespace eqtext
