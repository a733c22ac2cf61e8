#include "ui/main/ParamWatch.h"

#include <QMetaObject>

#include <algorithm>
#include <mutex>

// Shared by the subscription (any thread) and the watch (its own thread).
struct ParamWatch::Relay
{
    explicit Relay(std::vector<int> watched)
        : rows(std::move(watched))
    {
        std::sort(rows.begin(), rows.end());
    }

    bool Concerns(const ParamChange& change) const
    {
        return change.all || std::any_of(change.rows.begin(), change.rows.end(), [this](int row) {
            return std::binary_search(rows.begin(), rows.end(), row);
        });
    }

    std::vector<int> rows; // sorted, never changed after construction
    std::mutex mutex; // guards the two below
    ParamWatch* watch = nullptr; // null once the watch is going
    bool scheduled = false; // a delivery is on its way
};

ParamWatch::ParamWatch(ParamModel& model, std::vector<int> rows, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_relay(std::make_shared<Relay>(std::move(rows)))
{
    m_relay->watch = this;
    std::shared_ptr<Relay> relay = m_relay;
    m_token = m_model.Subscribe([relay](const ParamChange& change) {
        if (!relay->Concerns(change))
            return;
        // Posted under the lock: the watch cannot finish its destructor in between.
        std::lock_guard lock(relay->mutex);
        if (relay->watch == nullptr || relay->scheduled)
            return;
        relay->scheduled = true;
        QMetaObject::invokeMethod(relay->watch, &ParamWatch::Deliver, Qt::QueuedConnection);
    });
}

ParamWatch::~ParamWatch()
{
    {
        std::lock_guard lock(m_relay->mutex);
        m_relay->watch = nullptr;
    }
    m_model.Unsubscribe(m_token);
    // A delivery already queued goes with this object.
}

void ParamWatch::Deliver()
{
    {
        std::lock_guard lock(m_relay->mutex);
        m_relay->scheduled = false; // changes from now on ask for another turn
    }
    emit changed();
}
