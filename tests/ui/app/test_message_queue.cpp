// The window message queue: posts and sends from other threads reach the handler on the window's
// thread; sends wait for the handler, or for the queue's end.
#include "ui/shell/QtWindowMessageQueue.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// One handler call: the message, its two parameters and the thread that ran it.
struct Handled
{
    uint32_t msg;
    uintptr_t wParam;
    intptr_t lParam;
    QThread* thread;
};

// Records each OnWindowMessage call; reply, when set, picks the return value from the message
// number, and otherwise the handler returns 0.
class RecordingQueue : public QtWindowMessageQueue
{
public:
    std::vector<Handled> handled;
    std::function<intptr_t(uint32_t)> reply;

protected:
    intptr_t OnWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override
    {
        handled.push_back({msg, wParam, lParam, QThread::currentThread()});
        return reply ? reply(msg) : 0;
    }
};

// Waits without running the event loop, so queued messages stay queued.
bool WaitWithoutEvents(const std::function<bool()>& condition, int ms = 5000)
{
    // Spins with yield rather than QTest::qWait, which would run events and handle the very
    // messages being waited on.
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

class TestMessageQueue : public QObject
{
    Q_OBJECT
private slots:
    // Fifty posts carry msg 1124+i, wParam i and lParam -i, so order and each parameter can be
    // checked afterwards.
    void postsFromAnotherThreadArriveInOrderOnTheWindowThread()
    {
        RecordingQueue queue;
        std::thread poster([&] {
            for (uint32_t i = 0; i < 50; ++i)
                queue.PostMessage(1124 + i, i, -static_cast<intptr_t>(i));
        });
        poster.join();
        // The poster is joined and no events have run yet, so nothing has been handled.
        QVERIFY(queue.handled.empty()); // queued, not handled on the poster's thread
        QTRY_COMPARE_WITH_TIMEOUT(queue.handled.size(), size_t(50), 5000);
        for (uint32_t i = 0; i < 50; ++i) {
            QCOMPARE(queue.handled[i].msg, 1124 + i);
            QCOMPARE(queue.handled[i].wParam, uintptr_t(i));
            QCOMPARE(queue.handled[i].lParam, -static_cast<intptr_t>(i));
            QCOMPARE(queue.handled[i].thread, QThread::currentThread());
        }
    }

    // The base class also emits windowMessage with the posted values; here no handler is
    // overridden.
    void signalCarriesTheMessage()
    {
        QtWindowMessageQueue queue;
        uint32_t msg = 0;
        intptr_t lParam = 0;
        connect(&queue, &QtWindowMessageQueue::windowMessage, this, [&](uint32_t m, uintptr_t, intptr_t l) {
            msg = m;
            lParam = l;
        });
        std::thread([&] { queue.PostMessage(2125, 100, 0x0201); }).join();
        QTRY_COMPARE_WITH_TIMEOUT(msg, 2125u, 5000);
        QCOMPARE(lParam, intptr_t(0x0201));
    }

    void sendFromAnotherThreadWaitsForTheHandler()
    {
        RecordingQueue queue;
        std::atomic<bool> returned {false};
        bool returnedBeforeHandled = true;
        // Records whether the sender had already returned when the handler ran; it must not have.
        queue.reply = [&](uint32_t) {
            returnedBeforeHandled = returned.load();
            return intptr_t(42);
        };
        intptr_t result = 0;
        std::thread sender([&] {
            result = queue.SendMessage(1124, 256, 0);
            returned = true;
        });
        // The sender stays blocked while the window's thread has not handled its message.
        QVERIFY(WaitWithoutEvents([&] { return queue.WaitingSenders() == 1; }));
        QVERIFY(!returned.load());
        // QTRY runs the event loop: the handler returns 42 and the sender is released.
        QTRY_VERIFY_WITH_TIMEOUT(returned.load(), 5000);
        sender.join();
        QCOMPARE(result, intptr_t(42));
        QVERIFY(!returnedBeforeHandled);
        QCOMPARE(queue.handled.size(), size_t(1));
        QCOMPARE(queue.handled[0].thread, QThread::currentThread());
        QCOMPARE(queue.WaitingSenders(), size_t(0));
    }

    void sendOnTheWindowThreadIsADirectCall()
    {
        RecordingQueue queue;
        queue.reply = [](uint32_t msg) { return intptr_t(msg) * 2; };
        // Queued first, yet handled second: the send below runs at once and returns 1134*2 = 2268,
        // and the post waits for the loop.
        queue.PostMessage(1, 0, 0); // queued before, handled only when events run
        QCOMPARE(queue.SendMessage(1134, 0, 0), intptr_t(2268));
        QCOMPARE(queue.handled.size(), size_t(1));
        QCOMPARE(queue.handled[0].msg, 1134u);
        QTRY_COMPARE_WITH_TIMEOUT(queue.handled.size(), size_t(2), 5000);
        QCOMPARE(queue.handled[1].msg, 1u);
    }

    // Close wakes a blocked sender with 0, and its message is never handled, even once events run.
    void closeReleasesAWaitingSenderWithoutHandlingItsMessage()
    {
        RecordingQueue queue;
        intptr_t result = -1;
        std::atomic<bool> returned {false};
        std::thread sender([&] {
            result = queue.SendMessage(1124, 256, 0);
            returned = true;
        });
        QVERIFY(WaitWithoutEvents([&] { return queue.WaitingSenders() == 1; }));
        queue.Close();
        QVERIFY(WaitWithoutEvents([&] { return returned.load(); }));
        sender.join();
        QCOMPARE(result, intptr_t(0));
        QCoreApplication::processEvents();
        QVERIFY(queue.handled.empty());
    }

    void afterCloseMessagesAreDroppedAndSendsDoNotBlock()
    {
        RecordingQueue queue;
        // Posted before Close, yet dropped too: handled stays empty after processEvents.
        queue.PostMessage(1, 0, 0);
        queue.Close();
        std::atomic<intptr_t> result {-1};
        std::thread([&] {
            queue.PostMessage(2, 0, 0);
            // After Close, a send from another thread returns 0 at once instead of waiting for the
            // window thread.
            result = queue.SendMessage(3, 0, 0);
        }).join();
        QCOMPARE(result.load(), intptr_t(0));
        QCOMPARE(queue.SendMessage(4, 0, 0), intptr_t(0));
        QCoreApplication::processEvents();
        QVERIFY(queue.handled.empty());
    }
};

QTEST_MAIN(TestMessageQueue)
#include "test_message_queue.moc"
