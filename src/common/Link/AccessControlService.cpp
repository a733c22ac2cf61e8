/*
 * Checks and changes the box's two passwords and sets its user mode and key lock, all through the
 * shared ServiceContext. The passwords are read into the model once per session, on first need,
 * and typed text is compared digit by digit with the stored bytes. Mode and lock each go out as a
 * single parameter record, and the model takes the new value only after the box has accepted it.
 */
#include "common/Link/AccessControlService.h"

#include <algorithm>

namespace {

// The mode row's value in administrator mode; user mode writes 0.
constexpr uint8_t kAdministratorMode = 0x80;
constexpr uint8_t kKeyLocked = 0x80;

bool AllDigits(std::string_view text)
{
    // Also true for an empty text; callers check the length first.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stored digits (values 0 … 9) match the typed characters.
bool SameDigits(const ParamBlock& block, int offset, std::string_view text)
{
    // Reads text.size() stored bytes from offset. Adding '0' turns a stored value into its
    // character, so a stored 4 matches a typed '4'.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != static_cast<char>(block.bytes[static_cast<size_t>(offset) + i] + '0'))
            return false;
    }
    return true;
}

} // namespace

AccessControlService::AccessControlService(const ServiceContext& context)
    : m_context(context)
{ }

LinkResult AccessControlService::ReadPasswords()
{
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    Frame reply {};
    // The request's own status goes back to the caller unchanged.
    if (LinkResult result = m_context.Request(MakeReadPasswordsRequest(), reply); !result)
        return result;
    const std::optional<PasswordsReply> passwords = ParsePasswordsReply(reply);
    if (!passwords)
        return LinkStatus::BadReply;
    m_context.model.StorePasswords(passwords->admin, passwords->key);
    m_context.session.SetPasswordsLoaded(true);
    return LinkStatus::Ok;
}

bool AccessControlService::PasswordsAvailable()
{
    // The box is asked only while the session has no passwords yet; after that, checks use the
    // model's copy.
    return m_context.session.PasswordsLoaded() || static_cast<bool>(ReadPasswords());
}

int AccessControlService::CheckAdminPassword(std::string_view text)
{
    if (!m_context.link.IsLinkOpen())
        return PWD_LINK_CLOSED;
    if (!PasswordsAvailable())
        return PWD_READ_FAILED;
    // Only the length is checked here: a six-character text containing a letter fails later, in
    // the comparison, as PWD_MISMATCH.
    if (text.size() != kAdminPasswordDigits)
        return PWD_BAD_INPUT;
    if (!SameDigits(m_context.model.Current(), kAdminPasswordOffset, text))
        return PWD_MISMATCH;
    // A correct password changes only the session; nothing is sent to the box.
    m_context.session.SetAdminLoggedIn(true);
    return PWD_OK;
}

int AccessControlService::ChangePassword(int which, std::string_view oldText, std::string_view newText)
{
    if (which != 0 && which != 1)
        return PWD_BAD_INPUT;
    if (!m_context.link.IsLinkOpen())
        return PWD_LINK_CLOSED;
    if (!PasswordsAvailable())
        return PWD_READ_FAILED;
    const bool admin = which == 0;
    const size_t digits = admin ? kAdminPasswordDigits : kKeyPasswordDigits;
    const int offset = admin ? kAdminPasswordOffset : kKeyPasswordOffset;
    if (oldText.size() != digits || newText.size() != digits || !AllDigits(newText))
        return PWD_BAD_INPUT;
    // An old text with a letter in it is simply not the stored password.
    if (!SameDigits(m_context.model.Current(), offset, oldText))
        return PWD_MISMATCH;
    // Sized for the six-digit administrator password; a four-digit key password uses only the
    // first four entries, and the span below passes just those.
    std::array<uint8_t, kAdminPasswordDigits> values {};
    for (size_t i = 0; i < digits; ++i)
        values[i] = static_cast<uint8_t>(newText[i] - '0');
    const std::span<const uint8_t> newDigits(values.data(), digits);
    // The request names the password as 2 for administrator and 1 for key, which differs from the
    // numbering of `which`.
    if (!m_context.Request(MakeSetPasswordRequest(admin ? 2 : 1, newDigits)))
        return PWD_SEND_FAILED;
    // The model's copy changes only after the box has accepted the new digits, so a later check
    // compares against what the box holds.
    if (admin)
        m_context.model.StorePasswords(newDigits, {});
    else
        m_context.model.StorePasswords({}, newDigits);
    return PWD_OK;
}

LinkResult AccessControlService::SetSystemByte(int index, uint8_t value)
{
    // index must be a valid g_ParamDesc row; the record takes its offset and byte count from that
    // row.
    const ParamDesc& row = g_ParamDesc[static_cast<size_t>(index)];
    const ParamRecord record {static_cast<uint16_t>(row.offset), static_cast<uint8_t>(row.bytes), value};
    Frame request {};
    MakeSetParamsRequest(std::span<const ParamRecord>(&record, 1), request);
    LinkResult result = m_context.Request(request);
    if (result)
        m_context.model.StoreAcceptedValue(index, value);
    return result;
}

LinkResult AccessControlService::SetUserMode(bool administrator)
{
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    // Leaving administrator mode logs the administrator out before the request is sent, even if
    // the box then refuses it.
    if (!administrator)
        m_context.session.SetAdminLoggedIn(false);
    return SetSystemByte(epi_SysControl_Mode, administrator ? kAdministratorMode : uint8_t {0});
}

bool AccessControlService::IsAdminMode() const
{
    // Reads the model's copy rather than asking the box: true only while the link is open and the
    // last accepted mode value is 0x80.
    return m_context.link.IsLinkOpen() && m_context.model.GetParam(epi_SysControl_Mode) == kAdministratorMode;
}

LinkResult AccessControlService::SetKeyLock(bool locked)
{
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    return SetSystemByte(epi_SysAutoKeyLockMode, locked ? kKeyLocked : uint8_t {0});
}

bool AccessControlService::IsKeyLocked() const
{
    return m_context.link.IsLinkOpen() && m_context.model.GetParam(epi_SysAutoKeyLockMode) == kKeyLocked;
}
