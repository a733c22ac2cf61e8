#pragma once
// One action on many rooms of a venue. Before anything starts, every chosen room is checked: a room
// whose box is not connected is marked Offline and not started. The others wait their turn and run
// in parallel, at most `atOnce` at a time, each through its own session's facade, so one room's
// failure or slowness never holds up the others. Cancel stops what has not started (those rooms
// become Cancelled); a room in progress finishes. RetryFailed runs the rooms that did not end Done
// again (failed, timed out, offline, cancelled), with the same pre-check.
//
// Threads: Start, RetryFailed and Cancel come from one owner thread; the observer is called on the
// runner's worker threads, outside the runner's lock, once for every change of a room's state, and
// the finished callback once a run is over (every room settled). The destructor cancels and waits
// for the rooms in progress.

#include "common/NetWork/VenueServer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vlxvenue {

// How many rooms an action runs on at once unless told otherwise.
inline constexpr size_t kRoomsAtOnce = 8;

enum class RoomRunState {
    Waiting, // chosen, not started yet
    InProgress,
    Done,
    Failed, // the box refused or answered nonsense; the reason says which
    TimedOut, // the box did not answer
    Offline, // not connected when its turn came, or gone during the action
    Cancelled, // cancelled before it started
};
// "waiting", "in progress", "done", "failed", "timed out", "offline", "cancelled".
const char* RoomRunStateName(RoomRunState state);
// Whether a room in this state is over (everything but Waiting and InProgress).
bool IsSettled(RoomRunState state);

// What an action did to one room.
struct RoomOutcome
{
    RoomRunState state = RoomRunState::Done;
    std::string reason; // why it did not end Done, in English ("writing the settings: refused")
    // The parts of the reason a window translates: the step that failed ("writing the settings")
    // and how the box answered it; an empty step: the reason is one text ("not connected").
    std::string step;
    LinkStatus status = LinkStatus::Ok;
};
// The outcome of a device operation: Done, TimedOut, Offline (the link closed under it) or Failed.
RoomOutcome OutcomeOf(LinkResult result, const std::string& what);

// One room of a run.
struct RoomRun
{
    std::string address;
    RoomRunState state = RoomRunState::Waiting;
    std::string reason; // as RoomOutcome's
    std::string step;
    LinkStatus status = LinkStatus::Ok;
};

// Why a room is offline before its action started.
inline constexpr const char* kNotConnected = "not connected";

struct RunCounts
{
    size_t waiting = 0;
    size_t inProgress = 0;
    size_t done = 0;
    size_t failed = 0;
    size_t timedOut = 0;
    size_t offline = 0;
    size_t cancelled = 0;
    bool operator==(const RunCounts&) const = default;
};

// The action itself: runs on a worker thread with the room's session (its box connected when it
// starts). Several rooms' actions run at once, each on its own session.
using RoomAction = std::function<RoomOutcome(VenueSession& session)>;

class RoomActionRunner
{
public:
    // Called with the room's index in the run and its new state.
    using Observer = std::function<void(size_t index, const RoomRun& room)>;
    using Finished = std::function<void()>;

    // `venue` must outlive the runner.
    explicit RoomActionRunner(VenueServer& venue, size_t atOnce = kRoomsAtOnce);
    ~RoomActionRunner();
    RoomActionRunner(const RoomActionRunner&) = delete;
    RoomActionRunner& operator=(const RoomActionRunner&) = delete;

    void SetObserver(Observer observer, Finished finished = {});

    // Runs `action` on the rooms of these addresses (in this order). False, and nothing changes,
    // while a run is still going or when no address is given.
    bool Start(std::vector<std::string> addresses, RoomAction action);
    // Runs the action of the last run again on its rooms that did not end Done. False while a run
    // is going or when every room is done.
    bool RetryFailed();
    // The rooms that have not started are cancelled; those in progress finish.
    void Cancel();

    bool IsRunning() const;
    // Waits until the run is over; false at the deadline.
    bool WaitUntilFinished(std::chrono::steady_clock::time_point deadline) const;
    std::vector<RoomRun> Rooms() const;
    RunCounts Counts() const;

private:
    bool Launch(std::vector<size_t> indexes);
    void Work();
    void Set(size_t index, RoomOutcome outcome);
    void Join();

    VenueServer& m_venue;
    const size_t m_atOnce;
    Observer m_observer;
    Finished m_finished;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_settled;
    std::vector<RoomRun> m_rooms;
    RoomAction m_action;
    std::vector<size_t> m_queue; // the rooms still waiting, in order
    size_t m_next = 0; // the next of m_queue to start
    size_t m_working = 0; // workers still running
    bool m_cancel = false;
    std::vector<std::thread> m_workers;
};

} // namespace vlxvenue
