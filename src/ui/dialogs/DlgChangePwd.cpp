/*
 * Runs the change-password dialog. The handler checks the three digit fields locally. It then
 * sends the change as a device job through DeviceJobRunner, with the dialog as context. OnChanged
 * maps the returned code either to closing the dialog with a message over its parent, or to an
 * inline message. The last message is remembered as its source text so that a language change can
 * show it again in the new language.
 */
#include "ui/dialogs/DlgChangePwd.h"

#include "common/Link/AccessControlService.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/PasswordEdit.h"
#include "ui/shell/CommonDlg.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"
#include "ui_DlgChangePwd.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr const char* kContext = "XML_CHANGEPWD";
// "%d" is replaced by Text with the configured length, not by printf.
constexpr const char* kLengthText = "Password of %d numbers";

// Accepts ASCII 0–9 only; an empty string passes.
bool AllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

class ChangePwdHandler final : public CLayoutEventHandler<Ui::XML_CHANGEPWD>
{
public:
    explicit ChangePwdHandler(const ChangePwdDialogDeps& deps);
    Q_DISABLE_COPY_MOVE(ChangePwdHandler)

    void OnInitDialog(CommonDlgBase* dialog) override;
    // OK is the handler's own; every other button goes the host's way.
    bool OnEvent(const DlgEvent& event) override;
    void OnRetranslate() override;

private:
    // Source text and whether it is formatted with the password length.
    struct Message
    {
        const char* source = nullptr;
        bool withLength = false;
    };

    QString Title() const;
    void Submit();
    void OnChanged(int code);
    QString Text(const Message& message) const;
    void ShowMessage(Message message);
    void RefuseAndFocus(Message message, QLineEdit* edit);
    void ShowTexts();

    PasswordChange m_change;
    DeviceJobRunner& m_jobs;
    // Kept as its source text so ShowTexts can translate it again on retranslation.
    Message m_message;
};

} // namespace

ChangePwdHandler::ChangePwdHandler(const ChangePwdDialogDeps& deps)
    : m_change(deps.change)
    , m_jobs(deps.jobs)
{
    // A null or empty title falls back to the default source text.
    if (m_change.title == nullptr || *m_change.title == '\0')
        m_change.title = "Change Password";
}

void ChangePwdHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    // All three fields take digits up to the configured length.
    for (QLineEdit* edit : {Ui().txt_pwd_origin, Ui().txt_pwd_new1, Ui().txt_pwd_new2})
        MakeDigitPasswordEdit(edit, m_change.length);
    ShowTexts();
    Ui().txt_pwd_origin->setFocus(Qt::OtherFocusReason);
}

void ChangePwdHandler::OnRetranslate()
{
    ShowTexts();
}

QString ChangePwdHandler::Title() const
{
    return vlxui::Tr(kContext, m_change.title);
}

void ChangePwdHandler::ShowTexts()
{
    const QString title = Title();
    Ui().txt_title->setText(title);
    Dialog()->setWindowTitle(title);
    Dialog()->setAccessibleName(title);
    // The length cue goes into the old and the first new field only.
    const QString cue = Text({kLengthText, true});
    Ui().txt_pwd_origin->setPlaceholderText(cue);
    Ui().txt_pwd_new1->setPlaceholderText(cue);
    ShowMessage(m_message);
}

bool ChangePwdHandler::OnEvent(const DlgEvent& event)
{
    // OK is kept from closing the dialog; only OnChanged closes it after a successful reply.
    if (event.kind == DlgEvent::Kind::Command && event.sender == Ui().btnOK) {
        Submit();
        return true;
    }
    return CLayoutEventHandler::OnEvent(event);
}

void ChangePwdHandler::Submit()
{
    QLineEdit* oldEdit = Ui().txt_pwd_origin;
    QLineEdit* newEdit = Ui().txt_pwd_new1;
    const QString oldText = oldEdit->text();
    const QString newText = newEdit->text();
    const QString confirmation = Ui().txt_pwd_new2->text();
    // Checks run in order and stop at the first failure, which shows its message and focuses the
    // field. New "1234" with confirmation "1243" stops at the mismatch even if the old field is
    // too short.
    if (oldText.isEmpty())
        return RefuseAndFocus({"Please enter old password"}, oldEdit);
    if (newText.isEmpty())
        return RefuseAndFocus({"Please enter new password"}, newEdit);
    if (newText != confirmation)
        return RefuseAndFocus({"Confirm password do not match"}, newEdit);
    // After the match above, checking the confirmation is the same as checking the new password.
    if (!AllDigits(confirmation))
        return RefuseAndFocus({"Please enter only numeric characters"}, newEdit);
    if (confirmation.size() != m_change.length)
        return RefuseAndFocus({kLengthText, true}, newEdit);
    if (oldText.size() != m_change.length)
        return RefuseAndFocus({kLengthText, true}, oldEdit);
    DeviceJobOptions options;
    options.loadingText = vlxui::Tr("Loading,Please wait");
    // The passwords are copied into the job as std::string, so the job never reads the widgets. If
    // the dialog is destroyed first, OnChanged is not called.
    m_jobs.Run(
        Dialog(),
        [which = static_cast<int>(m_change.kind), oldPassword = oldText.toStdString(),
            newPassword = newText.toStdString()](
            LinkFacade& link) { return link.ChangePassword(which, oldPassword, newPassword); },
        [this](int code) { OnChanged(code); }, options);
}

void ChangePwdHandler::OnChanged(int code)
{
    // The message boxes sit over the parent because the dialog is closed just before they appear.
    QWidget* owner = Dialog()->parentWidget(); // the main window
    switch (code) {
    case PWD_OK:
        Dialog()->done(1);
        vlxui::ShowMessageBox(owner, vlxui::Tr("Password has been updated"), vlxui::MsgCaption::None);
        break;
    case PWD_LINK_CLOSED:
        Dialog()->done(1);
        vlxui::ShowMessageBox(owner, vlxui::Tr("Device not connected"), vlxui::MsgCaption::None);
        break;
    // The dialog stays open with the old field focused so the user can retype it.
    case PWD_MISMATCH:
        RefuseAndFocus({"Old password is incorrect"}, Ui().txt_pwd_origin);
        break;
    case PWD_SEND_FAILED:
        ShowMessage({"Password change failed, please try again later"});
        break;
    case PWD_READ_FAILED:
        ShowMessage({"Failed to get device infomation, please try again later"});
        break;
    // Any code not listed above gets the generic message.
    default:
        ShowMessage({"Invalid parameter"});
        break;
    }
}

QString ChangePwdHandler::Text(const Message& message) const
{
    // A default Message with no source clears the message line.
    if (message.source == nullptr)
        return {};
    QString text = vlxui::Tr(kContext, message.source);
    if (message.withLength)
        text.replace(QLatin1String("%d"), QString::number(m_change.length));
    return text;
}

void ChangePwdHandler::ShowMessage(Message message)
{
    m_message = message;
    Ui().txt_msg->setText(Text(message));
}

void ChangePwdHandler::RefuseAndFocus(Message message, QLineEdit* edit)
{
    ShowMessage(message);
    edit->setFocus(Qt::OtherFocusReason);
}

int RunChangePwdDialog(QWidget* owner, const ChangePwdDialogDeps& deps)
{
    // The dialog takes the handler; exec returns the code passed to done(), which is 1 after a
    // success or a closed link.
    CCommonDlg<ChangePwdHandler, Ui::XML_CHANGEPWD> dialog(std::make_unique<ChangePwdHandler>(deps), owner);
    return dialog.exec();
}
