#pragma once
// The login "Administrator password" (layout DlgLogin.ui, translation context "XML_LOGIN"): before
// the PC switches the box's user mode it asks once per connection for the box's six-digit
// administrator password. OK refuses an empty text and one of another length in the dialog, then
// compares the text with the box's stored digits (CheckAdminPassword, which reads them from the box
// the first time) on the device job runner. The right password sets the link's
// administrator-logged-in flag and ends the dialog; the opener looks at that flag afterwards, not at
// the dialog's result. A wrong one keeps the dialog open with its reason in the red text.
//
//   CDlgLoginEventHandler login(&window.Jobs());
//   CCommonDlg<CDlgLoginEventHandler, Ui::XML_LOGIN> dialog(&login, &window);
//   dialog.exec();

#include "ui/shell/CommonDlg.h"
#include "ui_DlgLogin.h"

class DeviceJobRunner;

class CDlgLoginEventHandler : public CLayoutEventHandler<Ui::XML_LOGIN>
{
public:
    static constexpr int kDigits = 6;

    // `jobs` runs the check against the box and must outlive the dialog; null: there is no box.
    explicit CDlgLoginEventHandler(DeviceJobRunner* jobs = nullptr);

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

    DeviceJobRunner* m_jobs;
    const char* m_message = nullptr;
};
