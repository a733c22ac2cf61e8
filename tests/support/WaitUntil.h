#pragma once
// Waits for a condition with a deadline instead of sleeping a fixed time.

#include <chrono>
#include <thread>

namespace testwait {

// Polls `condition` until it holds (true) or the deadline passes (false).
template<typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // polling interval, not a synchronisation
    }
    return true;
}

} // namespace testwait
