#pragma once
// The parameter sender's thread on the wireless link: it sleeps until the throttle wakes it and
// then writes every pending change through the link, so the UI thread never waits for the box.

#include "common/Link/ParamSender.h"
#include "common/Link/ThreadObject.h"

#include <mutex>

class WirelessSender : public IWirelessSender, private CThreadObject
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
    void Run() override;

    ParamSender& m_sender;
    std::mutex m_startStop; // Start and Stop may come from different threads
};
