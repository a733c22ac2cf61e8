/*
 * Lets the user pick which overlay curves to show. On opening, each check is set from its key in
 * the "EQCurveShowSetting" section, and unset keys read as false. The OK command writes every
 * check back, saves the store and posts UM_EQ_DISPLAY, then the host handles the button as usual.
 */
#include "ui/dialogs/DlgFRFShowSetting.h"

#include "common/Ini/SettingsStore.h"
#include "common/Link/WindowMessages.h"
#include "common/Link/WindowSink.h"
#include "ui_DlgFRFShowSetting.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kSection = "EQCurveShowSetting";

// The key is the last two digits of the check id: 1030 gives "30" and 1061 gives "61".
std::string KeyOf(int checkId)
{
    return std::to_string(checkId % 100);
}

} // namespace

CDlgFRFShowSettingEventHandler::CDlgFRFShowSettingEventHandler(const FRFShowSettingDialogDeps& deps)
    : m_settings(deps.settings)
    , m_window(deps.window)
{ }

void CDlgFRFShowSettingEventHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    // m_checks must follow kCheckIds' order, because both loops pair index i of one array with
    // index i of the other.
    m_checks = {
        Ui().check_1030, Ui().check_1031, Ui().check_1040, Ui().check_1050, Ui().check_1060, Ui().check_1061};
    for (size_t i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setChecked(m_settings.ReadBool(kSection, KeyOf(kCheckIds[i]).c_str(), false));
}

bool CDlgFRFShowSettingEventHandler::OnEvent(const DlgEvent& event)
{
    if (event.kind == DlgEvent::Kind::Command && event.name == QLatin1String("btnOK"))
        Apply();
    // Apply runs before the host sees OK, so the settings are written before the host acts on the
    // button.
    return CLayoutEventHandler::OnEvent(event);
}

void CDlgFRFShowSettingEventHandler::Apply()
{
    for (size_t i = 0; i < m_checks.size(); ++i)
        m_settings.WriteBool(kSection, KeyOf(kCheckIds[i]).c_str(), m_checks[i]->isChecked());
    m_settings.Save();
    m_window.Post(UM_EQ_DISPLAY, 0, 0);
}

int RunFRFShowSettingDialog(QWidget* owner, const FRFShowSettingDialogDeps& deps)
{
    CCommonDlg<CDlgFRFShowSettingEventHandler, Ui::XML_FRFSHOWSETTING> dialog(
        std::make_unique<CDlgFRFShowSettingEventHandler>(deps), owner);
    return dialog.exec();
}
