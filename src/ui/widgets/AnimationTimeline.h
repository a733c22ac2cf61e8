#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

// Something that wants a call on every animation frame.
class ITimelineHandler
{
public:
    virtual ~ITimelineHandler() = default;
    virtual void OnNextFrame() = 0;
};

// The process's animation timeline: one timer that calls every registered handler once per
// frame (10 ms) and runs only while somebody is registered. Animations take their time from
// Now(), whose clock tests may replace; tests may also stop the timer and call Tick() by hand.
class AnimationTimeline : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFrameMs = 10;

    static AnimationTimeline& Instance();
    // The timeline if it exists (destructors use it: they must not create one at exit).
    static AnimationTimeline* Existing();

    void Register(ITimelineHandler* handler);
    void Unregister(ITimelineHandler* handler);
    bool IsRegistered(const ITimelineHandler* handler) const;

    // Runs one frame now.
    void Tick();
    // Milliseconds of the animation clock.
    qint64 Now() const;
    // Replaces the clock; an empty function restores the monotonic clock.
    void SetClock(std::function<qint64()> clock);
    // false: the timer never runs and frames happen only through Tick().
    void SetTimerEnabled(bool enabled);

private:
    explicit AnimationTimeline(QObject* parent);
    void UpdateTimer();

    QTimer m_timer;
    QElapsedTimer m_elapsed;
    std::function<qint64()> m_clock;
    std::vector<ITimelineHandler*> m_handlers;
    bool m_timerEnabled = true;
};
