#include "ui/dialogs/DlgFRFShowSetting.h"

#include "common/Ini/SettingsStore.h"
#include "common/Link/WindowMessages.h"
#include "common/Link/WindowSink.h"

#include <string>

namespace {

constexpr const char* kSection = "EQCurveShowSetting";

std::string KeyOf(int checkId)
{
    return std::to_string(checkId % 100);
}

} // namespace

CDlgFRFShowSettingEventHandler::CDlgFRFShowSettingEventHandler(SettingsStore* settings, IWindowSink* window)
    : m_settings(settings)
    , m_window(window)
{ }

void CDlgFRFShowSettingEventHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    m_checks = {
        Ui().check_1030, Ui().check_1031, Ui().check_1040, Ui().check_1050, Ui().check_1060, Ui().check_1061};
    for (size_t i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setChecked(
            m_settings != nullptr && m_settings->ReadBool(kSection, KeyOf(kCheckIds[i]).c_str(), false));
}

bool CDlgFRFShowSettingEventHandler::OnEvent(const DlgEvent& event)
{
    if (event.kind == DlgEvent::Kind::Command && event.name == QLatin1String("btnOK"))
        Apply();
    return CLayoutEventHandler::OnEvent(event);
}

void CDlgFRFShowSettingEventHandler::Apply()
{
    if (m_settings == nullptr)
        return;
    for (size_t i = 0; i < m_checks.size(); ++i)
        m_settings->WriteBool(kSection, KeyOf(kCheckIds[i]).c_str(), m_checks[i]->isChecked());
    m_settings->Save();
    if (m_window != nullptr)
        m_window->Post(UM_EQ_DISPLAY, 0, 0);
}
