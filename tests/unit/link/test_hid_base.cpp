// CHidBase over the in-process backend: enumeration, opening, report sizes, reads and wake-ups.
#include "LinkRig.h"
#include "common/HidDevice/HidBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace linktest;
using boxsim::SimDeviceOptions;

namespace {
// The function adds `devices` boxes at SimPath(0..n-1) with shared options. CHidBase keeps only a
// raw pointer, so each test holds the returned owner in scope for as long as the CHidBase object
// it creates.
std::unique_ptr<boxsim::SimHidBackend> MakeBackend(int devices, SimDeviceOptions options = {})
{
    auto backend = std::make_unique<boxsim::SimHidBackend>();
    for (int i = 0; i < devices; ++i)
        backend->AddDevice(SimPath(i), std::make_shared<boxsim::SimBox>(), options);
    return backend;
}
} // namespace

class EnumDevicesTest : public ::testing::TestWithParam<std::pair<int, int>>
{
};

// The device with another vendor id must be skipped. The return value counts every match, but at
// most ten paths are stored: 12 present returns 12 and stores 10.
TEST_P(EnumDevicesTest, ReturnsTheFullCountAndStoresAtMostTen)
{
    const auto [present, stored] = GetParam();
    boxsim::SimHidBackend backend;
    for (int i = 0; i < present; ++i)
        backend.AddDevice(SimPath(i), std::make_shared<boxsim::SimBox>());
    backend.AddDevice("sim://other", std::make_shared<boxsim::SimBox>(), SimDeviceOptions {0x1234, 0x0016});
    CHidBase hid(&backend);
    std::vector<std::string> paths;
    EXPECT_EQ(hid.EnumDevices(paths, 0x2B53, 0x0016), present);
    EXPECT_EQ(static_cast<int>(paths.size()), stored);
}

INSTANTIATE_TEST_SUITE_P(Counts, EnumDevicesTest,
    ::testing::Values(std::pair {0, 0}, std::pair {3, 3}, std::pair {10, 10}, std::pair {12, 10}));

struct VidPidCase
{
    const char* path;
    bool ok;
    uint16_t vid;
    uint16_t pid;
};

class ParseVidPidTest : public ::testing::TestWithParam<VidPidCase>
{
};

TEST_P(ParseVidPidTest, ReadsTheIdsAfterTheMarker)
{
    const VidPidCase& c = GetParam();
    uint16_t vid = 0;
    uint16_t pid = 0;
    EXPECT_EQ(CHidBase::ParseVidPid(c.path, vid, pid), c.ok) << c.path;
    if (c.ok) {
        EXPECT_EQ(vid, c.vid);
        EXPECT_EQ(pid, c.pid);
    }
}

// The markers must be upper case, each id must be four hex digits, and a path without the marker
// fails. "2B5G", lower case and a two-digit PID are all refused.
INSTANTIATE_TEST_SUITE_P(Paths, ParseVidPidTest,
    ::testing::Values(
        VidPidCase {R"(\\?\hid#VID_2B53&PID_0016#7&1a2b&0&0000#{4d1e55b2-f16f})", true, 0x2B53, 0x0016},
        VidPidCase {"#VID_2B53&PID_0016", true, 0x2B53, 0x0016},
        VidPidCase {R"(\\?\hid#VID_2B5G&PID_0016#x)", false, 0, 0},
        VidPidCase {R"(\\?\hid#vid_2b53&pid_0016#x)", false, 0, 0}, VidPidCase {"/dev/hidraw3", false, 0, 0},
        VidPidCase {"#VID_2B53&PID_00", false, 0, 0}));

class ReportLengthTest : public ::testing::TestWithParam<std::pair<int, bool>>
{
};

