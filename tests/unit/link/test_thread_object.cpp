// The thread wrapper's start handshake: Start returns once the body has begun, also when the body
// is so short that it has already ended by the time the starting thread wakes up.
#include "common/Link/ThreadObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

class ShortTask : public CThreadObject
{
public:
    ~ShortTask() override { Stop(); }
    std::atomic<int> runs {0};

protected:
    void Run() override { ++runs; }
};

} // namespace

TEST(ThreadObject, StartReturnsAlsoWhenTheBodyHasAlreadyEnded)
{
    constexpr int kStarts = 500;
    auto starts = std::async(std::launch::async, [] {
        ShortTask task;
        for (int i = 0; i < kStarts; ++i) {
            if (!task.Start())
                return -1;
            task.Stop();
        }
        return task.runs.load();
    });
    ASSERT_EQ(starts.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "Start never returned";
    EXPECT_EQ(starts.get(), kStarts);
}
