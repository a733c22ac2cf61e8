/*
 * Maps each link status to the short English word used in logs, matching the list in the header.
 */
#include "common/Link/LinkResult.h"

const char* LinkStatusName(LinkStatus status)
{
    switch (status) {
    case LinkStatus::Ok:
        return "ok";
    case LinkStatus::LinkClosed:
        return "link closed";
    case LinkStatus::Timeout:
        return "timeout";
    case LinkStatus::Refused:
        return "refused";
    case LinkStatus::BadReply:
        return "bad reply";
    case LinkStatus::VersionMismatch:
        return "version mismatch";
    case LinkStatus::Cancelled:
        return "cancelled";
    case LinkStatus::BadArgument:
        return "bad argument";
    }
    // Reached only for a value outside the enum, such as a raw byte cast to LinkStatus.
    return "?";
}
