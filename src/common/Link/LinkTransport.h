#pragma once
// What the link needs of a transport, and what a transport tells the link. The USB transport
// (UsbLinkTransport, over the device manager's engine) and the wireless transport (the TCP server
// manager) implement ILinkTransport; the link facade is given both and picks the one of the
// session's link kind for every exchange. Each transport hands what the box sends unasked, and its
// own events, to the ILinkListener it was given (the facade).

#include "common/Link/Frame.h"
#include "common/Link/LinkResult.h"
#include "common/Link/LinkSession.h"

// Where the answer to a frame the box sent unasked goes: the link the frame came in on.
class IUnaskedReplyPath
{
public:
    virtual ~IUnaskedReplyPath() = default;
    // Seals (and on USB scrambles) `frame` in place and sends it without awaiting a reply. Never
    // waits for an exchange in progress, so the receiving thread may call it.
    virtual bool SendNotReceive(Frame& frame) = 0;
    // Removes the link's payload scrambling from a received frame (no-op where nothing scrambles).
    virtual void UnscramblePayload(Frame& frame) = 0;
};

// The link's side of a transport. Each call comes on the transport's own thread (named below) and
// must return quickly: it may answer through `path`, set flags and post window messages.
class ILinkListener
{
public:
    virtual ~ILinkListener() = default;
    // A frame no request waits for (USB: the HID receive thread; wireless: the Asio io thread).
    virtual void OnUnaskedFrame(const Frame& frame, LinkKind from, IUnaskedReplyPath& path) = 0;
    // The connected USB device went away (the thread that handled the removal: the UI thread).
    virtual void OnUsbDeviceGone() = 0;
    // The box's Wi-Fi module connected to the PC's server (io thread).
    virtual void OnWirelessAccepted() = 0;
    // The box closed its connection while the PC was receiving (io thread).
    virtual void OnWirelessClosedByBox() = 0;
};

class ILinkTransport : public IUnaskedReplyPath
{
public:
    // True when a box is reachable: USB — an engine is connected; wireless — the box's TCP
    // connection counts as connected.
    virtual bool IsUp() const = 0;
    // Brings the transport up where it can do that on its own (USB: find the first box and open its
    // device, sending nothing); true when it is up afterwards.
    virtual bool EnsureUp() { return IsUp(); }
    // One request/reply exchange: the reply's code must be request[0] + 1 and pass the reply rules;
    // `attempts` tries of `timeoutMs` each; `scramble` is ignored by links that never scramble.
    // `request` is never changed; `reply` receives the checked (and unscrambled) 64 bytes on success.
    virtual LinkResult SendAndReceive(
        const Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble)
        = 0;
    // Ends the exchange in progress at once (LinkStatus::Cancelled); nothing when none runs.
    virtual void CancelRequest() { }
    // The box accepted CMD_LINK close: a transport with a server stops it here.
    virtual void OnLinkClosed() { }
    // Brackets exchanges the box must hear as one: its block read and block write keep state from
    // one frame to the next. A transport whose box another link talks to as well (a venue room)
    // keeps that link's exchanges out until the matching EndTransfer. Calls nest and come in pairs
    // on the requesting thread.
    virtual void BeginTransfer() { }
    virtual void EndTransfer() { }
    // Where unasked frames and the transport's events go; null: nowhere.
    virtual void SetListener(ILinkListener* listener) = 0;
};
