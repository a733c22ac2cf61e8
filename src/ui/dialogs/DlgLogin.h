#pragma once
// The login "Administrator password" (layout DlgLogin.ui, translation context "XML_LOGIN"): before
// the PC switches the box's user mode it asks once per connection for the box's six-digit
// administrator password. OK refuses an empty text and one of another length in the dialog, then
// compares the text with the box's stored digits (CheckAdminPassword, which reads them from the box
// the first time) on the device job runner. The right password sets the link's
// administrator-logged-in flag and ends the dialog; the opener looks at that flag afterwards, not at
// the dialog's result. A wrong one keeps the dialog open with its reason in the red text.
//
//   RunLoginDialog(&window, LoginDialogDeps {jobs});

class DeviceJobRunner;
class QWidget;

inline constexpr int kLoginDigits = 6;

// What the login needs from its opener; it outlives the dialog.
struct LoginDialogDeps
{
    DeviceJobRunner& jobs; // runs the check against the box
};

// Runs the dialog modally over `owner`; returns its result (1: ended by the check, 2: cancelled).
int RunLoginDialog(QWidget* owner, const LoginDialogDeps& deps);
