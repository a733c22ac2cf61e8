#pragma once
// How the parameter sender and the feature services talk to the box: one request, one reply, one
// result. Everything else — which transport, the reply wait, the attempts, the scrambling — is
// resolved inside the channel from the command byte and the link kind.

#include "common/Link/Frame.h"
#include "common/Link/LinkResult.h"

#include <functional>

class IRequestChannel
{
public:
    virtual ~IRequestChannel() = default;
    // One whole exchange (request, reply, retries) over the current link, never interleaved with
    // another exchange on that link. `request` is left exactly as it was given; `reply` holds the
    // checked reply on success.
    virtual LinkResult Request(const Frame& request, Frame& reply) = 0;
    // Makes the exchanges until the returned function is called reach the box as one transfer
    // (ILinkTransport::BeginTransfer) on the transport of the current link; empty: nothing to end.
    virtual std::function<void()> BeginTransfer() { return {}; }
};

// While it lives, the exchanges made through `channel` reach the box as one transfer.
class TransferScope
{
public:
    explicit TransferScope(IRequestChannel& channel)
        : m_end(channel.BeginTransfer())
    { }
    ~TransferScope()
    {
        if (m_end)
            m_end();
    }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

private:
    std::function<void()> m_end;
};

// Whether the link is open now: the transport of the current kind is up and the box accepted the
// link. Operations that need an open link ask it before their first exchange.
class ILinkState
{
public:
    virtual ~ILinkState() = default;
    virtual bool IsLinkOpen() const = 0;
};
