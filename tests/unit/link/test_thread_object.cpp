// The thread wrapper: Start returns once the body has begun, also when the body is so short that it
// has already ended by the time the starting thread wakes up; the wake signal; Stop from several
// threads at once.
#include "WaitUntil.h"
#include "common/Link/ThreadObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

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

namespace {

// Counts its wake-ups until stopped.
class Waker : public CThreadObject
{
public:
    ~Waker() override { Stop(); }
    std::atomic<int> wakes {0};

protected:
    void Run() override
    {
        while (WaitForWake())
            ++wakes;
    }
};

} // namespace

TEST(ThreadObject, AWakeIsKeptUntilTheBodyWaitsAndStopEndsTheWait)
{
    Waker waker;
    ASSERT_TRUE(waker.Start());
    waker.Wake();
    ASSERT_TRUE(testwait::WaitUntil([&] { return waker.wakes.load() == 1; }));
    waker.Wake();
    ASSERT_TRUE(testwait::WaitUntil([&] { return waker.wakes.load() == 2; }));
    EXPECT_TRUE(waker.IsRunning());
    waker.Stop(); // the body waits forever for a wake: only the stop signal ends it
    EXPECT_FALSE(waker.HasThread());
    EXPECT_EQ(waker.wakes.load(), 2);
}

TEST(ThreadObject, SeveralThreadsStoppingAtOnceAllReturnAfterTheBodyEnded)
{
    Waker waker;
    ASSERT_TRUE(waker.Start());
    std::atomic<int> returnedWhileRunning {0};
    std::vector<std::thread> stoppers;
    for (int i = 0; i < 4; ++i) {
        stoppers.emplace_back([&] {
            waker.Stop();
            if (waker.IsRunning())
                ++returnedWhileRunning;
        });
    }
    for (std::thread& t : stoppers)
        t.join();
    EXPECT_EQ(returnedWhileRunning.load(), 0);
    EXPECT_FALSE(waker.HasThread());
    EXPECT_TRUE(waker.Start()) << "and it can run again";
}
