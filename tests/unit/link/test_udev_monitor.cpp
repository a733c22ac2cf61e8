// The hot-plug monitor: reading udev's HID_ID, turning udev events into arrival/removal with ids
// (also for a removed node whose parent is gone), the permission check, and a monitor thread that
// starts where udev is present and always stops promptly.
#include "common/HidDevice/UdevMonitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct HidIdCase
{
    const char* text;
    bool ok;
    uint16_t vendor;
    uint16_t product;
};

const HidIdCase kHidIdCases[] = {
    {"0003:00002B53:00000016", true, 0x2B53, 0x0016},
    {"0003:00002b53:00000016", true, 0x2B53, 0x0016},
    {"0005:0000046D:0000B01A", true, 0x046D, 0xB01A},
    {"3:2B53:16", true, 0x2B53, 0x0016},
    {"0003:0000FFFF:0000FFFF", true, 0xFFFF, 0xFFFF},
    {"0003:00000000:00000000", true, 0x0000, 0x0000},
    {"", false, 0, 0},
    {"0003", false, 0, 0},
    {"0003:00002B53", false, 0, 0},
    {"0003:00002B53:", false, 0, 0},
    {":00002B53:00000016", false, 0, 0},
    {"0003::00000016", false, 0, 0},
    {"0003:00012B53:00000016", false, 0, 0}, // vendor wider than 16 bits
    {"0003:00002B53:00010016", false, 0, 0}, // product wider than 16 bits
    {"0003:000002B53:00000016", false, 0, 0}, // nine digits
    {"0003:00002B53:00000016:", false, 0, 0},
    {"0003:00002B53:00000016:0001", false, 0, 0},
    {"0003:00002B5G:00000016", false, 0, 0},
    {"0003:0x2B53:00000016", false, 0, 0},
    {"0003: 2B53:00000016", false, 0, 0},
    {"0003:00002B53:00000016\n", false, 0, 0},
    {"0003;00002B53;00000016", false, 0, 0},
};

TEST(ParseHidId, ReadsVendorAndProductOrRefusesWithoutTouchingTheOutputs)
{
    for (const HidIdCase& c : kHidIdCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        uint16_t vendor = 0xAAAA;
        uint16_t product = 0x5555;
        EXPECT_EQ(ParseHidId(c.text, vendor, product), c.ok);
        EXPECT_EQ(vendor, c.ok ? c.vendor : 0xAAAA);
        EXPECT_EQ(product, c.ok ? c.product : 0x5555);
    }
}

// One udev event in, what the callback gets out (nothing when `reported` is false).
struct DecodeStep
{
    const char* action;
    const char* devnode;
    const char* hidId;
    bool reported;
    DeviceEvent event;
    uint16_t vendor;
    uint16_t product;
};

void RunSteps(HidrawEventDecoder& decoder, const std::vector<DecodeStep>& steps)
{
    int index = 0;
    for (const DecodeStep& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++) + ": " + step.action + " " + step.devnode);
        const auto decoded = decoder.Decode(step.action, step.devnode, step.hidId);
        ASSERT_EQ(decoded.has_value(), step.reported);
        if (!decoded)
            continue;
        EXPECT_EQ(decoded->event, step.event);
        EXPECT_EQ(decoded->node.path, step.devnode);
        EXPECT_EQ(decoded->node.vendorId, step.vendor);
        EXPECT_EQ(decoded->node.productId, step.product);
    }
}

constexpr auto Arrival = DeviceEvent::Arrival;
constexpr auto Removal = DeviceEvent::RemoveComplete;

