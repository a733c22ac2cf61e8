#pragma once
// What the link facade needs of a transport. The USB transport (UsbLinkTransport) sends through
// the device manager's protocol engine; the wireless transport (the TCP server manager) plugs in
// behind the same interface with LinkFacade::SetWirelessTransport, and the facade picks the
// transport of ParamModel::linkKind for every exchange.

#include "common/Link/Frame.h"

// Where the answer to a frame the box sent unasked goes: the link the frame came in on.
class IUnaskedReplyPath
{
public:
    virtual ~IUnaskedReplyPath() = default;
    // Seals (and on USB scrambles) `frame` in place and sends it without awaiting a reply.
    virtual bool SendNotReceive(Frame& frame) = 0;
    // Removes the link's payload scrambling from a received frame (no-op where nothing scrambles).
    virtual void UnscramblePayload(Frame& frame) = 0;
};

class ILinkTransport : public IUnaskedReplyPath
{
public:
    // True when a box is reachable: USB — an engine is connected; wireless — the box's TCP
    // connection counts as connected.
    virtual bool IsUp() const = 0;
    // One request/reply exchange: the reply's code must be request[0] + 1 and pass the reply
    // rules. `timeoutMs` is per attempt; `scramble` is ignored by links that never scramble.
    // `reply` receives the checked (and unscrambled) 64 bytes.
    virtual bool SendAndReceive(Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble) = 0;
    // Which column of the command timeouts applies to this link.
    virtual LinkTimeouts Timeouts() const = 0;
    // The box accepted CMD_LINK close: a transport with a server stops it here.
    virtual void OnLinkClosed() { }
};
