// Frames out of a byte stream, however the stream was cut.
#include "common/NetWork/FrameAssembler.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// The bytes run 0, 1, 2, ... in order, so a dropped, repeated or reordered byte shows up in the
// comparison; three 64-byte frames stay below 256, so nothing wraps.
std::vector<uint8_t> Stream(size_t frames)
{
    std::vector<uint8_t> bytes(frames * kStreamFrameSize);
    std::iota(bytes.begin(), bytes.end(), uint8_t {0});
    return bytes;
}

} // namespace

class FrameAssemblerCuts : public ::testing::TestWithParam<std::vector<size_t>>
{
};

// Whatever the cuts, the callback must fire once per completed frame, and the frames joined
// together must equal the original stream.
TEST_P(FrameAssemblerCuts, YieldsTheSameFramesWhereverTheStreamIsCut)
{
    const std::vector<uint8_t> stream = Stream(3);
    FrameAssembler assembler;
    std::vector<uint8_t> out;
    size_t frames = 0;
    size_t at = 0;
    for (size_t cut : GetParam()) {
        assembler.Feed(stream.data() + at, cut, [&](const FrameAssembler::Frame& f) {
            ++frames;
            out.insert(out.end(), f.begin(), f.end());
        });
        at += cut;
    }
    ASSERT_EQ(at, stream.size());
    EXPECT_EQ(frames, 3u);
    EXPECT_EQ(out, stream);
    EXPECT_EQ(assembler.Buffered(), 0u);
}

// Each cut list sums to 192 bytes, which is three frames; the last list includes an empty feed and
// ends with the single byte that completes the third frame.
INSTANTIATE_TEST_SUITE_P(Cuts, FrameAssemblerCuts,
    ::testing::Values(std::vector<size_t> {192}, // three coalesced frames
        std::vector<size_t> {64, 64, 64}, // one per read
        std::vector<size_t> {1, 63, 100, 28}, // split and coalesced
        std::vector<size_t> {32, 32, 32, 32, 64}, // halves
        std::vector<size_t> {0, 191, 1}));

TEST(FrameAssembler, KeepsAPartialFrameUntilItIsCompleteAndResetDropsIt)
{
    const std::vector<uint8_t> stream = Stream(1);
    FrameAssembler assembler;
    int frames = 0;
    assembler.Feed(stream.data(), 40, [&](const auto&) { ++frames; });
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(assembler.Buffered(), 40u);
    // Reset discards the 40 buffered bytes, so the next 64-byte feed forms one frame starting at 0
    // instead of 40 old bytes plus 24 new ones.
    assembler.Reset();
    assembler.Feed(stream.data(), 64, [&](const auto& f) {
        ++frames;
        EXPECT_EQ(f[0], 0);
        EXPECT_EQ(f[63], 63);
    });
    EXPECT_EQ(frames, 1);
}
