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
//   CDlgChangePwdEventHandler handler(kKeyPasswordChange, &window.Jobs());
//   CCommonDlg<CDlgChangePwdEventHandler, Ui::XML_CHANGEPWD> dialog(&handler, &window);
//   dialog.exec();

#include "ui/shell/CommonDlg.h"
#include "ui_DlgChangePwd.h"

class DeviceJobRunner;
class QLineEdit;

// Which password the dialog changes (the `which` of ChangePassword).
enum class PasswordKind : int { Administrator = 0, Key = 1 };

// What the opener builds the handler with: the title (a source text; null or empty: "Change
// Password"), the password and its number of digits.
struct PasswordChange
{
    const char* title;
    PasswordKind kind;
    int length;
};
inline constexpr PasswordChange kKeyPasswordChange {"Change Key Password", PasswordKind::Key, 4};
inline constexpr PasswordChange kAdminPasswordChange {
    "Change Admin Password", PasswordKind::Administrator, 6};

class CDlgChangePwdEventHandler : public CLayoutEventHandler<Ui::XML_CHANGEPWD>
{
public:
    // `jobs` runs the change on the box and must outlive the dialog; null: there is no box.
    explicit CDlgChangePwdEventHandler(PasswordChange change, DeviceJobRunner* jobs = nullptr);

    void OnInitDialog(CommonDlgBase* dialog) override;
    // OK is the handler's own; every other button goes the host's way.
    bool OnEvent(const DlgEvent& event) override;
    void OnRetranslate() override;

    QString Title() const;

private:
    // Source text and whether it is formatted with the password length.
    struct Message
    {
        const char* source = nullptr;
        bool withLength = false;
    };

    void Submit();
    void OnChanged(int code);
    QString Text(const Message& message) const;
    void ShowMessage(Message message);
    void RefuseAndFocus(Message message, QLineEdit* edit);
    void ShowTexts();

    PasswordChange m_change;
    DeviceJobRunner* m_jobs;
    Message m_message;
};
