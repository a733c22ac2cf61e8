/*
 * Drives the PC-mode dialog over the mode folder and a copy of its entries that matches the combo
 * box index for index. FillList loads both and selects the stored position. Save writes the file
 * first and only then updates the list. Recall reads a file, swaps to the loading panel and writes
 * its blocks on the job runner, and OnRecalled restores the panel. Delete removes the file, then
 * its entry and item. A successful save or recall stores the list position in the settings, and
 * Delete shifts that position down past the removed entry.
 */
#include "ui/dialogs/DlgPcMode.h"

#include "common/Ini/SettingsStore.h"
#include "common/Link/LinkFacade.h"
#include "model/Log.h"
#include "presets/ModeFile.h"
#include "ui/dialogs/PresetDialogs.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"
#include "ui_DlgPcMode.h"

#include <algorithm>
#include <iterator>
#include <memory>

using presetdlg::FailureText;
using presetdlg::RunJob;
using presetdlg::ShowNotice;
using presetdlg::ShowTipAbove;

namespace {

// What UM_UI_UPDATE carries after a PC-mode recall.
constexpr intptr_t kPcModeUpdate = 3;

} // namespace

CDlgPCModeEventHandler::CDlgPCModeEventHandler(const PcModeDialogDeps& deps)
    : m_deps(deps)
    , m_folder(m_deps.modeFolder)
{ }

void CDlgPCModeEventHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    Ui().txt_input->setMaxLength(kPcModeNameChars);
    // The dialog is the context of these connections, so they end with the dialog.
    QObject::connect(
        Ui().devMode, &QComboBox::activated, dialog, [this](int position) { OnModeActivated(position); });
    QObject::connect(Ui().btnRecall, &QPushButton::clicked, dialog, [this] { Recall(); });
    QObject::connect(Ui().btnAdd, &QPushButton::clicked, dialog, [this] { Save(); });
    QObject::connect(Ui().btnDelete, &QPushButton::clicked, dialog, [this] { Delete(); });
    FillList();
}

bool CDlgPCModeEventHandler::OnEvent(const DlgEvent& event)
{
    // "Save" carries the layout's id 1, which would end the dialog: it saves instead.
    if (event.sender == Ui().btnAdd)
        return true;
    return CLayoutEventHandler::OnEvent(event);
}

// --- the list ------------------------------------------------------------------------------------

void CDlgPCModeEventHandler::FillList()
{
    m_entries = m_folder.List();
    QComboBox* list = Ui().devMode;
    list->clear();
    for (const PcModeEntry& entry : m_entries)
        list->addItem(QString::fromStdString(entry.label));
    // The name field is cleared first, so an empty folder leaves no stale name.
    Ui().txt_input->clear();
    if (m_entries.empty())
        return;
    const long stored = m_deps.settings.ReadInt(kSection, kIndexKey, 0);
    // Only a stored position inside the list is used: with three entries, a stored 5 or a negative
    // value selects the first entry.
    const int selected
        = stored > 0 && stored < static_cast<long>(m_entries.size()) ? static_cast<int>(stored) : 0;
    list->setCurrentIndex(selected);
    // setCurrentIndex does not emit activated, so the name field is filled by calling
    // OnModeActivated directly.
    OnModeActivated(selected);
}

void CDlgPCModeEventHandler::OnModeActivated(int position)
{
    // Positions outside the list, such as -1 after a delete, clear the field.
    if (position >= 0 && position < static_cast<int>(m_entries.size()))
        Ui().txt_input->setText(QString::fromStdString(m_entries[static_cast<size_t>(position)].name));
    else
        Ui().txt_input->clear();
}

void CDlgPCModeEventHandler::Relabel()
{
    // Labels are recomputed over the whole list, because a save or a delete can change whether two
    // entries share a name.
    LabelPcModeEntries(m_entries);
    for (size_t i = 0; i < m_entries.size(); ++i)
        Ui().devMode->setItemText(static_cast<int>(i), QString::fromStdString(m_entries[i].label));
}

