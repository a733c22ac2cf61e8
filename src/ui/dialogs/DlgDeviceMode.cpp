/*
 * Drives the device-mode dialog. On init it wires the mode list and the Recall and Save buttons,
 * then fills the list from names read at most once per open link. Each exchange with the box goes
 * through RunJob on the dependencies' job runner: ShowBusy swaps in the loading panel before a
 * job, and ShowContent brings the content back on every completion path, including when RunJob
 * reports that the job did not start. Recall chains three steps: the recall job, a settle timer
 * owned by the dialog, then a read of all settings. Save checks permission and the name, asks for
 * confirmation, writes the slot data and then its name, and rewrites that one list item in place.
 */
#include "ui/dialogs/DlgDeviceMode.h"

#include "common/Link/BoxText.h"
#include "common/Link/LinkFacade.h"
#include "model/Log.h"
#include "model/ParamModel.h"
#include "ui/dialogs/PresetDialogs.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"
#include "ui_DlgDeviceMode.h"

#include <QTimer>

#include <memory>

using presetdlg::FailureText;
using presetdlg::RunJob;
using presetdlg::ShowNotice;
using presetdlg::ShowTipAbove;

CDlgDeviceModeEventHandler::CDlgDeviceModeEventHandler(const DeviceModeDialogDeps& deps)
    : m_deps(deps)
{ }

void CDlgDeviceModeEventHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    // The edit caps typing at kDeviceModeNameChars; Save still runs the text through
    // PrepareBoxName before anything is sent.
    Ui().txt_input->setMaxLength(kDeviceModeNameChars);
    QObject::connect(
        Ui().devMode, &QComboBox::activated, dialog, [this](int position) { OnModeActivated(position); });
    QObject::connect(Ui().btnRecall, &QPushButton::clicked, dialog, [this] { Recall(); });
    QObject::connect(Ui().btnSave, &QPushButton::clicked, dialog, [this] { Save(); });
    // Runs after the connections are made, so a list filled synchronously is already wired.
    LoadNames();
}

bool CDlgDeviceModeEventHandler::OnEvent(const DlgEvent& event)
{
    // "Save" carries the layout's id 1, which would end the dialog: it saves instead.
    if (event.sender == Ui().btnSave)
        return true;
    // Every other event goes to the layout's default handling, which may end the dialog.
    return CLayoutEventHandler::OnEvent(event);
}

void CDlgDeviceModeEventHandler::OnRetranslate()
{
    // m_waitText keeps the untranslated source, so a language change while a job runs translates
    // the wait text again; it is null while the content panel shows.
    if (m_waitText != nullptr)
        Ui().txt_wait->setText(vlxui::Tr(m_waitText));
}

QString CDlgDeviceModeEventHandler::ItemText(int position, const QString& name)
{
    // Positions are 0-based and shown 1-based: position 0 with name "Live" gives "1 - Live".
    return QStringLiteral("%1 - %2").arg(position + 1).arg(name);
}

QString CDlgDeviceModeEventHandler::ShownName(const DeviceModeName& field)
{
    // The view covers the whole fixed-size field, padding included; ShownModeName decides what is
    // shown.
    return QString::fromStdString(ShownModeName(std::string_view(field.data(), field.size())));
}

// --- the list ------------------------------------------------------------------------------------

bool CDlgDeviceModeEventHandler::NamesAvailable() const
{
    // Names from the model are shown only while the link is open and this connection has loaded
    // them; otherwise the list shows empty names.
    return m_deps.facade.IsLinkOpen() && m_deps.facade.Session().ModeNamesLoaded();
}

void CDlgDeviceModeEventHandler::LoadNames()
{
    // With the link closed or the names already loaded there is nothing to read, and the list is
    // filled straight away.
    if (!m_deps.facade.IsLinkOpen() || m_deps.facade.Session().ModeNamesLoaded()) {
        RefreshDeviceModeList();
        return;
    }
    // One read of all 16 names: a box that does not answer costs one read's time-out, not sixteen.
    ShowBusy("Loading,Please wait");
    const bool started = RunJob(
        m_deps.jobs, Dialog(), [](LinkFacade& link) { return link.ReadModeNames(); },
        [this](LinkResult result) {
            // A failed read still fills the list; NamesAvailable then decides whether the model's
            // names appear.
            if (!result)
                VLX_LOG(vlxlog::Warn, "the device-mode names were not read: %s", result.Name());
            ShowContent();
            RefreshDeviceModeList();
        });
    // When the job did not start, the panel and the list are restored here instead of in the
    // completion.
    if (!started) {
        ShowContent();
        RefreshDeviceModeList();
    }
}

