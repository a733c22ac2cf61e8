#pragma once
// Tells a part of the window that rows it shows have changed in the parameter model. The model
// calls its observers on whichever thread wrote (the UI thread for the user's edits, the wireless
// worker for a read-in); ParamWatch hands the news to its own thread (the UI thread) and coalesces
// it: however many changes arrive before the event loop turns again, changed() is emitted once,
// and Delivered() then says what changed in that turn.
//
// A change of "all" (a read-in, a scene switch, a preset import) always counts; otherwise only the
// watched rows of the current block (a scene image's rows are not shown anywhere), and the effect
// page's channel when the watch asks for it. Destroying the watch unsubscribes it; a notification
// running on another thread at that moment posts nothing afterwards.

#include "model/ParamModel.h"

#include <QObject>

#include <memory>
#include <vector>

// What changed since the last delivery.
struct WatchedChanges
{
    bool all = false; // anything may have changed (rows is then empty)
    bool effectSelection = false; // the effect page's channel changed
    std::vector<int> rows; // the watched rows written, ascending, each once
};

class ParamWatch : public QObject
{
    Q_OBJECT
public:
    enum class Extra { None, EffectSelection };

    // The model must outlive the watch.
    ParamWatch(
        ParamModel& model, std::vector<int> rows, QObject* parent = nullptr, Extra extra = Extra::None);
    ~ParamWatch() override;
    ParamWatch(const ParamWatch&) = delete;
    ParamWatch& operator=(const ParamWatch&) = delete;

    // While changed() is being emitted: what changed in the turn it reports.
    const WatchedChanges& Delivered() const { return m_delivered; }

signals:
    // On this object's thread, once per event-loop turn in which watched rows changed.
    void changed();

private:
    struct Relay;
    void Deliver();

    ParamModel& m_model;
    std::shared_ptr<Relay> m_relay;
    ObserverToken m_token = 0;
    WatchedChanges m_delivered;
};