void CDlgPCModeEventHandler::StoreSelectedIndex(int position)
{
    m_deps.settings.WriteInt(kSection, kIndexKey, position);
    // A failed write is only logged and the dialog carries on.
    if (!m_deps.settings.Save())
        VLX_LOG(vlxlog::Warn, "the settings file could not be written");
}

// --- save ----------------------------------------------------------------------------------------

void CDlgPCModeEventHandler::Save()
{
    std::string name;
    switch (PreparePcModeName(Ui().txt_input->text().toStdString(), name)) {
    case PcModeNameCheck::Empty:
        ShowNotice(Dialog(), "Name cannot be empty");
        return;
    case PcModeNameCheck::Illegal:
        ShowNotice(Dialog(), "Name contains illegal charactors");
        return;
    case PcModeNameCheck::Ok:
        break;
    }
    // An existing name goes on only with Yes; No leaves both the file and the list untouched.
    if (m_folder.Exists(name)
        && vlxui::ShowMessageBoxTr(Dialog(), "Name already exists,whether to replace?",
               vlxui::MsgCaption::Prompt, vlxui::MsgButtons::YesNo)
            != vlxui::IDYES)
        return;

    // The file is written first (atomically): the list changes only once it is there, so a failed
    // save leaves the old file and its entry as they were.
    PcModeEntry saved;
    const PcModeResult result = m_folder.Save(name, PcModeFromModel(m_deps.model), &saved);
    if (result != PcModeResult::Ok) {
        VLX_LOG(vlxlog::Warn, "saving the PC mode failed: %s", PcModeResultName(result));
        ShowNotice(Dialog(),
            result == PcModeResult::IllegalName ? "Name contains illegal charactors" : "Save failed");
        return;
    }
    // The list position is stored only after the file has been written.
    const int position = PutSavedEntry(saved);
    Ui().devMode->setCurrentIndex(position);
    Ui().txt_input->setText(QString::fromStdString(saved.name));
    StoreSelectedIndex(position);
    ShowTipAbove(Ui().btnAdd, "Save pc mode successfully");
}

int CDlgPCModeEventHandler::PutSavedEntry(const PcModeEntry& saved)
{
    // Only the entry of the very file written goes: a "Live.mvlx" beside "Live.vxm" stays listed.
    const auto same = std::find_if(m_entries.begin(), m_entries.end(),
        [&](const PcModeEntry& entry) { return entry.path == saved.path; });
    if (same != m_entries.end()) {
        // The combo item goes at the same position as the entry, which keeps both lists aligned.
        Ui().devMode->removeItem(static_cast<int>(std::distance(m_entries.begin(), same)));
        m_entries.erase(same);
    }
    m_entries.push_back(saved);
    // The item is added blank, and Relabel gives it and every other item its text. Replacing the
    // entry at position 1 of 3 removes it and appends it, returning position 2.
    Ui().devMode->addItem(QString());
    Relabel();
    return static_cast<int>(m_entries.size()) - 1;
}

// --- recall --------------------------------------------------------------------------------------

void CDlgPCModeEventHandler::Recall()
{
    const int position = Ui().devMode->currentIndex();
    if (position < 0 || position >= static_cast<int>(m_entries.size()))
        return;
    // This check only spares the file read when the link is down. The job checks again because the
    // link can close before the job runs.
    if (!m_deps.facade.IsLinkOpen()) {
        ShowNotice(Dialog(), "Device not connected");
        return;
    }
    PcModeData data;
    if (const PcModeResult read = m_folder.Read(m_entries[static_cast<size_t>(position)], data);
        read != PcModeResult::Ok) {
        VLX_LOG(vlxlog::Warn, "the PC mode file was not read: %s", PcModeResultName(read));
        vlxui::ShowMessageBoxTr(Dialog(), "Can not open file", vlxui::MsgCaption::Error);
        return;
    }

    // The blocks are built here, so the job captures plain data by value rather than touching the
    // folder.
    const PcModeBlocks blocks = BlocksForWrite(data);
    ShowBusy();
    const bool started = RunJob(
        m_deps.jobs, Dialog(),
        [blocks](LinkFacade& link) -> LinkResult {
            if (!link.IsLinkOpen()) // before the preset is imported into the model
                return LinkStatus::LinkClosed;
            return link.WriteBlocks(
                blocks.current, blocks.sing, blocks.disco, kWorkingBlockSlot, kPcModeWriteNotify);
        },
        [this, position](LinkResult result) { OnRecalled(position, result); });
    // When the job does not start, this restores the panel that ShowBusy hid and reports the
    // failure.
    if (!started) {
        ShowContent();
        ShowNotice(Dialog(), "Communication with device failed,please try again later");
    }
}

