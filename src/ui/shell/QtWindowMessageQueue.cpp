/*
 * Carries numbered messages from any thread to the queue's own thread as custom Qt events and
 * hands each one to OnWindowMessage there. A post wraps the message in an event and returns at
 * once. A send from another thread also puts a shared PendingSend into m_waiting and blocks on its
 * condition variable until event() or Close() calls Finish. Finish only takes the first result for
 * a PendingSend, so whichever of the two comes first wins and the other does nothing. m_mutex
 * guards m_closed and m_waiting, and each PendingSend guards its own result with its own mutex.
 */
#include "ui/shell/QtWindowMessageQueue.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

// The event carries the type that EventType registers, which is how event() tells queue messages
// apart from Qt's own events; its fields never change after construction.
class QtWindowMessageQueue::MessageEvent : public QEvent
{
public:
    MessageEvent(uint32_t message, uintptr_t w, intptr_t l, std::shared_ptr<PendingSend> waiting)
        : QEvent(static_cast<QEvent::Type>(QtWindowMessageQueue::EventType()))
        , msg(message)
        , wParam(w)
        , lParam(l)
        , pending(std::move(waiting))
    { }

    const uint32_t msg;
    const uintptr_t wParam;
    const intptr_t lParam;
    const std::shared_ptr<PendingSend> pending; // null for a posted message
};

QtWindowMessageQueue::QtWindowMessageQueue(QObject* parent)
    : QObject(parent)
{ }

QtWindowMessageQueue::~QtWindowMessageQueue()
{
    Close();
}

int QtWindowMessageQueue::EventType()
{
    // The function-local static registers the type once, on the first call, so every event and
    // removePostedEvents use the same number.
    static const int type = QEvent::registerEventType();
    return type;
}

void QtWindowMessageQueue::PostMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    std::lock_guard lock(m_mutex);
    if (m_closed)
        return;
    // Posting under m_mutex means Close cannot set m_closed between this check and the post: the
    // event is either refused here or removed by Close. Qt takes ownership of the event.
    QCoreApplication::postEvent(this, new MessageEvent(msg, wParam, lParam, nullptr));
}

intptr_t QtWindowMessageQueue::SendMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    // On the queue's own thread, blocking would deadlock, because the event could only be
    // dispatched after this call returns, so the handler runs directly instead.
    if (QThread::currentThread() == thread()) {
        if (IsClosed())
            return 0;
        return OnWindowMessage(msg, wParam, lParam);
    }
    auto pending = std::make_shared<PendingSend>();
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return 0;
        // Registering and posting under the same lock as Close's check means Close either refuses
        // this send or finds it in m_waiting and finishes it.
        m_waiting.insert(pending);
        QCoreApplication::postEvent(this, new MessageEvent(msg, wParam, lParam, pending));
    }
    std::unique_lock wait(pending->mutex);
    // The predicate covers spurious wakeups and the case where Finish has already run before this
    // wait begins.
    pending->done.wait(wait, [&] { return pending->finished; });
    const intptr_t result = pending->result;
    wait.unlock();
    std::lock_guard lock(m_mutex);
    // The sender removes its own entry after waking; the shared_ptr keeps the PendingSend alive
    // for any MessageEvent that still holds it.
    m_waiting.erase(pending);
    return result;
}

void QtWindowMessageQueue::Close()
{
    std::set<std::shared_ptr<PendingSend>> waiting;
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        m_closed = true;
        // Finish runs on this copy outside m_mutex, so woken senders can take m_mutex to erase
        // their entries.
        waiting = m_waiting;
    }
    // Queued events are deleted without being handled, so their senders are woken with 0 in the
    // loop below.
    QCoreApplication::removePostedEvents(this, EventType());
    for (const auto& pending : waiting)
        Finish(pending, 0);
}

bool QtWindowMessageQueue::IsClosed() const
{
    std::lock_guard lock(m_mutex);
    return m_closed;
}

size_t QtWindowMessageQueue::WaitingSenders() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting.size();
}

intptr_t QtWindowMessageQueue::OnWindowMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    emit windowMessage(msg, wParam, lParam);
    return 0;
}

bool QtWindowMessageQueue::event(QEvent* event)
{
    if (event->type() != EventType())
        return QObject::event(event);
    auto* message = static_cast<MessageEvent*>(event);
    intptr_t result = 0;
    // A message dispatched after m_closed is set is not handled, but its sender is still released
    // with result 0.
    if (!IsClosed())
        result = OnWindowMessage(message->msg, message->wParam, message->lParam);
    if (message->pending)
        Finish(message->pending, result);
    return true;
}

void QtWindowMessageQueue::Finish(const std::shared_ptr<PendingSend>& pending, intptr_t result)
{
    std::lock_guard lock(pending->mutex);
    // When Close and event() both finish the same send, the second call leaves the first result in
    // place.
    if (pending->finished)
        return;
    pending->finished = true;
    pending->result = result;
    pending->done.notify_all();
}