// The fourth option is the device's report byte length. Values 1-128 open, as the 65 and 128 cases
// show, while 0 and 129 are refused with one log line.
TEST_P(ReportLengthTest, LengthsOutsideOneTo128AreRefused)
{
    const auto [length, ok] = GetParam();
    auto backendPtr = MakeBackend(1, SimDeviceOptions {0x2B53, 0x0016, 65, length});
    auto& backend = *backendPtr;
    LogCapture log;
    CHidBase hid(&backend);
    EXPECT_EQ(hid.OpenDevice(SimPath(0)), ok);
    EXPECT_EQ(log.Count("invalide device report byte length."), ok ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReportLengthTest,
    ::testing::Values(
        std::pair {0, false}, std::pair {129, false}, std::pair {65, true}, std::pair {128, true}));

// An empty path is logged, an unknown one just fails, and a second open while one is held is
// refused. Closing twice is harmless, and the device can then be reopened.
TEST(HidBase, OpenTwiceAndUnknownPathsAreRefused)
{
    auto backendPtr = MakeBackend(1);
    auto& backend = *backendPtr;
    CHidBase hid(&backend);
    EXPECT_FALSE(hid.OpenDevice("sim://nowhere"));
    LogCapture log;
    EXPECT_FALSE(hid.OpenDevice(""));
    EXPECT_EQ(log.Count("Invalid parameter."), 1);
    ASSERT_TRUE(hid.OpenDevice(SimPath(0)));
    EXPECT_FALSE(hid.OpenDevice(SimPath(0)));
    EXPECT_EQ(log.Count("One device is already opened."), 1);
    hid.CloseDevice();
    hid.CloseDevice();
    EXPECT_TRUE(hid.OpenDevice(SimPath(0)));
}

// A write needs an open device and a length of 1-64. Here 64 is accepted, while 65 and 0 are
// refused, each with one log line.
TEST(HidBase, WriteLengthMustFitTheOutputReport)
{
    auto backendPtr = MakeBackend(1);
    auto& backend = *backendPtr;
    CHidBase hid(&backend);
    const uint8_t frame[65] = {CMD_LINK};
    LogCapture log;
    EXPECT_FALSE(hid.Write(frame, 64));
    EXPECT_EQ(log.Count("Please OpenDevice before Write."), 1);
    ASSERT_TRUE(hid.OpenDevice(SimPath(0)));
    EXPECT_TRUE(hid.Write(frame, 64));
    EXPECT_FALSE(hid.Write(frame, 65));
    EXPECT_FALSE(hid.Write(frame, 0));
    EXPECT_EQ(log.Count("invalide parameter."), 2);
}

TEST(HidBase, ReadReturnsTheBoxsReply)
{
    auto backendPtr = MakeBackend(1);
    auto& backend = *backendPtr;
    CHidBase hid(&backend);
    ASSERT_TRUE(hid.OpenDevice(SimPath(0)));
    Frame request = MakeLinkRequest(LINK_OPEN);
    SealFrame(request);
    ASSERT_TRUE(hid.Write(request.data(), 64));
    const uint8_t* frame = nullptr;
    ASSERT_TRUE(hid.Read(&frame));
    // The simulated box answers a sealed link-open with the reply code and version 15 in byte 6.
    EXPECT_EQ(frame[0], CMD_LINK + 1);
    EXPECT_EQ(frame[6], 15);
}

TEST(HidBase, WakeReaderEndsABlockedReadWithAZeroFrame)
{
    auto backendPtr = MakeBackend(1);
    auto& backend = *backendPtr;
    CHidBase hid(&backend);
    ASSERT_TRUE(hid.OpenDevice(SimPath(0)));
    std::atomic<int> result {-1};
    Frame seen {};
    // Filling with 0xEE means an all-zero result proves that Read handed back a zeroed frame.
    seen.fill(0xEE);
    std::thread reader([&] {
        const uint8_t* frame = nullptr;
        result = hid.Read(&frame) ? 1 : 0;
        if (frame != nullptr)
            std::copy_n(frame, 64, seen.begin());
    });
    // The wake is sent only once the reader holds the device handle; otherwise the test would not
    // cover a read that is already blocked.
    ASSERT_TRUE(WaitUntil([&] { return backend.OpenHandles(SimPath(0)) == 1; }));
    hid.WakeReader();
    reader.join();
    EXPECT_EQ(result.load(), 1);
    EXPECT_EQ(seen, Frame {});
}

TEST(HidBase, ReadFailsWhenTheDeviceIsRemoved)
{
    auto backendPtr = MakeBackend(1);
    auto& backend = *backendPtr;
    CHidBase hid(&backend);
    ASSERT_TRUE(hid.OpenDevice(SimPath(0)));
    std::atomic<int> result {-1};
    std::thread reader([&] {
        const uint8_t* frame = nullptr;
        result = hid.Read(&frame) ? 1 : 0;
    });
    // Removing the device ends the blocked read with false, and any later write fails.
    backend.RemoveDevice(SimPath(0));
    reader.join();
    EXPECT_EQ(result.load(), 0);
    const uint8_t frame[64] = {};
    EXPECT_FALSE(hid.Write(frame, 64));
}
