#pragma once
// The link's life: opening it (with the protocol version check), closing it, confirming and
// acknowledging the box's link state, and everything the transports report — frames the box sent
// unasked, a USB device gone, the wireless box connected or gone.

#include "common/Link/LinkChannel.h"
#include "common/Link/LinkSession.h"
#include "common/Link/LinkTransport.h"
#include "common/Link/ParamSender.h"
#include "common/Link/WindowSink.h"

class SessionService
{
public:
    SessionService(
        LinkSession& session, LinkChannel& channel, ParamSender& sender, const WindowPoster& window);

    // Pause after an accepted CMD_LINK open, giving the box time to settle (200 ms).
    void SetSettleMs(int ms) { m_settleMs = ms; }

    // Brings the transport up (USB: the first box found) and asks the box to open the link. A box
    // of another protocol version leaves it closed and the window is told (UM_VERSION_MISMATCH).
    LinkResult OpenLink();
    // Stops the wireless sender, then asks the box to close an open link.
    LinkResult CloseLink();
    // Wireless only: tells the box the link stands (CMD_LINK open, no reply awaited).
    LinkResult ConfirmLink();
    // Wireless only: acknowledges the box's "link open" (CMD_STATE_ACK, no reply awaited).
    LinkResult AckLinkState();

    void OnUnaskedFrame(const Frame& frame, LinkKind from, IUnaskedReplyPath& path);
    void OnUsbDeviceGone();
    void OnWirelessAccepted();
    void OnWirelessClosedByBox();

private:
    LinkResult SendWithoutReply(Frame frame);

    LinkSession& m_session;
    LinkChannel& m_channel;
    ParamSender& m_sender;
    const WindowPoster& m_window;
    int m_settleMs = 200;
};