TEST(HidrawEventDecoder, ArrivalCarriesTheParentIdsAndRemovalReportsThemAgain)
{
    HidrawEventDecoder decoder;
    RunSteps(decoder,
        {
            {"add", "/dev/hidraw3", "0003:00002B53:00000016", true, Arrival, 0x2B53, 0x0016},
            {"add", "/dev/hidraw4", "0003:0000046D:0000C52B", true, Arrival, 0x046D, 0xC52B},
            // At removal the parent is gone: no HID_ID.
            {"remove", "/dev/hidraw3", "", true, Removal, 0x2B53, 0x0016},
            {"remove", "/dev/hidraw4", "", true, Removal, 0x046D, 0xC52B},
            // Removed once: a second removal of the same node no longer knows its ids.
            {"remove", "/dev/hidraw3", "", true, Removal, 0, 0},
        });
}

TEST(HidrawEventDecoder, IgnoresOtherActionsNodelessEventsAndUnreadableArrivals)
{
    HidrawEventDecoder decoder;
    RunSteps(decoder,
        {
            {"change", "/dev/hidraw1", "0003:00002B53:00000016", false, Arrival, 0, 0},
            {"bind", "/dev/hidraw1", "0003:00002B53:00000016", false, Arrival, 0, 0},
            {"", "/dev/hidraw1", "0003:00002B53:00000016", false, Arrival, 0, 0},
            {"add", "", "0003:00002B53:00000016", false, Arrival, 0, 0},
            {"remove", "", "", false, Removal, 0, 0},
            {"add", "/dev/hidraw1", "", false, Arrival, 0, 0},
            {"add", "/dev/hidraw1", "garbage", false, Arrival, 0, 0},
            // Nothing was remembered by the refused events.
            {"remove", "/dev/hidraw1", "", true, Removal, 0, 0},
        });
}

TEST(HidrawEventDecoder, RemovalOfAnUnseenNodeUsesItsOwnIdsWhenUdevStillHasThem)
{
    HidrawEventDecoder decoder;
    RunSteps(decoder, {{"remove", "/dev/hidraw7", "0003:00002B53:00000016", true, Removal, 0x2B53, 0x0016}});
}

TEST(HidrawEventDecoder, NodesFromASnapshotAreKnownAtRemoval)
{
    HidrawEventDecoder decoder;
    decoder.Remember({"/dev/hidraw0", 0x2B53, 0x0016});
    decoder.Remember({"", 0x1111, 0x2222}); // no path: nothing to remember
    uint16_t vid = 0;
    uint16_t pid = 0;
    EXPECT_TRUE(decoder.Lookup("/dev/hidraw0", vid, pid));
    EXPECT_EQ(vid, 0x2B53);
    EXPECT_EQ(pid, 0x0016);
    EXPECT_FALSE(decoder.Lookup("", vid, pid));
    RunSteps(decoder,
        {
            {"remove", "/dev/hidraw0", "", true, Removal, 0x2B53, 0x0016},
            // A node number reused by another device takes that device's ids.
            {"add", "/dev/hidraw0", "0003:0000046D:0000C52B", true, Arrival, 0x046D, 0xC52B},
            {"remove", "/dev/hidraw0", "", true, Removal, 0x046D, 0xC52B},
        });
    EXPECT_FALSE(decoder.Lookup("/dev/hidraw0", vid, pid));
}

TEST(PermissionProblems, ListsOnlyMatchingNodesThatCannotBeOpened)
{
    const std::vector<HidrawNode> nodes = {
        {"/dev/hidraw0", 0x2B53, 0x0016}, // box, refused
        {"/dev/hidraw1", 0x2B53, 0x0016}, // box, fine
        {"/dev/hidraw2", 0x046D, 0xC52B}, // another device, refused: not ours to report
        {"/dev/hidraw3", 0x2B53, 0x0017}, // same vendor, other product, refused
        {"/dev/hidraw4", 0x2B53, 0x0016}, // box, refused
    };
    const std::vector<std::string> refused = {"/dev/hidraw0", "/dev/hidraw2", "/dev/hidraw3", "/dev/hidraw4"};
    const auto canOpen = [&](const std::string& path) {
        return std::find(refused.begin(), refused.end(), path) == refused.end();
    };
    EXPECT_EQ(FindPermissionProblems(nodes, 0x2B53, 0x0016, canOpen),
        (std::vector<std::string> {"/dev/hidraw0", "/dev/hidraw4"}));
    EXPECT_TRUE(
        FindPermissionProblems(nodes, 0x2B53, 0x0016, [](const std::string&) { return true; }).empty());
    EXPECT_TRUE(FindPermissionProblems({}, 0x2B53, 0x0016, canOpen).empty());
}

