#pragma once
// The password change (layout DlgChangePwd.ui, translation context "XML_CHANGEPWD"): one dialog
// for both of the box's passwords, the administrator password (six digits) and the key password
// (four digits, the box's own key lock). The user types the old password, the new one and the new
// one again; OK checks them in the dialog, in this order, each refusal with its reason in the red
// text and the focus where the fault is:
//   1 old empty                     "Please enter old password"              old edit
//   2 new empty                     "Please enter new password"              new edit
//   3 new and confirmation differ   "Confirm password do not match"          new edit
//   4 confirmation not all digits   "Please enter only numeric characters"   new edit
//   5 confirmation of another length "Password of %d numbers"                new edit
//   6 old of another length         "Password of %d numbers"                 old edit
// Only then ChangePassword runs on the device job runner (the box's digits are read first when
// they are not loaded yet): the old text is compared with the stored digits, the new digits go to
// the box, and on success the dialog ends and the main window says "Password has been updated".
//
//   RunChangePwdDialog(&window, ChangePwdDialogDeps {kKeyPasswordChange, jobs});

class DeviceJobRunner;
class QWidget;

// Which password the dialog changes (the `which` of ChangePassword).
enum class PasswordKind : int { Administrator = 0, Key = 1 };

// Which change the opener asks for: the title (a source text; null or empty: "Change Password"),
// the password and its number of digits.
struct PasswordChange
{
    const char* title;
    PasswordKind kind;
    int length;
};
inline constexpr PasswordChange kKeyPasswordChange {"Change Key Password", PasswordKind::Key, 4};
inline constexpr PasswordChange kAdminPasswordChange {
    "Change Admin Password", PasswordKind::Administrator, 6};

// What the dialog needs from its opener; the runner outlives the dialog.
struct ChangePwdDialogDeps
{
    PasswordChange change;
    DeviceJobRunner& jobs; // runs the change on the box
};

// Runs the dialog modally over `owner`; returns its result (1: changed, or the box was gone;
// 2: cancelled).
int RunChangePwdDialog(QWidget* owner, const ChangePwdDialogDeps& deps);
