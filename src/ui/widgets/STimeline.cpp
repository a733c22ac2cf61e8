/*
 * A process-wide frame clock: handlers register to receive OnNextFrame from a precise timer firing
 * every kFrameMs. The timer runs only while it is enabled and at least one non-null handler
 * remains, and UpdateTimer re-checks this after every change. Unregister nulls a slot rather than
 * erasing it, so a handler that unregisters itself or others during Tick leaves the loop's indices
 * valid; Tick compacts the list afterwards. Now reads an injected clock when one is set, else the
 * elapsed timer started at construction.
 */
#include "ui/widgets/STimeline.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

STimeline::STimeline(QObject* parent)
    : QObject(parent)
{
    m_elapsed.start();
    m_timer.setInterval(kFrameMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &STimeline::Tick);
}

namespace {
QPointer<STimeline> g_instance;
} // namespace

STimeline& STimeline::Instance()
{
    // The QPointer clears itself when the instance is destroyed together with its application
    // parent, so a later call builds a fresh timeline.
    if (!g_instance)
        g_instance = new STimeline(QCoreApplication::instance());
    return *g_instance;
}

STimeline* STimeline::Existing()
{
    return g_instance.data();
}

void STimeline::Register(ITimelineHandler* handler)
{
    // A null handler is ignored, and a handler already in the list is not added a second time.
    if (handler && !IsRegistered(handler))
        m_handlers.push_back(handler);
    UpdateTimer();
}

void STimeline::Unregister(ITimelineHandler* handler)
{
    // Null the slot rather than erase it: a frame may be walking the list right now.
    std::replace(m_handlers.begin(), m_handlers.end(), handler, static_cast<ITimelineHandler*>(nullptr));
    UpdateTimer();
}

bool STimeline::IsRegistered(const ITimelineHandler* handler) const
{
    return std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end();
}

void STimeline::Tick()
{
    // Handlers registered during this frame get their first call next frame.
    const std::size_t count = m_handlers.size();
    for (std::size_t i = 0; i < count && i < m_handlers.size(); ++i) {
        if (ITimelineHandler* h = m_handlers[i])
            h->OnNextFrame();
    }
    // The nulled slots are removed only here, after the walk, which is what makes calls to
    // Unregister safe in the middle of a frame.
    std::erase(m_handlers, nullptr);
    UpdateTimer();
}

qint64 STimeline::Now() const
{
    return m_clock ? m_clock() : m_elapsed.elapsed();
}

void STimeline::SetClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void STimeline::SetTimerEnabled(bool enabled)
{
    m_timerEnabled = enabled;
    UpdateTimer();
}

void STimeline::UpdateTimer()
{
    const bool want
        = m_timerEnabled && std::any_of(m_handlers.begin(), m_handlers.end(), [](auto* h) { return h; });
    if (want && !m_timer.isActive())
        m_timer.start();
    else if (!want && m_timer.isActive())
        m_timer.stop();
}
