#pragma once
// The main window's link to one room of the venue: an ILinkTransport that the window's link facade
// takes in its wireless place while the window tunes that room. Every exchange goes to the room's
// box through its VenueSession, in turn with the session's own facade (the Rooms window's readings
// and many-room actions use that one at the same time); what the box sends unasked reaches the
// window's facade (this transport's listener) after the session's facade has answered it, and so
// do the box's connection and its going.
//
// The window's facade thus holds a link of its own to the box (its own session flags, its own
// model, its own parameter sender), and the box hears both links over its one connection.
//
// Threads: exchanges on whoever asks (the window's sender thread, a device job's worker);
// unasked frames and the connection's news on the venue's io thread. Unplugging it from the
// facade (SetListener(nullptr)) returns once no call to the facade runs any more.

#include "common/Link/LinkTransport.h"

#include <memory>
#include <string>

class VenueSession;

class VenueRoomTransport final : public ILinkTransport
{
public:
    // The session must belong to a running venue for as long as the transport is plugged in.
    explicit VenueRoomTransport(std::shared_ptr<VenueSession> session);
    ~VenueRoomTransport() override;
    VenueRoomTransport(const VenueRoomTransport&) = delete;
    VenueRoomTransport& operator=(const VenueRoomTransport&) = delete;

    VenueSession& Session() const { return *m_session; }
    const std::string& Address() const;

    // ILinkTransport
    bool IsUp() const override;
    LinkResult SendAndReceive(
        const Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble) override;
    // Ends this transport's exchange in progress, never the session facade's.
    void CancelRequest() override;
    // Answers to unasked frames the session's facade has answered already go nowhere.
    bool SendNotReceive(Frame& frame) override;
    void UnscramblePayload(Frame&) override { }
    // The box accepted the window's CMD_LINK close. The box has one link for both, so the session's
    // facade (the Rooms window's readings and actions) opens it again before its next exchange; the
    // box stays connected to the venue.
    void OnLinkClosed() override;
    // A block transfer of the window's link keeps the Rooms window's exchanges with the box out.
    void BeginTransfer() override;
    void EndTransfer() override;
    void SetListener(ILinkListener* listener) override;

private:
    std::shared_ptr<VenueSession> m_session;
    bool m_following = false;
};
