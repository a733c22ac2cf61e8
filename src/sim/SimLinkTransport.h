#pragma once
// A simulated box as a link transport, in process and without a device: every exchange hands the
// frame to the box and takes its reply at once, the way the USB engine would have it over the
// in-process HID backend (the same scrambling and sealing), and what the box sends unasked goes to
// the listener as a USB frame. The program's offline document stands behind it: the pages, the
// parameter sender, undo and the scene switch talk to a box that holds the document.

#include "common/Link/LinkTransport.h"
#include "sim/SimBox.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace boxsim {

class SimLinkTransport final : public ILinkTransport
{
public:
    explicit SimLinkTransport(std::shared_ptr<SimBox> box);
    ~SimLinkTransport() override;
    SimLinkTransport(const SimLinkTransport&) = delete;
    SimLinkTransport& operator=(const SimLinkTransport&) = delete;

    SimBox& Box() const { return *m_box; }

    bool IsUp() const override { return true; }
    // The box answers at once or not at all: a request it drops fails as a timeout without a wait.
    LinkResult SendAndReceive(
        const Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble) override;
    bool SendNotReceive(Frame& frame) override;
    void UnscramblePayload(Frame& frame) override;
    void SetListener(ILinkListener* listener) override;

private:
    void OnUnasked(const Frame& frame);

    std::shared_ptr<SimBox> m_box;
    ScrambleKey m_key;
    std::mutex m_listenerMutex; // SetListener against an unasked frame in delivery
    ILinkListener* m_listener = nullptr;
};

} // namespace boxsim