QString CDlgDeviceModeEventHandler::NameAt(int position) const
{
    // An unavailable name or a position outside 0..kDeviceModeSlots-1 gives an empty text, so the
    // item reads "N - ".
    if (!NamesAvailable() || position < 0 || position >= kDeviceModeSlots)
        return {};
    return ShownName(m_deps.model.DeviceModeNames()[static_cast<size_t>(position)]);
}

void CDlgDeviceModeEventHandler::RefreshDeviceModeList()
{
    QComboBox* list = Ui().devMode;
    list->clear();
    for (int position = 0; position < kDeviceModeSlots; ++position)
        list->addItem(ItemText(position, NameAt(position)));
    const int current = m_deps.model.CurrentDeviceMode();
    // A current mode outside the slots leaves nothing selected and the edit empty, so Recall and
    // Save return without acting.
    if (current < kDeviceModeSlots) {
        list->setCurrentIndex(current);
        Ui().txt_input->setText(NameAt(current));
    } else {
        list->setCurrentIndex(-1);
        Ui().txt_input->clear();
    }
}

void CDlgDeviceModeEventHandler::OnModeActivated(int position)
{
    Ui().txt_input->setText(NameAt(position));
}

// --- recall --------------------------------------------------------------------------------------

void CDlgDeviceModeEventHandler::Recall()
{
    const int position = Ui().devMode->currentIndex();
    // -1 means no slot is selected: there is nothing to recall.
    if (position < 0)
        return;
    ShowBusy("Recalling,Please wait");
    const bool started = RunJob(
        m_deps.jobs, Dialog(), [position](LinkFacade& link) { return link.RecallMode(position); },
        [this, position](LinkResult result) { OnRecalled(position, result); });
    if (!started)
        OnJobNotStarted();
}

void CDlgDeviceModeEventHandler::OnRecalled(int position, LinkResult result)
{
    if (!result) {
        VLX_LOG(vlxlog::Warn, "recalling device mode %d failed: %s", position + 1, result.Name());
        ShowContent();
        vlxui::ShowMessageBox(
            Dialog(), FailureText(result, "Recall device mode failed"), vlxui::MsgCaption::None);
        return;
    }
    // The box has loaded the slot; it is given a moment before its settings are read. The pause
    // belongs to the dialog: closing it ends the recall here.
    m_deps.model.SetCurrentDeviceMode(static_cast<uint8_t>(position));
    QTimer::singleShot(m_deps.recallSettleMs, Dialog(), [this] { ReadRecalledSettings(); });
}

void CDlgDeviceModeEventHandler::ReadRecalledSettings()
{
    const bool started = RunJob(
        m_deps.jobs, Dialog(), [](LinkFacade& link) { return link.ReadAll(); },
        [this](LinkResult result) { OnRecalledSettingsRead(result); });
    if (!started)
        OnJobNotStarted();
}

void CDlgDeviceModeEventHandler::OnRecalledSettingsRead(LinkResult result)
{
    // The content comes back first on both branches, so the message box or tip appears over the
    // list, not the loading panel.
    ShowContent();
    if (!result) {
        // The box runs the recalled mode, but the PC could not read it: no success to report.
        VLX_LOG(vlxlog::Warn, "reading the recalled settings failed: %s", result.Name());
        vlxui::ShowMessageBox(Dialog(),
            FailureText(result, "Failed to get device infomation, please try again later"),
            vlxui::MsgCaption::None);
        return;
    }
    ShowTipAbove(Ui().btnRecall, "Recall device mode successfully");
    presetdlg::ShowRecalledSettings(m_deps.facade, 0);
}

// --- save ----------------------------------------------------------------------------------------

