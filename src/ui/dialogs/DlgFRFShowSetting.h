#pragma once
// "Frequency Response Setting": which of the six output curves the EQ graph's overlay may show.
// A 320 x 200 tool window (layout DlgFRFShowSetting.ui, translation context "XML_FRFSHOWSETTING")
// with six checks, each over a short line in its overlay colour. OK writes the six keys of
// "EQCurveShowSetting" into the settings document, saves config.ini at once (so the choice survives
// a crash) and posts UM_EQ_DISPLAY to the main window; "Close" and the caption's close button
// change nothing.
//
//   RunFRFShowSettingDialog(&window, FRFShowSettingDialogDeps {settings, window.Events()});
//
// The handler is declared here for the tests that drive the checks directly.

#include "ui/shell/CommonDlg.h"

#include <array>

class IWindowSink;
class QCheckBox;
class SettingsStore;

namespace Ui {
class XML_FRFSHOWSETTING;
}

// What the dialog works with; both outlive it.
struct FRFShowSettingDialogDeps
{
    SettingsStore& settings; // the program-wide document, read on opening and written on OK
    IWindowSink& window; // gets UM_EQ_DISPLAY after OK
};

class CDlgFRFShowSettingEventHandler final : public CLayoutEventHandler<Ui::XML_FRFSHOWSETTING>
{
public:
    // The checks' ids, in the order of the overlay's curves; each id modulo 100 is its key.
    static constexpr std::array<int, 6> kCheckIds = {1030, 1031, 1040, 1050, 1060, 1061};

    explicit CDlgFRFShowSettingEventHandler(const FRFShowSettingDialogDeps& deps);
    Q_DISABLE_COPY_MOVE(CDlgFRFShowSettingEventHandler)

    bool OnEvent(const DlgEvent& event) override;
    void OnInitDialog(CommonDlgBase* dialog) override;

    QCheckBox* Check(int index) const { return m_checks[static_cast<size_t>(index)]; }

private:
    void Apply();

    SettingsStore& m_settings;
    IWindowSink& m_window;
    std::array<QCheckBox*, 6> m_checks {};
};

// Runs the dialog modally over `owner`; returns its result (1: OK, 2: closed).
int RunFRFShowSettingDialog(QWidget* owner, const FRFShowSettingDialogDeps& deps);
