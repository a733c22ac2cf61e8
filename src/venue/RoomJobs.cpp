/*
 * Runs one RoomAction over a list of room addresses with a bounded pool of worker threads. Start
 * or RetryFailed picks room indexes and hands them to Launch. Launch checks each room's session,
 * queues the rooms that are up, marks the rest Offline, then starts min(atOnce, queued) workers.
 * Each worker takes the next queued index under m_mutex, runs the action outside the lock and
 * records the outcome through Set, which tells the observer after releasing the lock. The last
 * worker to leave wakes WaitUntilFinished and calls the finished callback; Join reaps the threads
 * before the next launch.
 */
#include "venue/RoomJobs.h"

#include <algorithm>
#include <utility>

namespace vlxvenue {

const char* RoomRunStateName(RoomRunState state)
{
    switch (state) {
    case RoomRunState::Waiting:
        return "waiting";
    case RoomRunState::InProgress:
        return "in progress";
    case RoomRunState::Done:
        return "done";
    case RoomRunState::Failed:
        return "failed";
    case RoomRunState::TimedOut:
        return "timed out";
    case RoomRunState::Offline:
        return "offline";
    case RoomRunState::Cancelled:
        return "cancelled";
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer.
    return "?";
}

bool IsSettled(RoomRunState state)
{
    return state != RoomRunState::Waiting && state != RoomRunState::InProgress;
}

// Ok gives a default RoomOutcome, which is Done with an empty reason. For a Timeout with what =
// "writing the settings", the outcome is TimedOut, with reason "writing the settings: " plus the
// status name and step "writing the settings".
RoomOutcome OutcomeOf(LinkResult result, const std::string& what)
{
    const LinkStatus status = result.Status();
    switch (status) {
    case LinkStatus::Ok:
        return {};
    case LinkStatus::Timeout:
        return {RoomRunState::TimedOut, what + ": " + LinkStatusName(status), what, status};
    case LinkStatus::LinkClosed:
        return {RoomRunState::Offline, what + ": " + LinkStatusName(status), what, status};
    default:
        return {RoomRunState::Failed, what + ": " + LinkStatusName(status), what, status};
    }
}

// An atOnce of 0 is raised to 1, so a run with any queued room always starts at least one worker.
RoomActionRunner::RoomActionRunner(VenueServer& venue, size_t atOnce)
    : m_venue(venue)
    , m_atOnce(std::max<size_t>(atOnce, 1))
{ }

RoomActionRunner::~RoomActionRunner()
{
    // Cancel first, so the workers take no new rooms; Join then waits for the rooms in progress,
    // keeping m_rooms and the callbacks alive until every worker has left.
    Cancel();
    Join();
}

void RoomActionRunner::SetObserver(Observer observer, Finished finished)
{
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
    m_finished = std::move(finished);
}

bool RoomActionRunner::Start(std::vector<std::string> addresses, RoomAction action)
{
    if (addresses.empty() || !action || IsRunning())
        return false;
    // The previous run's workers have all left Work, since m_working is 0, but their threads must
    // still be joined before Launch adds new ones to m_workers.
    Join();
    std::vector<size_t> indexes(addresses.size());
    {
        std::lock_guard lock(m_mutex);
        // Run indexes are positions in this new list, in the order the addresses were given.
        m_rooms.clear();
        for (size_t i = 0; i < addresses.size(); ++i) {
            RoomRun room;
            room.address = std::move(addresses[i]);
            m_rooms.push_back(std::move(room));
            indexes[i] = i;
        }
        m_action = std::move(action);
    }
    return Launch(std::move(indexes));
}

bool RoomActionRunner::RetryFailed()
{
    if (IsRunning())
        return false;
    Join();
    std::vector<size_t> indexes;
    {
        std::lock_guard lock(m_mutex);
        for (size_t i = 0; i < m_rooms.size(); ++i) {
            // Every state other than Done is run again, Cancelled and Offline included.
            if (m_rooms[i].state != RoomRunState::Done)
                indexes.push_back(i);
        }
        if (indexes.empty() || !m_action)
            return false;
    }
    return Launch(std::move(indexes));
}

bool RoomActionRunner::Launch(std::vector<size_t> indexes)
{
    // The pre-check: a room whose box is not connected now is not started. Its outcome and the
    // others' waiting are told before any room starts.
    std::vector<std::pair<size_t, RoomRun>> changed;
    Observer observer;
    {
        std::lock_guard lock(m_mutex);
        observer = m_observer;
        m_queue.clear();
        m_next = 0;
        // Cleared so that a Cancel from the previous run does not stop this one.
        m_cancel = false;
        for (const size_t index : indexes) {
            RoomRun& room = m_rooms[index];
            const std::shared_ptr<VenueSession> session = m_venue.Find(room.address);
            room.step.clear();
            room.status = LinkStatus::Ok;
            if (session && session->IsUp()) {
                room.state = RoomRunState::Waiting;
                room.reason.clear();
                m_queue.push_back(index);
            } else {
                room.state = RoomRunState::Offline;
                room.reason = kNotConnected;
            }
            // A copy is kept, so the observer can be called below without holding the lock.
            changed.emplace_back(index, room);
        }
    }
    for (const auto& [index, room] : changed) {
        if (observer)
            observer(index, room);
    }
    Finished finished;
    {
        std::lock_guard lock(m_mutex);
        m_working = std::min(m_atOnce, m_queue.size());
        // The workers start while the lock is held; each blocks at its first lock until this scope
        // ends, and m_working is already set, so no worker's decrement can run ahead of it.
        for (size_t i = 0; i < m_working; ++i)
            m_workers.emplace_back([this] { Work(); });
        if (m_working > 0)
            return true;
        // No room was queued (every room was offline), so no worker exists to finish the run:
        // Launch wakes the waiters and calls finished itself, and still returns true.
        finished = m_finished;
    }
    m_settled.notify_all();
    if (finished)
        finished();
    return true;
}

void RoomActionRunner::Work()
{
    for (;;) {
        size_t index = 0;
        std::string address;
        RoomAction action;
        {
            std::lock_guard lock(m_mutex);
            if (m_cancel || m_next >= m_queue.size())
                break;
            index = m_queue[m_next++];
            address = m_rooms[index].address;
            action = m_action;
        }
        Set(index, RoomOutcome {RoomRunState::InProgress, {}, {}, LinkStatus::Ok});
        // The session is looked up again because the box may have gone since the pre-check; the
        // room then ends Offline with kNotConnected, and the action is not run.
        const std::shared_ptr<VenueSession> session = m_venue.Find(address);
        RoomOutcome outcome {RoomRunState::Offline, kNotConnected, {}, LinkStatus::Ok};
        if (session && session->IsUp())
            outcome = action(*session);
        Set(index, std::move(outcome));
    }
    Finished finished;
    bool last = false;
    {
        std::lock_guard lock(m_mutex);
        // Only the one worker that brings the count to zero sees last, so finished is called once
        // per run.
        last = --m_working == 0;
        if (last)
            finished = m_finished;
    }
    if (last) {
        m_settled.notify_all();
        if (finished)
            finished();
    }
}

void RoomActionRunner::Set(size_t index, RoomOutcome outcome)
{
    RoomRun copy;
    Observer observer;
    {
        std::lock_guard lock(m_mutex);
        RoomRun& room = m_rooms[index];
        room.state = outcome.state;
        room.reason = std::move(outcome.reason);
        room.step = std::move(outcome.step);
        room.status = outcome.status;
        // The copy and the observer are taken under the lock, and the call is made after it, so
        // the observer may call Rooms or Counts without deadlocking on the non-recursive mutex.
        copy = room;
        observer = m_observer;
    }
    if (observer)
        observer(index, copy);
}

void RoomActionRunner::Cancel()
{
    std::vector<std::pair<size_t, RoomRun>> changed;
    Observer observer;
    {
        std::lock_guard lock(m_mutex);
        m_cancel = true;
        // Only the entries from m_next on are cancelled; rooms a worker has already taken keep
        // running. Moving m_next to the end makes each worker's loop exit at its next turn.
        for (size_t i = m_next; i < m_queue.size(); ++i) {
            RoomRun& room = m_rooms[m_queue[i]];
            room.state = RoomRunState::Cancelled;
            room.reason.clear();
            changed.emplace_back(m_queue[i], room);
        }
        m_next = m_queue.size();
        observer = m_observer;
    }
    for (const auto& [index, room] : changed) {
        if (observer)
            observer(index, room);
    }
}

bool RoomActionRunner::IsRunning() const
{
    std::lock_guard lock(m_mutex);
    return m_working > 0;
}

bool RoomActionRunner::WaitUntilFinished(std::chrono::steady_clock::time_point deadline) const
{
    std::unique_lock lock(m_mutex);
    // Returns true at once when no run is going.
    return m_settled.wait_until(lock, deadline, [this] { return m_working == 0; });
}

std::vector<RoomRun> RoomActionRunner::Rooms() const
{
    std::lock_guard lock(m_mutex);
    return m_rooms;
}

RunCounts RoomActionRunner::Counts() const
{
    std::lock_guard lock(m_mutex);
    RunCounts counts;
    for (const RoomRun& room : m_rooms) {
        switch (room.state) {
        case RoomRunState::Waiting:
            ++counts.waiting;
            break;
        case RoomRunState::InProgress:
            ++counts.inProgress;
            break;
        case RoomRunState::Done:
            ++counts.done;
            break;
        case RoomRunState::Failed:
            ++counts.failed;
            break;
        case RoomRunState::TimedOut:
            ++counts.timedOut;
            break;
        case RoomRunState::Offline:
            ++counts.offline;
            break;
        case RoomRunState::Cancelled:
            ++counts.cancelled;
            break;
        }
    }
    return counts;
}

void RoomActionRunner::Join()
{
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(m_mutex);
        // The threads are swapped out under the lock and joined outside it, because each worker
        // takes m_mutex as it leaves; joining while holding the lock would deadlock.
        workers.swap(m_workers);
    }
    for (std::thread& worker : workers) {
        if (worker.joinable())
            worker.join();
    }
}

} // namespace vlxvenue
