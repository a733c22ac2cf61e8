#pragma once
// Why a device operation or one exchange ended as it did. Converts explicitly to bool (true =
// success), so `if (facade.OpenLink())` reads as before; Name() is a stable short English word for
// logs (the UI words its own messages).

#include <cstdint>

enum class LinkStatus : uint8_t {
    Ok = 0,
    LinkClosed, // no transport up, the link not open, or the device went away under the request
    Timeout, // no reply within the attempts
    Refused, // the box answered with a refusal (status byte, or the command's own "no")
    BadReply, // a reply that failed its check byte or code, or whose content makes no sense
    VersionMismatch, // the box speaks another protocol version
    Cancelled, // the request was abandoned on purpose (a worker being stopped)
    BadArgument, // asked for something outside the operation's range (a slot, an empty name): nothing sent
};

// "ok", "link closed", "timeout", "refused", "bad reply", "version mismatch", "cancelled",
// "bad argument".
const char* LinkStatusName(LinkStatus status);

class LinkResult
{
public:
    // Implicit on purpose: a status is a result (`return LinkStatus::Timeout;`).
    constexpr LinkResult(LinkStatus status = LinkStatus::Ok)
        : m_status(status)
    { }

    constexpr explicit operator bool() const { return m_status == LinkStatus::Ok; }
    constexpr LinkStatus Status() const { return m_status; }
    const char* Name() const { return LinkStatusName(m_status); }

    constexpr bool operator==(const LinkResult&) const = default;
    constexpr bool operator==(LinkStatus status) const { return m_status == status; }

    // Success or the given failure: for operations whose own checks fail without an exchange.
    static constexpr LinkResult OkOr(bool ok, LinkStatus failure) { return ok ? LinkStatus::Ok : failure; }

private:
    LinkStatus m_status;
};
