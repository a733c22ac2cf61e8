// The pending-reply record both transports use: it matches the awaited code only, forgets what
// arrived for an earlier request, times out, and ends early when cancelled or abandoned.
#include "LinkRig.h"
#include "common/Link/ReplyWaiter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

using namespace linktest;
using Outcome = ReplyWaiter::Outcome;

namespace {

// Only the code byte and a marker in kReplyField are set, so a test can tell which offered frame
// was taken.
Frame FrameWithCode(uint8_t code, uint8_t marker = 0)
{
    Frame f {};
    f[kFrameCmd] = code;
    f[kReplyField] = marker;
    return f;
}

// Runs a Wait on another thread; the test acts while it waits.
std::future<Outcome> WaitAsync(ReplyWaiter& waiter, int timeoutMs, std::function<bool()> abandon = {})
{
    // The lambda holds the waiter by reference. Each test declares its future after the waiter,
    // and a std::async future blocks in its destructor, so Wait has returned before the waiter is
    // destroyed.
    return std::async(
        std::launch::async, [&waiter, timeoutMs, abandon] { return waiter.Wait(timeoutMs, abandon); });
}

} // namespace

// While armed for 0x71, the waiter takes only 0x71. Waiting before anything has arrived times out.
// Taking the reply consumes it, so the next Wait times out again.
TEST(ReplyWaiter, TheAwaitedCodeArrivesAndOthersAreNotTaken)
{
    ReplyWaiter waiter;
    EXPECT_FALSE(waiter.Offer(FrameWithCode(0x71))) << "nothing armed: the frame is unasked";
    waiter.Arm(0x71);
    EXPECT_TRUE(waiter.IsArmed());
    EXPECT_FALSE(waiter.Offer(FrameWithCode(0x81))) << "another code stays unasked";
    EXPECT_FALSE(waiter.Offer(FrameWithCode(0x70))) << "the request's own code is no reply";
    EXPECT_EQ(waiter.Wait(10), Outcome::TimedOut);
    EXPECT_TRUE(waiter.Offer(FrameWithCode(0x71, 7)));
    EXPECT_EQ(waiter.Wait(10), Outcome::Arrived);
    EXPECT_EQ(waiter.TakeReply()[kReplyField], 7);
    EXPECT_EQ(waiter.Wait(10), Outcome::TimedOut) << "taking the reply consumed it";
    waiter.Disarm();
    EXPECT_FALSE(waiter.Offer(FrameWithCode(0x71))) << "a late reply after the request gave up is unasked";
}

// A reply that arrived but was never taken is dropped by Disarm and Arm, so it cannot answer the
// next request for the same code.
TEST(ReplyWaiter, AReplyFromAnEarlierRequestDoesNotAnswerTheNextOne)
{
    ReplyWaiter waiter;
    waiter.Arm(0x7F);
    ASSERT_TRUE(waiter.Offer(FrameWithCode(0x7F, 1))); // arrived, but nobody took it
    waiter.Disarm();
    waiter.Arm(0x7F);
    EXPECT_EQ(waiter.Wait(10), Outcome::TimedOut);
    EXPECT_EQ(waiter.TakeReply(), Frame {}) << "the stale reply is gone";
}

// An offer from another thread must end a 10 s wait well within the 5 s the test allows.
TEST(ReplyWaiter, AReplyFromTheReceivingThreadWakesTheWaiter)
{
    ReplyWaiter waiter;
    waiter.Arm(0x61);
    auto waiting = WaitAsync(waiter, 10000);
    std::thread receiver([&] { waiter.Offer(FrameWithCode(0x61, 42).data()); });
    receiver.join();
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), Outcome::Arrived);
    EXPECT_EQ(waiter.TakeReply()[kReplyField], 42);
}

// Cancel with nothing armed changes nothing. Once armed, Cancel ends the current Wait and every
// later Wait with Cancelled, even after a matching reply has arrived, until the next Arm.
TEST(ReplyWaiter, CancelEndsTheWaitAndTheRestOfThatRequest)
{
    ReplyWaiter waiter;
    waiter.Cancel(); // nothing armed: no effect on what comes later
    waiter.Arm(0x6F);
    auto waiting = WaitAsync(waiter, 10000);
    waiter.Cancel();
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), Outcome::Cancelled);
    EXPECT_EQ(waiter.Wait(10000), Outcome::Cancelled) << "a repeat of a cancelled request ends at once";
    EXPECT_TRUE(waiter.Offer(FrameWithCode(0x6F)));
    EXPECT_EQ(waiter.Wait(10), Outcome::Cancelled) << "cancelled wins over a reply";
    waiter.Arm(0x6F);
    EXPECT_EQ(waiter.Wait(10), Outcome::TimedOut) << "the next request starts afresh";
}

// The abandon condition is checked when the waiter is woken, so the flag is set before Wake.
TEST(ReplyWaiter, TheAbandonConditionEndsTheWaitWhenWoken)
{
    ReplyWaiter waiter;
    waiter.Arm(0x71);
    std::atomic<bool> deviceGone {false};
    auto waiting = WaitAsync(waiter, 10000, [&] { return deviceGone.load(); });
    deviceGone = true;
    waiter.Wake();
    ASSERT_EQ(waiting.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), Outcome::Abandoned);
}
