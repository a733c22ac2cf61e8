#pragma once
// Waits for a condition with a deadline instead of sleeping a fixed time.

#include <chrono>
#include <thread>

template<typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(5))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // polling interval, not a synchronisation
    }
    return true;
}