void CDlgDeviceModeEventHandler::Save()
{
    const int position = Ui().devMode->currentIndex();
    if (position < 0)
        return;
    // Permission is checked before the name, so a user who is not in administrator mode never sees
    // name errors.
    if (!m_deps.facade.IsAdminMode()) {
        ShowNotice(Dialog(), "Insufficient permission, please switch to administrator mode");
        return;
    }
    std::string name;
    // PrepareBoxName fills `name` with the text to send; only BoxNameCheck::Ok goes on.
    switch (PrepareBoxName(Ui().txt_input->text().toStdString(), kBoxModeNameChars, name)) {
    case BoxNameCheck::Empty:
        ShowNotice(Dialog(), "Name cannot be empty");
        return;
    case BoxNameCheck::IllegalCharacters:
        ShowNotice(Dialog(), "Name contains illegal charactors");
        return;
    case BoxNameCheck::Ok:
        break;
    }
    // Anything but Yes, including closing the box, sends nothing.
    if (vlxui::ShowMessageBoxTr(Dialog(), "Do you want to replace the selected device mode?",
            vlxui::MsgCaption::None, vlxui::MsgButtons::YesNo)
        != vlxui::IDYES)
        return;

    ShowBusy("Saving,Please wait");
    const bool started = RunJob(
        m_deps.jobs, Dialog(),
        [position, name](LinkFacade& link) {
            SaveResult result;
            result.data = link.SaveToModeSlot(position);
            if (result.data)
                result.name = link.NameModeSlot(name, position);
            return result;
        },
        [this, position, name](const SaveResult& result) { OnSaved(position, name, result); });
    if (!started)
        OnJobNotStarted();
}

void CDlgDeviceModeEventHandler::OnSaved(int position, const std::string& name, const SaveResult& result)
{
    ShowContent();
    if (!result.data || !result.name) {
        // The first step that failed is reported: a data failure uses result.data and "Save
        // failed"; data stored but name refused uses result.name and "Save device mode failed".
        const LinkResult failed = result.data ? result.name : result.data;
        VLX_LOG(vlxlog::Warn, "saving device mode %d failed (%s): %s", position + 1,
            result.data ? "name" : "data", failed.Name());
        // The slot's data or its name did not reach the box.
        vlxui::ShowMessageBox(Dialog(),
            FailureText(failed, result.data ? "Save device mode failed" : "Save failed"),
            vlxui::MsgCaption::None);
        return;
    }
    const QString shown = QString::fromStdString(name); // printable ASCII
    // Only this item is rewritten, from the name just sent, with no new read of the names from the
    // box.
    Ui().devMode->setItemText(position, ItemText(position, shown));
    Ui().devMode->setCurrentIndex(position);
    Ui().txt_input->setText(shown);
    // The saved slot becomes the current device mode.
    m_deps.model.SetCurrentDeviceMode(static_cast<uint8_t>(position));
    ShowTipAbove(Ui().btnSave, "Save device mode successfully");
}

// --- the loading panel ---------------------------------------------------------------------------

void CDlgDeviceModeEventHandler::ShowBusy(const char* sourceText)
{
    m_waitText = sourceText;
    Ui().txt_wait->setText(vlxui::Tr(sourceText));
    // Hiding the content while a job runs keeps its buttons from starting a second job.
    Ui().deviceModeWnd->hide();
    Ui().loadingWnd->show();
}

void CDlgDeviceModeEventHandler::ShowContent()
{
    m_waitText = nullptr;
    Ui().loadingWnd->hide();
    Ui().deviceModeWnd->show();
}

void CDlgDeviceModeEventHandler::OnJobNotStarted()
{
    ShowContent();
    ShowNotice(Dialog(), "Communication with device failed,please try again later");
}

int RunDeviceModeDialog(QWidget* owner, const DeviceModeDialogDeps& deps)
{
    // The dialog takes ownership of the handler; the handler keeps its own copy of deps, whose
    // references point at the opener's objects.
    CCommonDlg<CDlgDeviceModeEventHandler, Ui::XML_DEVICEMODE> dialog(
        std::make_unique<CDlgDeviceModeEventHandler>(deps), owner);
    return dialog.exec();
}
