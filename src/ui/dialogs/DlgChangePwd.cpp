#include "ui/dialogs/DlgChangePwd.h"

#include "common/Link/AccessControlService.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/PasswordEdit.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kContext = "XML_CHANGEPWD";
constexpr const char* kLengthText = "Password of %d numbers";

bool AllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

CDlgChangePwdEventHandler::CDlgChangePwdEventHandler(PasswordChange change, DeviceJobRunner* jobs)
    : m_change(change)
    , m_jobs(jobs)
{
    if (m_change.title == nullptr || *m_change.title == '\0')
        m_change.title = "Change Password";
}

void CDlgChangePwdEventHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    for (QLineEdit* edit : {Ui().txt_pwd_origin, Ui().txt_pwd_new1, Ui().txt_pwd_new2})
        MakeDigitPasswordEdit(edit, m_change.length);
    ShowTexts();
    Ui().txt_pwd_origin->setFocus(Qt::OtherFocusReason);
}

void CDlgChangePwdEventHandler::OnRetranslate()
{
    ShowTexts();
}

QString CDlgChangePwdEventHandler::Title() const
{
    return vlxui::Tr(kContext, m_change.title);
}

void CDlgChangePwdEventHandler::ShowTexts()
{
    const QString title = Title();
    Ui().txt_title->setText(title);
    Dialog()->setWindowTitle(title);
    Dialog()->setAccessibleName(title);
    const QString cue = Text({kLengthText, true});
    Ui().txt_pwd_origin->setPlaceholderText(cue);
    Ui().txt_pwd_new1->setPlaceholderText(cue);
    ShowMessage(m_message);
}

bool CDlgChangePwdEventHandler::OnEvent(const DlgEvent& event)
{
    if (event.kind == DlgEvent::Kind::Command && event.sender == Ui().btnOK) {
        Submit();
        return true;
    }
    return CLayoutEventHandler::OnEvent(event);
}

void CDlgChangePwdEventHandler::Submit()
{
    QLineEdit* oldEdit = Ui().txt_pwd_origin;
    QLineEdit* newEdit = Ui().txt_pwd_new1;
    const QString oldText = oldEdit->text();
    const QString newText = newEdit->text();
    const QString confirmation = Ui().txt_pwd_new2->text();
    if (oldText.isEmpty())
        return RefuseAndFocus({"Please enter old password"}, oldEdit);
    if (newText.isEmpty())
        return RefuseAndFocus({"Please enter new password"}, newEdit);
    if (newText != confirmation)
        return RefuseAndFocus({"Confirm password do not match"}, newEdit);
    if (!AllDigits(confirmation))
        return RefuseAndFocus({"Please enter only numeric characters"}, newEdit);
    if (confirmation.size() != m_change.length)
        return RefuseAndFocus({kLengthText, true}, newEdit);
    if (oldText.size() != m_change.length)
        return RefuseAndFocus({kLengthText, true}, oldEdit);
    if (m_jobs == nullptr)
        return OnChanged(PWD_LINK_CLOSED);

    DeviceJobOptions options;
    options.loadingText = vlxui::Tr("Loading,Please wait");
    m_jobs->Run(
        Dialog(),
        [which = static_cast<int>(m_change.kind), oldPassword = oldText.toStdString(),
            newPassword = newText.toStdString()](
            LinkFacade& link) { return link.ChangePassword(which, oldPassword, newPassword); },
        [this](int code) { OnChanged(code); }, options);
}

void CDlgChangePwdEventHandler::OnChanged(int code)
{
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
    case PWD_MISMATCH:
        RefuseAndFocus({"Old password is incorrect"}, Ui().txt_pwd_origin);
        break;
    case PWD_SEND_FAILED:
        ShowMessage({"Password change failed, please try again later"});
        break;
    case PWD_READ_FAILED:
        ShowMessage({"Failed to get device infomation, please try again later"});
        break;
    default:
        ShowMessage({"Invalid parameter"});
        break;
    }
}

QString CDlgChangePwdEventHandler::Text(const Message& message) const
{
    if (message.source == nullptr)
        return {};
    QString text = vlxui::Tr(kContext, message.source);
    if (message.withLength)
        text.replace(QLatin1String("%d"), QString::number(m_change.length));
    return text;
}

void CDlgChangePwdEventHandler::ShowMessage(Message message)
{
    m_message = message;
    Ui().txt_msg->setText(Text(message));
}

void CDlgChangePwdEventHandler::RefuseAndFocus(Message message, QLineEdit* edit)
{
    ShowMessage(message);
    edit->setFocus(Qt::OtherFocusReason);
}