void CDlgPCModeEventHandler::OnRecalled(int position, LinkResult result)
{
    ShowContent();
    // The model took the preset in before writing it: whatever reached the box, the window shows
    // what the PC holds now.
    presetdlg::ShowRecalledSettings(m_deps.facade, kPcModeUpdate);
    if (!result) {
        VLX_LOG(vlxlog::Warn, "writing the PC mode into the box failed: %s", result.Name());
        vlxui::ShowMessageBox(Dialog(),
            FailureText(result, "Communication with device failed,please try again later"),
            vlxui::MsgCaption::None);
        return;
    }
    // Only a successful write stores the position, so a failed recall keeps the previous one.
    StoreSelectedIndex(position);
    ShowTipAbove(Ui().btnRecall, "Recall device mode successfully");
}

// --- delete --------------------------------------------------------------------------------------

void CDlgPCModeEventHandler::Delete()
{
    const int position = Ui().devMode->currentIndex();
    if (position < 0 || position >= static_cast<int>(m_entries.size()))
        return;
    if (vlxui::ShowMessageBoxTr(Dialog(), "Are you sure to delete seleted item?", vlxui::MsgCaption::None,
            vlxui::MsgButtons::OkCancel)
        != vlxui::IDOK)
        return;
    if (const PcModeResult result = m_folder.Delete(m_entries[static_cast<size_t>(position)]);
        result != PcModeResult::Ok) {
        VLX_LOG(vlxlog::Warn, "deleting the PC mode failed: %s", PcModeResultName(result));
        vlxui::ShowMessageBoxTr(
            Dialog(), "Delete failed, may delete file without permission", vlxui::MsgCaption::Error);
        return;
    }
    // The entry and its item go at the same position, and the selection is then cleared so no
    // removed entry stays chosen.
    m_entries.erase(m_entries.begin() + position);
    Ui().devMode->removeItem(position);
    Relabel();
    Ui().devMode->setCurrentIndex(-1);
    // A stored position beyond the deleted one moves down: deleting 2 while 4 is stored stores 3,
    // and a stored 2 or lower stays as it is.
    Ui().txt_input->clear();
    // The stored position keeps naming the same file.
    if (const long stored = m_deps.settings.ReadInt(kSection, kIndexKey, 0); stored > position)
        StoreSelectedIndex(static_cast<int>(stored) - 1);
}

// --- the loading panel ---------------------------------------------------------------------------

void CDlgPCModeEventHandler::ShowBusy()
{
    // The loading panel replaces the content inside the dialog itself, and ShowContent swaps them
    // back.
    Ui().pcModeContentWnd->hide();
    Ui().loadingWnd->show();
}

void CDlgPCModeEventHandler::ShowContent()
{
    Ui().loadingWnd->hide();
    Ui().pcModeContentWnd->show();
}

int RunPcModeDialog(QWidget* owner, const PcModeDialogDeps& deps)
{
    CCommonDlg<CDlgPCModeEventHandler, Ui::XML_PCMODE> dialog(
        std::make_unique<CDlgPCModeEventHandler>(deps), owner);
    return dialog.exec();
}
