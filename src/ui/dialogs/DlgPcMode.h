#pragma once
// The PC-mode dialog: presets kept as files in the per-user mode folder. It lists the files, saves
// the current settings (both scenes and which is active) under a name, writes a file into the box
// and deletes files. Layout DlgPcMode.ui (texts in "XML_PCMODE"), handler CDlgPCModeEventHandler
// (declared here for the tests that drive the dialog's controls); the window opens it with
// RunPcModeDialog, whether a box is linked or not.
//
// The files go through the presets library: a name never leaves the mode folder, a save replaces a
// file atomically (a failed save keeps the old file and its entry), and only the parameter bytes of
// a file reach the box and the model. Writing a file into the box is a job on the window's
// DeviceJobRunner behind the inline loading panel, the same flow on USB and on Wi-Fi. The list
// position last saved or recalled is "CurrentSelectPCModeIndex" in the program-wide settings.

#include "common/Link/LinkResult.h"
#include "presets/PcModeFolder.h"
#include "ui/shell/CommonDlg.h"

#include <filesystem>
#include <vector>

class DeviceJobRunner;
class LinkFacade;
class ParamModel;
class SettingsStore;

namespace Ui {
class XML_PCMODE;
}

// What the dialog works with, the opener's; all of it outlives the dialog.
struct PcModeDialogDeps
{
    ParamModel& model; // the one parameter model: saved from, recalled into
    LinkFacade& facade; // the link to the box (it may be closed)
    DeviceJobRunner& jobs; // the write into the box runs here
    SettingsStore& settings; // the program-wide settings document
    std::filesystem::path modeFolder; // where the PC-mode files live
};

class CDlgPCModeEventHandler final : public CLayoutEventHandler<Ui::XML_PCMODE>
{
public:
    static constexpr int kWidth = 350;
    static constexpr int kHeight = 150;
    static constexpr const char* kSection = "Config";
    static constexpr const char* kIndexKey = "CurrentSelectPCModeIndex";

    explicit CDlgPCModeEventHandler(const PcModeDialogDeps& deps);
    Q_DISABLE_COPY_MOVE(CDlgPCModeEventHandler)

    void OnInitDialog(CommonDlgBase* dialog) override;
    bool OnEvent(const DlgEvent& event) override;

    // The list as the dialog holds it, in list order.
    const std::vector<PcModeEntry>& Entries() const { return m_entries; }

private:
    void FillList();
    void OnModeActivated(int position);

    void Save();
    // The saved file's entry replaces the one of the same file (if listed) and goes to the end.
    int PutSavedEntry(const PcModeEntry& saved);

    void Recall();
    void OnRecalled(int position, LinkResult result);

    void Delete();

    // Item texts follow the entries' labels (two entries of one name show their file names).
    void Relabel();
    void StoreSelectedIndex(int position);

    void ShowBusy();
    void ShowContent();

    PcModeDialogDeps m_deps;
    PcModeFolder m_folder;
    std::vector<PcModeEntry> m_entries;
};

// Runs the dialog modally over `owner`; returns its result (2: closed).
int RunPcModeDialog(QWidget* owner, const PcModeDialogDeps& deps);
