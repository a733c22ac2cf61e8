/*
 * Asks for the administrator password. OK is taken from the host and runs Submit, which refuses a
 * bad length locally and otherwise hands the comparison to the device job runner; the job's result
 * code comes back to OnChecked. The handler keeps the source text of the current reason, so
 * OnRetranslate can show it again in the new language. RefuseAndFocus also returns the focus to
 * the password field.
 */
#include "ui/dialogs/DlgLogin.h"

#include "common/Link/AccessControlService.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/PasswordEdit.h"
#include "ui/shell/CommonDlg.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"
#include "ui_DlgLogin.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kContext = "XML_LOGIN";

class LoginHandler final : public CLayoutEventHandler<Ui::XML_LOGIN>
{
public:
    explicit LoginHandler(const LoginDialogDeps& deps)
        : m_jobs(deps.jobs)
    { }
    Q_DISABLE_COPY_MOVE(LoginHandler)

    void OnInitDialog(CommonDlgBase* dialog) override;
    // OK is the handler's own; every other button goes the host's way.
    bool OnEvent(const DlgEvent& event) override;
    void OnRetranslate() override { ShowMessage(m_message); }

private:
    void Submit();
    void OnChecked(int code);
    // The reason in the red text (a source text, null for none), shown again in a new language.
    void ShowMessage(const char* sourceText);
    void RefuseAndFocus(const char* sourceText);

    DeviceJobRunner& m_jobs;
    const char* m_message = nullptr;
};

} // namespace

void LoginHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    MakeDigitPasswordEdit(Ui().txt_pwd, kLoginDigits);
    ShowMessage(nullptr);
    Ui().txt_pwd->setFocus(Qt::OtherFocusReason);
}

bool LoginHandler::OnEvent(const DlgEvent& event)
{
    if (event.kind == DlgEvent::Kind::Command && event.sender == Ui().btnOK) {
        Submit();
        // Returning true without calling the host's handler keeps OK from reaching the host, so a
        // password ends the dialog only through OnChecked.
        return true;
    }
    return CLayoutEventHandler::OnEvent(event);
}

void LoginHandler::Submit()
{
    const QString text = Ui().txt_pwd->text();
    if (text.isEmpty()) {
        RefuseAndFocus("Please enter old password");
        return;
    }
    // A text of five digits, for example, is refused here without touching the box.
    if (text.size() != kLoginDigits) {
        RefuseAndFocus("Password of 6 numbers");
        return;
    }
    DeviceJobOptions options;
    options.loadingText = vlxui::Tr("Loading,Please wait");
    // The password is copied into the job as a std::string, so the job does not depend on the
    // field after Submit returns.
    m_jobs.Run(
        Dialog(),
        [password = text.toStdString()](LinkFacade& link) { return link.CheckAdminPassword(password); },
        [this](int code) { OnChecked(code); }, options);
}

void LoginHandler::OnChecked(int code)
{
    switch (code) {
    case PWD_OK:
        Dialog()->done(1);
        break;
    case PWD_LINK_CLOSED: {
        // The owner is taken before done(1), so the notice can still be shown over it once this
        // dialog has ended.
        QWidget* owner = Dialog()->parentWidget();
        Dialog()->done(1);
        vlxui::ShowMessageBox(owner, vlxui::Tr("Device not connected"), vlxui::MsgCaption::None);
        break;
    }
    case PWD_MISMATCH:
        RefuseAndFocus("Password is incorrect");
        break;
    case PWD_READ_FAILED:
        // A read failure shows its reason but leaves the focus where it is, unlike a wrong
        // password.
        ShowMessage("Failed to get device infomation, please try again later");
        break;
    default:
        // Any code not listed above gets the generic reason.
        ShowMessage("Invalid parameter");
        break;
    }
}

void LoginHandler::ShowMessage(const char* sourceText)
{
    m_message = sourceText;
    Ui().txt_msg->setText(sourceText != nullptr ? vlxui::Tr(kContext, sourceText) : QString());
}

void LoginHandler::RefuseAndFocus(const char* sourceText)
{
    ShowMessage(sourceText);
    Ui().txt_pwd->setFocus(Qt::OtherFocusReason);
}

int RunLoginDialog(QWidget* owner, const LoginDialogDeps& deps)
{
    CCommonDlg<LoginHandler, Ui::XML_LOGIN> dialog(std::make_unique<LoginHandler>(deps), owner);
    return dialog.exec();
}
