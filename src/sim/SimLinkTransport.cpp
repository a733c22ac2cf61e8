/*
 * Wraps a SimBox as an in-process link transport. A request is scrambled with the box's key
 * (optionally), sealed and handed straight to the box, and the first reply that passes the check
 * ends the exchange. Unasked frames from the box reach the registered listener as USB frames. The
 * constructor installs the box's unasked sink and the destructor clears it, so the box stops
 * calling into the transport once it is gone.
 */
#include "sim/SimLinkTransport.h"

namespace boxsim {

SimLinkTransport::SimLinkTransport(std::shared_ptr<SimBox> box)
    : m_box(std::move(box))
    , m_key(m_box->State().key)
{
    m_box->SetUnaskedSink([this](const Frame& frame) { OnUnasked(frame); });
}

SimLinkTransport::~SimLinkTransport()
{
    m_box->SetUnaskedSink({});
}

LinkResult SimLinkTransport::SendAndReceive(
    const Frame& request, Frame& reply, int /*timeoutMs*/, int attempts, bool scramble)
{
    // The reply must carry the request's command plus one, kept in eight bits: command 0x20
    // expects 0x21, and 0xFF wraps to 0x00.
    const uint8_t expected = static_cast<uint8_t>(request[kFrameCmd] + 1);
    Frame wire = request;
    if (scramble)
        ScramblePayload(m_key, wire);
    SealFrame(wire);
    // Stays Timeout when the box returns nothing on every attempt; otherwise it ends as the status
    // of the last rejected reply.
    LinkResult last = LinkStatus::Timeout;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        for (const Outgoing& out : m_box->Receive(wire)) {
            const ReplyCheck check = CheckReplyStatus(out.frame.data(), expected);
            if (check != ReplyCheck::Ok) {
                last = StatusOf(check);
                continue;
            }
            reply = out.frame;
            // The same call undoes the scrambling, as UnscramblePayload below relies on.
            if (scramble)
                ScramblePayload(m_key, reply);
            return LinkStatus::Ok;
        }
    }
    return last;
}

bool SimLinkTransport::SendNotReceive(Frame& frame)
{
    // Unlike SendAndReceive, this always scrambles and changes the caller's frame in place;
    // whatever the box returns is discarded.
    ScramblePayload(m_key, frame);
    SealFrame(frame);
    m_box->Receive(frame);
    return true;
}

void SimLinkTransport::UnscramblePayload(Frame& frame)
{
    ScramblePayload(m_key, frame);
}

void SimLinkTransport::SetListener(ILinkListener* listener)
{
    std::lock_guard lock(m_listenerMutex);
    m_listener = listener;
}

void SimLinkTransport::OnUnasked(const Frame& frame)
{
    std::lock_guard lock(m_listenerMutex);
    if (m_listener != nullptr)
        m_listener->OnUnaskedFrame(frame, LinkKind::Usb, *this);
}

} // namespace boxsim
