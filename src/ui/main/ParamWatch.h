#pragma once
// Tells a part of the window that rows it shows have changed in the parameter model. The model
// calls its observers on whichever thread wrote (the UI thread for the user's edits, the wireless
// worker for a read-in); ParamWatch hands the news to its own thread (the UI thread) and coalesces
// it: however many changes arrive before the event loop turns again, changed() is emitted once.
//
// A change of "all" (a read-in, a scene switch, a preset import) always counts; otherwise only the
// rows given. Destroying the watch unsubscribes it; a notification running on another thread at
// that moment posts nothing afterwards.

#include "model/ParamModel.h"

#include <QObject>

#include <memory>
#include <vector>

class ParamWatch : public QObject
{
    Q_OBJECT
public:
    // The model must outlive the watch.
    ParamWatch(ParamModel& model, std::vector<int> rows, QObject* parent = nullptr);
    ~ParamWatch() override;
    ParamWatch(const ParamWatch&) = delete;
    ParamWatch& operator=(const ParamWatch&) = delete;

signals:
    // On this object's thread, once per event-loop turn in which watched rows changed.
    void changed();

private:
    struct Relay;
    void Deliver();

    ParamModel& m_model;
    std::shared_ptr<Relay> m_relay;
    ObserverToken m_token = 0;
};
