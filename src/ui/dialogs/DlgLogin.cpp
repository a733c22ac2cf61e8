#include "ui/dialogs/DlgLogin.h"

#include "common/Link/AccessControlService.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/PasswordEdit.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"

#include <string>

namespace {

constexpr const char* kContext = "XML_LOGIN";

} // namespace

CDlgLoginEventHandler::CDlgLoginEventHandler(DeviceJobRunner* jobs)
    : m_jobs(jobs)
{ }

void CDlgLoginEventHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    MakeDigitPasswordEdit(Ui().txt_pwd, kDigits);
    ShowMessage(nullptr);
    Ui().txt_pwd->setFocus(Qt::OtherFocusReason);
}

bool CDlgLoginEventHandler::OnEvent(const DlgEvent& event)
{
    if (event.kind == DlgEvent::Kind::Command && event.sender == Ui().btnOK) {
        Submit();
        return true;
    }
    return CLayoutEventHandler::OnEvent(event);
}

void CDlgLoginEventHandler::Submit()
{
    const QString text = Ui().txt_pwd->text();
    if (text.isEmpty()) {
        RefuseAndFocus("Please enter old password");
        return;
    }
    if (text.size() != kDigits) {
        RefuseAndFocus("Password of 6 numbers");
        return;
    }
    if (m_jobs == nullptr) {
        OnChecked(PWD_LINK_CLOSED);
        return;
    }
    DeviceJobOptions options;
    options.loadingText = vlxui::Tr("Loading,Please wait");
    m_jobs->Run(
        Dialog(),
        [password = text.toStdString()](LinkFacade& link) { return link.CheckAdminPassword(password); },
        [this](int code) { OnChecked(code); }, options);
}

void CDlgLoginEventHandler::OnChecked(int code)
{
    switch (code) {
    case PWD_OK:
        Dialog()->done(1);
        break;
    case PWD_LINK_CLOSED: {
        QWidget* owner = Dialog()->parentWidget();
        Dialog()->done(1);
        vlxui::ShowMessageBox(owner, vlxui::Tr("Device not connected"), vlxui::MsgCaption::None);
        break;
    }
    case PWD_MISMATCH:
        RefuseAndFocus("Password is incorrect");
        break;
    case PWD_READ_FAILED:
        ShowMessage("Failed to get device infomation, please try again later");
        break;
    default:
        ShowMessage("Invalid parameter");
        break;
    }
}

void CDlgLoginEventHandler::ShowMessage(const char* sourceText)
{
    m_message = sourceText;
    Ui().txt_msg->setText(sourceText != nullptr ? vlxui::Tr(kContext, sourceText) : QString());
}

void CDlgLoginEventHandler::RefuseAndFocus(const char* sourceText)
{
    ShowMessage(sourceText);
    Ui().txt_pwd->setFocus(Qt::OtherFocusReason);
}
