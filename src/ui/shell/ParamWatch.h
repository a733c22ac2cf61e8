#pragma once
// The one way model changes reach the UI thread. The model calls its observers on whichever thread
// wrote (the UI thread for the user's edits, the wireless worker for a read-in or a recall);
// ParamWatch hands the news to its own thread (the UI thread) and coalesces it: however many
// changes arrive before the event loop turns again, changed() is emitted once, and Delivered()
// then says what changed in that turn. Every part of the UI that follows the model (the pages'
// binder, the EQ part, the undo history) does it through a watch, never through
// ParamModel::Subscribe itself.
//
// A change of "all" (a read-in, a scene switch, a preset import) always counts; otherwise only the
// watched rows of the current block (a scene image's rows are not shown anywhere), and the effect
// page's channel when the watch asks for it.
//
// Destroying the watch unsubscribes it. The model does not wait for a notification that is
// running on another thread at that moment, so the subscription never touches the watch itself:
// it goes through a relay the two share, and a notification that gets there after the watch has
// gone posts nothing. A delivery already queued goes with the watch.
//
// While a ParamWatchHold on the model is open (a device job writing the model from a worker), the
// watches of that model deliver nothing on a later turn: the news gathers, and is delivered on the
// turn after the last hold closes. A watch with AtOnceOnOwnThread is never held: the undo
// history's reads no block, and must hear of an import before the edits that follow it.
//
// Example:
//     auto* watch = new ParamWatch(model, binder.WatchedRows(), this);
//     connect(watch, &ParamWatch::changed, this, [this, watch] { Refresh(watch->Delivered()); });

#include "model/ParamModel.h"

#include <QObject>

#include <memory>
#include <vector>

// What changed since the last delivery.
struct WatchedChanges
{
    bool all = false; // anything may have changed (rows is then empty)
    bool imported = false; // with `all`: the blocks were replaced by data from the box or a file
    bool effectSelection = false; // the effect page's channel changed
    std::vector<int> rows; // the watched rows written, ascending, each once

    bool Empty() const { return !all && !effectSelection && rows.empty(); }
};

class ParamWatch : public QObject
{
    Q_OBJECT
public:
    enum class Extra { None, EffectSelection };
    // When a change written on the watch's own thread is told. Changes from other threads always
    // come on the next turn of the event loop.
    enum class Delivery {
        NextTurn, // coalesced, once per turn, never inside the writer's call
        // Inside the writer's call, before the writer returns: for a listener whose state must
        // follow the model in order with what the same thread does next (the undo history is
        // cleared by an import before the next edit can add a step). A listener that writes to
        // the model from changed() is told of that write inside its own call.
        AtOnceOnOwnThread,
    };

    // The model must outlive the watch.
    ParamWatch(ParamModel& model, std::vector<int> rows, QObject* parent = nullptr, Extra extra = Extra::None,
        Delivery delivery = Delivery::NextTurn);
    ~ParamWatch() override;
    ParamWatch(const ParamWatch&) = delete;
    ParamWatch& operator=(const ParamWatch&) = delete;

    // While changed() is being emitted: what changed in the turn (or the write) it reports.
    const WatchedChanges& Delivered() const { return m_delivered; }

signals:
    // On this object's thread, once per event-loop turn in which watched rows changed (with
    // AtOnceOnOwnThread also once per write on this thread).
    void changed();

private:
    friend class ParamWatchHold; // asks for the delivery a hold kept back
    struct Relay;
    // On a later turn: nothing while the model is held (unless this watch delivers at once).
    void Deliver();
    void DeliverNow();

    ParamModel& m_model;
    std::shared_ptr<Relay> m_relay;
    ObserverToken m_token = 0;
    WatchedChanges m_delivered;
};

// Keeps every watch of a model from delivering while it lives. A device job that writes the model
// from a worker holds it from start to join: the modal loading window keeps the event loop turning,
// and a delivery would have the UI thread read blocks the worker is writing. Holds nest. UI thread
// only, like the watches.
class ParamWatchHold
{
public:
    explicit ParamWatchHold(const ParamModel& model);
    ~ParamWatchHold();
    ParamWatchHold(const ParamWatchHold&) = delete;
    ParamWatchHold& operator=(const ParamWatchHold&) = delete;

    static bool IsHeld(const ParamModel& model);

private:
    const ParamModel& m_model;
};
