#pragma once
// Numbered window messages for a Qt window: any thread may post (queued, returns at once) or send
// (waits until the window's thread has handled it) a message; the window handles it on its own
// thread in OnWindowMessage, which by default emits windowMessage().
//
// Sending from the window's own thread calls the handler directly. A send from another thread waits
// until the message is handled or the queue is closed; Close() (at the end of the window's life)
// wakes every waiting sender with result 0 and turns later posts and sends into no-ops, so a thread
// never blocks on a window that is gone.

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

class QtWindowMessageQueue : public QObject
{
    Q_OBJECT
public:
    explicit QtWindowMessageQueue(QObject* parent = nullptr);
    ~QtWindowMessageQueue() override;

    // Thread-safe.
    void PostMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    intptr_t SendMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);

    // Drops queued messages, releases waiting senders and refuses new messages. Thread-safe.
    void Close();
    bool IsClosed() const;
    // Senders on other threads currently waiting for their message to be handled.
    size_t WaitingSenders() const;

    // The event type the queue's messages travel as.
    static int EventType();

signals:
    void windowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);

protected:
    // Runs on the queue's thread for every message. Returns the message's result.
    virtual intptr_t OnWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    bool event(QEvent* event) override;

private:
    struct PendingSend
    {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        intptr_t result = 0;
    };
    class MessageEvent;

    void Finish(const std::shared_ptr<PendingSend>& pending, intptr_t result);

    mutable std::mutex m_mutex;
    bool m_closed = false;
    std::set<std::shared_ptr<PendingSend>> m_waiting;
};
