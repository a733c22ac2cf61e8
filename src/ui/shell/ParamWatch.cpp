#include "ui/shell/ParamWatch.h"

#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// The holds and the watches of every model, touched on the UI thread only.
struct Holds
{
    std::unordered_map<const ParamModel*, int> count;
    std::unordered_multimap<const ParamModel*, ParamWatch*> watches;
};

Holds& TheHolds()
{
    static Holds holds;
    return holds;
}

} // namespace

// Shared by the subscription (any thread) and the watch (its own thread).
struct ParamWatch::Relay
{
    Relay(std::vector<int> watched, bool withEffectSelection, bool deliverAtOnce)
        : rows(Sorted(std::move(watched)))
        , effectSelection(withEffectSelection)
        , atOnce(deliverAtOnce)
    { }

    static std::vector<int> Sorted(std::vector<int> list)
    {
        std::sort(list.begin(), list.end());
        return list;
    }

    bool Watches(int row) const { return std::binary_search(rows.begin(), rows.end(), row); }

    bool Concerns(const ParamChange& change) const
    {
        if (change.all || (change.effectSelection && effectSelection))
            return true;
        return change.block == BlockId::Current
            && std::any_of(change.rows.begin(), change.rows.end(), [this](int row) { return Watches(row); });
    }

    // Under the lock: adds what concerns the watch to the pending changes.
    void Collect(const ParamChange& change)
    {
        if (change.all) {
            pending.all = true;
            pending.rows.clear();
        }
        pending.imported = pending.imported || change.imported;
        pending.effectSelection = pending.effectSelection || (change.effectSelection && effectSelection);
        if (pending.all || change.block != BlockId::Current)
            return;
        for (int row : change.rows) {
            if (Watches(row))
                pending.rows.push_back(row);
        }
    }

    const std::vector<int> rows; // sorted, never changed after construction
    const bool effectSelection;
    const bool atOnce; // Delivery::AtOnceOnOwnThread
    std::mutex mutex; // guards the three below
    ParamWatch* watch = nullptr; // null once the watch is going
    bool scheduled = false; // a delivery is on its way
    WatchedChanges pending;
};

ParamWatch::ParamWatch(
    ParamModel& model, std::vector<int> rows, QObject* parent, Extra extra, Delivery delivery)
    : QObject(parent)
    , m_model(model)
    , m_relay(std::make_shared<Relay>(
          std::move(rows), extra == Extra::EffectSelection, delivery == Delivery::AtOnceOnOwnThread))
{
    m_relay->watch = this;
    TheHolds().watches.emplace(&m_model, this);
    std::shared_ptr<Relay> relay = m_relay;
    m_token = m_model.Subscribe([relay](const ParamChange& change) {
        if (!relay->Concerns(change))
            return;
        std::unique_lock lock(relay->mutex);
        if (relay->watch == nullptr)
            return;
        relay->Collect(change);
        if (relay->atOnce && relay->watch->thread() == QThread::currentThread()) {
            // On the watch's own thread nobody else can destroy it: told outside the lock, so
            // that a listener may write to the model.
            ParamWatch* watch = relay->watch;
            lock.unlock();
            watch->DeliverNow();
            return;
        }
        if (relay->scheduled)
            return;
        relay->scheduled = true;
        // Posted under the lock: the watch cannot finish its destructor in between.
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
    auto [first, last] = TheHolds().watches.equal_range(&m_model);
    for (auto it = first; it != last; ++it) {
        if (it->second == this) {
            TheHolds().watches.erase(it);
            break;
        }
    }
    // A delivery already queued goes with this object.
}

void ParamWatch::Deliver()
{
    if (!m_relay->atOnce && ParamWatchHold::IsHeld(m_model)) { // see ParamWatchHold
        std::lock_guard lock(m_relay->mutex);
        m_relay->scheduled = false; // kept for the delivery the closing hold asks for
        return;
    }
    DeliverNow();
}

void ParamWatch::DeliverNow()
{
    WatchedChanges changes;
    {
        std::lock_guard lock(m_relay->mutex);
        m_relay->scheduled = false; // changes from now on ask for another turn
        changes = std::move(m_relay->pending);
        m_relay->pending = WatchedChanges {};
    }
    // A turn whose changes a delivery at once has told already.
    if (changes.Empty())
        return;
    std::sort(changes.rows.begin(), changes.rows.end());
    changes.rows.erase(std::unique(changes.rows.begin(), changes.rows.end()), changes.rows.end());
    m_delivered = std::move(changes);
    emit changed();
}

ParamWatchHold::ParamWatchHold(const ParamModel& model)
    : m_model(model)
{
    ++TheHolds().count[&m_model];
}

ParamWatchHold::~ParamWatchHold()
{
    Holds& holds = TheHolds();
    if (--holds.count[&m_model] > 0)
        return;
    holds.count.erase(&m_model);
    auto [first, last] = holds.watches.equal_range(&m_model);
    for (auto it = first; it != last; ++it)
        QMetaObject::invokeMethod(it->second, &ParamWatch::Deliver, Qt::QueuedConnection);
}

bool ParamWatchHold::IsHeld(const ParamModel& model)
{
    return TheHolds().count.contains(&model);
}
