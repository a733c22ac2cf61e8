#pragma once
// Who may change the box: its two passwords (administrator, six digits; key, four digits), the
// user / administrator mode and the key lock. Password codes are PasswordResult's.

#include "common/Link/ServiceContext.h"

#include <string_view>

// Result codes of CheckAdminPassword and ChangePassword.
enum PasswordResult : int {
    PWD_OK = 0,
    PWD_LINK_CLOSED = 1,
    PWD_MISMATCH = 2,
    PWD_SEND_FAILED = 3,
    PWD_READ_FAILED = 4,
    PWD_BAD_INPUT = 5
};

class AccessControlService
{
public:
    explicit AccessControlService(const ServiceContext& context);

    // Both passwords into the model; the session then counts them as loaded.
    LinkResult ReadPasswords();
    // PWD_* codes. The right six digits log the administrator in.
    int CheckAdminPassword(std::string_view text);
    // which: 0 administrator, 1 key. PWD_* codes: PWD_BAD_INPUT for another `which`, a text of the
    // wrong length or a new text that is not all digits; PWD_MISMATCH for an old text that differs
    // from the stored digits in any character, a non-digit included. Nothing is sent before both
    // checks pass.
    int ChangePassword(int which, std::string_view oldText, std::string_view newText);
    LinkResult SetUserMode(bool administrator);
    bool IsAdminMode() const;
    LinkResult SetKeyLock(bool locked);
    bool IsKeyLocked() const;

private:
    // One CMD_SET_PARAMS record for a system row; the model keeps the value once the box accepted it.
    LinkResult SetSystemByte(int index, uint8_t value);
    bool PasswordsAvailable();

    ServiceContext m_context;
};
