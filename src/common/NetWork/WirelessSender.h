#pragma once
// The parameter sender's thread on the wireless link: it sleeps until the throttle wakes it and
// then writes every pending change through the link, so the UI thread never waits for the box.

#include "common/Link/ParamSender.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class WirelessSender : public IWirelessSender
{
public:
    explicit WirelessSender(ParamSender& sender);
    ~WirelessSender() override;
    WirelessSender(const WirelessSender&) = delete;
    WirelessSender& operator=(const WirelessSender&) = delete;

    // Creates the thread when there is none, and wakes it: pending changes go out now.
    void Start() override;
    // Ends the thread after the frame it may be writing.
    void Stop() override;
    bool IsRunning() const;

private:
    void Loop();

    ParamSender& m_sender;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_running = false;
    bool m_woken = false;
    std::thread m_thread;
};