// Runs Stop() on another thread and waits for it with a deadline. A monitor whose Stop() hangs is
// left behind on purpose (released, never destroyed) so the test can still report the failure.
bool StopsWithin(std::unique_ptr<UdevMonitor>& monitor, std::chrono::milliseconds deadline)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    UdevMonitor* raw = monitor.get();
    std::thread stopper([raw, done] {
        raw->Stop();
        done->set_value();
    });
    if (finished.wait_for(deadline) != std::future_status::ready) {
        stopper.detach();
        (void)monitor.release();
        return false;
    }
    stopper.join();
    return true;
}

TEST(UdevMonitor, StartsWhereUdevIsAvailableAndAlwaysStopsPromptly)
{
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto monitor = std::make_unique<UdevMonitor>();
        const bool started = monitor->Start([](DeviceEvent, std::string, uint16_t, uint16_t) {});
        EXPECT_EQ(monitor->IsRunning(), started);
        if (started) { // one run at a time
            EXPECT_FALSE(monitor->Start([](DeviceEvent, std::string, uint16_t, uint16_t) {}));
        }
        ASSERT_TRUE(StopsWithin(monitor, std::chrono::seconds(5)));
        EXPECT_FALSE(monitor->IsRunning());
        // Stopped, it can start again, and stopping twice is harmless.
        EXPECT_EQ(monitor->Start([](DeviceEvent, std::string, uint16_t, uint16_t) {}), started);
        ASSERT_TRUE(StopsWithin(monitor, std::chrono::seconds(5)));
        ASSERT_TRUE(StopsWithin(monitor, std::chrono::seconds(5)));
    }
}

TEST(UdevMonitor, StopWithoutStartAndDestructionWhileRunningAreHarmless)
{
    auto idle = std::make_unique<UdevMonitor>();
    ASSERT_TRUE(StopsWithin(idle, std::chrono::seconds(5)));

    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread owner([done] {
        {
            UdevMonitor running;
            running.Start([](DeviceEvent, std::string, uint16_t, uint16_t) {});
        } // the destructor stops the thread
        done->set_value();
    });
    if (finished.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        owner.detach();
        FAIL() << "destroying a running monitor did not return";
    }
    owner.join();
}

TEST(UdevMonitor, TheSnapshotRemembersEveryNodeItFinds)
{
    UdevMonitor monitor;
    const std::vector<HidrawNode> nodes = monitor.Snapshot();
    for (const HidrawNode& node : nodes) {
        SCOPED_TRACE(node.path);
        EXPECT_EQ(node.path.rfind("/dev/", 0), 0u);
        uint16_t vid = 0;
        uint16_t pid = 0;
        EXPECT_TRUE(monitor.Decoder().Lookup(node.path, vid, pid));
        EXPECT_EQ(vid, node.vendorId);
        EXPECT_EQ(pid, node.productId);
    }
    // Whatever is attached here, the permission check only names present nodes with the box's ids.
    for (const std::string& path : UdevMonitor::HidrawPermissionProblem()) {
        SCOPED_TRACE(path);
        const auto found = std::find_if(nodes.begin(), nodes.end(), [&](const HidrawNode& node) {
            return node.path == path && node.vendorId == CDeviceManager::kVendorId
                && node.productId == CDeviceManager::kProductId;
        });
        EXPECT_NE(found, nodes.end());
    }
}

} // namespace
