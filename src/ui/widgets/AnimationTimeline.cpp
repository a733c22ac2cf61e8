/*
 * Runs one shared frame timer for every animation in the process. Handlers register with the
 * lazily created instance, and Tick calls each live one in order. UpdateTimer runs the 10 ms
 * precise timer only while the timer is enabled and a live handler remains. Unregistering leaves a
 * null slot, which the end of the next Tick removes.
 */
#include "ui/widgets/AnimationTimeline.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

AnimationTimeline::AnimationTimeline(QObject* parent)
    : QObject(parent)
{
    m_elapsed.start();
    m_timer.setInterval(kFrameMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AnimationTimeline::Tick);
}

namespace {
// This is a QPointer, so it reads null once the application object has deleted the timeline, and
// Existing then returns null instead of a dangling pointer.
QPointer<AnimationTimeline> g_instance;
} // namespace

AnimationTimeline& AnimationTimeline::Instance()
{
    if (!g_instance)
        g_instance = new AnimationTimeline(QCoreApplication::instance());
    return *g_instance;
}

AnimationTimeline* AnimationTimeline::Existing()
{
    return g_instance.data();
}

void AnimationTimeline::Register(ITimelineHandler* handler)
{
    if (handler && !IsRegistered(handler))
        m_handlers.push_back(handler);
    UpdateTimer();
}

void AnimationTimeline::Unregister(ITimelineHandler* handler)
{
    // Null the slot rather than erase it: a frame may be walking the list right now.
    std::replace(m_handlers.begin(), m_handlers.end(), handler, static_cast<ITimelineHandler*>(nullptr));
    UpdateTimer();
}

bool AnimationTimeline::IsRegistered(const ITimelineHandler* handler) const
{
    return std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end();
}

void AnimationTimeline::Tick()
{
    // Handlers registered during this frame get their first call next frame.
    const std::size_t count = m_handlers.size();
    for (std::size_t i = 0; i < count && i < m_handlers.size(); ++i) {
        if (ITimelineHandler* h = m_handlers[i])
            h->OnNextFrame();
    }
    std::erase(m_handlers, nullptr);
    UpdateTimer();
}

qint64 AnimationTimeline::Now() const
{
    return m_clock ? m_clock() : m_elapsed.elapsed();
}

void AnimationTimeline::SetClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void AnimationTimeline::SetTimerEnabled(bool enabled)
{
    m_timerEnabled = enabled;
    UpdateTimer();
}

void AnimationTimeline::UpdateTimer()
{
    // Null slots left by Unregister don't count, so the timer stops as soon as the last live
    // handler leaves, even in the middle of a frame.
    const bool want
        = m_timerEnabled && std::any_of(m_handlers.begin(), m_handlers.end(), [](auto* h) { return h; });
    if (want && !m_timer.isActive())
        m_timer.start();
    else if (!want && m_timer.isActive())
        m_timer.stop();
}
