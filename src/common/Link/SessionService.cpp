/*
 * Drives the link session: opening and closing it with the box, sending replyless link frames on
 * wireless, and reacting to transport events. Outcomes are written into the shared LinkSession
 * flags and reported to the window as posted messages. An unasked frame is checked against its
 * check byte. A push-data frame is always acknowledged, and other frames that fail the check are
 * dropped. Only then is a USB payload unscrambled and acted on.
 */
#include "common/Link/SessionService.h"

#include "common/Link/LinkLog.h"

#include <chrono>
#include <thread>

SessionService::SessionService(
    LinkSession& session, LinkChannel& channel, ParamSender& sender, const WindowPoster& window)
    : m_session(session)
    , m_channel(channel)
    , m_sender(sender)
    , m_window(window)
{ }

LinkResult SessionService::OpenLink()
{
    // The flags clear before anything is sent, so any failed open leaves the session marked
    // closed.
    m_session.ClearFlags();
    ILinkTransport* transport = m_channel.Transport();
    if (transport == nullptr || !transport->EnsureUp())
        return LinkStatus::LinkClosed;
    Frame reply {};
    if (LinkResult result = m_channel.Request(MakeLinkRequest(LINK_OPEN), reply); !result)
        return result;
    const std::optional<LinkReply> link = ParseLinkReply(reply);
    // The link counts as open only when the box accepted it and speaks the same protocol version.
    // The settle pause blocks the calling thread.
    if (link && link->accepted && link->version == kProtocolVersion) {
        m_session.SetLinkOpenFlag(true);
        if (m_settleMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_settleMs));
        return LinkStatus::Ok;
    }
    m_session.SetLinkOpenFlag(false);
    // Accepted with another version is reported as a mismatch. A refusal, or a reply that does not
    // parse, is reported as Refused.
    if (link && link->accepted) {
        VLX_LINK_LOG(vlxlog::Error, "LinkFacade::OpenLink", "box speaks protocol version %d, not %d",
            link->version, kProtocolVersion);
        m_window.Post(UM_VERSION_MISMATCH, 0, 0);
        return LinkStatus::VersionMismatch;
    }
    return LinkStatus::Refused;
}

LinkResult SessionService::CloseLink()
{
    // The wireless sender stops even when the link is already closed, so no later flush starts
    // from it.
    m_sender.StopWirelessSender();
    if (!m_channel.IsLinkOpen())
        return LinkStatus::Ok;
    Frame reply {};
    if (LinkResult result = m_channel.Request(MakeLinkRequest(LINK_CLOSE), reply); !result)
        return result;
    const std::optional<LinkReply> link = ParseLinkReply(reply);
    if (!link || !link->accepted)
        return LinkStatus::Refused;
    // The flags clear only after the box accepts the close. A failed exchange or a refusal leaves
    // the session as it was.
    m_session.ClearFlags();
    if (ILinkTransport* transport = m_channel.Transport())
        transport->OnLinkClosed();
    return LinkStatus::Ok;
}

LinkResult SessionService::SendWithoutReply(Frame frame)
{
    if (!m_channel.IsLinkOpen())
        return LinkStatus::LinkClosed;
    // On USB nothing is sent, and the call reports success.
    if (m_session.Kind() != LinkKind::Wireless)
        return LinkStatus::Ok;
    ILinkTransport* transport = m_channel.Transport();
    return LinkResult::OkOr(transport != nullptr && transport->SendNotReceive(frame), LinkStatus::LinkClosed);
}

LinkResult SessionService::ConfirmLink()
{
    return SendWithoutReply(MakeLinkRequest(LINK_OPEN));
}

LinkResult SessionService::AckLinkState()
{
    return SendWithoutReply(MakeStateAckRequest());
}

void SessionService::OnUnaskedFrame(const Frame& received, LinkKind from, IUnaskedReplyPath& path)
{
    // A local copy is taken because unscrambling changes the frame in place and the received frame
    // is const.
    Frame frame = received;
    const uint8_t code = frame[kFrameCmd];
    const uint8_t computed = CheckByte(std::span<const uint8_t>(frame.data(), kCheckedBytes));
    const bool checkRight = frame[kFrameCheck] == computed;
    if (code == EVT_PUSH_DATA) {
        if (!checkRight) {
            VLX_LINK_LOG(vlxlog::Error, "CDeviceManager::OnRecvEncryptData",
                "OnRecvEncryptData CheckReply error: reply crc 0x%02x != 0x%02x  cmd=0x%02x\n",
                frame[kFrameCheck], computed, code);
        }
        // The ack carries whether the check passed. The frame is used further only when the check
        // passed and the ack went out.
        Frame ack = MakePushAck(frame, checkRight);
        const bool sent = path.SendNotReceive(ack);
        if (!checkRight || !sent)
            return;
    } else if (!checkRight) {
        // A link-state or 0x71 frame that fails its check is line noise, not news from the box.
        VLX_LINK_LOG(vlxlog::Error, "CDeviceManager::OnUnsolicitedFrame",
            "unasked frame dropped: crc 0x%02x != 0x%02x  cmd=0x%02x", frame[kFrameCheck], computed, code);
        return;
    }
    // The check byte was verified before this step, so on USB it covers the scrambled payload.
    if (from == LinkKind::Usb)
        path.UnscramblePayload(frame);
    if (code == EVT_LINK_STATE) {
        const uint8_t state = frame[kLinkStateField];
        // Only state 1 means open, and any other value closes the link. ConfirmLink runs before
        // the flag clears, so SendWithoutReply's open-link check can still pass.
        if (state == 1) {
            m_session.SetLinkOpenFlag(true);
            AckLinkState();
        } else {
            ConfirmLink();
            m_session.SetLinkOpenFlag(false);
            // A closed link ends the administrator's login: the next mode switch asks again.
            m_session.SetAdminLoggedIn(false);
        }
        // The raw state byte goes to the window as the message's last argument.
        m_window.Post(UM_LINK_STATE, 0, state);
    }
    if (code == EVT_USB_STATE && frame[kUsbStateFlag] == 1)
        m_window.Post(UM_USB_STATE, 0, 0);
    if (code == EVT_PUSH_DATA)
        m_window.Post(UM_UI_UPDATE, UPDATE_SPDIF, 0);
}

void SessionService::OnUsbDeviceGone()
{
    // A USB removal leaves a wireless session untouched.
    if (m_session.Kind() == LinkKind::Wireless)
        return;
    m_session.ClearFlags();
    m_window.Send(UM_UI_UPDATE, UPDATE_ALL, 2);
}

void SessionService::OnWirelessAccepted()
{
    m_window.Post(UM_WIRELESS_ACCEPTED, 0, 0);
}

void SessionService::OnWirelessClosedByBox()
{
    // The login clears only for a wireless session, but the window is told the link state is
    // closed either way.
    if (m_session.Kind() == LinkKind::Wireless)
        m_session.SetAdminLoggedIn(false);
    m_window.Post(UM_LINK_STATE, 0, 0);
}
