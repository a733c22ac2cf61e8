/*
 * Runs the offline document's commands (open, new from factory, save, save as, close) and acts as
 * the connection's gate while a document is open. Before a connect it asks what to do with unsaved
 * changes, holds the document and closes it. The connection's boxSettingsRead then sends the held
 * settings to the box or compares them, and connectFailed restores the document. Questions go
 * through the m_ask callbacks when set, otherwise through message boxes and file dialogs owned by
 * the window.
 */
#include "ui/main/DocumentCommands.h"

#include "common/Link/BlockTransferService.h"
#include "common/Link/LinkFacade.h"
#include "model/Log.h"
#include "presets/ModeFile.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/PresetDialogs.h"
#include "ui/main/WindowServices.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

using vlxdoc::ConnectChoice;
using vlxdoc::SaveChoice;
using vlxui::kMainWindowContext;
using vlxui::Tr;

namespace {

QString T(const char* source)
{
    return Tr(kMainWindowContext, source);
}

// What the box received of a sent document, read back.
struct SendResult
{
    // Both stay LinkClosed until the job sets them.
    LinkResult write = LinkStatus::LinkClosed;
    LinkResult read = LinkStatus::LinkClosed;
};

// A question with the buttons given (source texts), answered by the index of the one pressed; Enter
// presses the button at `defaultIndex`, and the last button is the escape (closing the box counts as
// it).
int Ask(QWidget* owner, const QString& text, std::initializer_list<const char*> buttons, size_t defaultIndex)
{
    // Built with OK only so that the standard buttons can be removed and replaced by the given
    // ones, all in ActionRole.
    std::unique_ptr<QMessageBox> box(vlxui::CreateMessageBox(
        owner, text, vlxui::CaptionText(vlxui::MsgCaption::Prompt), vlxui::MsgButtons::Ok));
    for (QAbstractButton* button : box->buttons())
        box->removeButton(button);
    std::vector<QAbstractButton*> added;
    for (const char* source : buttons)
        added.push_back(box->addButton(T(source), QMessageBox::ActionRole));
    // Esc, and closing the box, answer with the last button.
    box->setEscapeButton(added.back());
    // defaultIndex must be below the number of buttons; at() throws otherwise.
    box->setDefaultButton(qobject_cast<QPushButton*>(added.at(defaultIndex)));
    box->exec();
    const auto chosen = std::find(added.begin(), added.end(), box->clickedButton());
    // A press on none of the added buttons answers with the last index, the same as the escape.
    return chosen == added.end() ? static_cast<int>(added.size()) - 1
                                 : static_cast<int>(chosen - added.begin());
}

QString FileFilter()
{
    return T("Settings files (*.vxm *.mvlx *.vxsnap)");
}

} // namespace

DocumentCommands::DocumentCommands(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(parts)
{
    // The document is the connection's gate for as long as these commands exist; the destructor
    // unsets it.
    m_parts.connection.SetConnectGate(this);
    connect(&m_parts.connection, &ConnectionController::boxSettingsRead, this, [this] { OnBoxRead(); });
    connect(&m_parts.connection, &ConnectionController::connectFailed, this, [this] { OnConnectFailed(); });
}

DocumentCommands::~DocumentCommands()
{
    m_parts.connection.SetConnectGate(nullptr);
}

bool DocumentCommands::Execute(int command)
{
    switch (command) {
    case vlxdoc::CmdOpen: {
        // The open-file callback in m_ask replaces the dialog when set; an empty name means
        // cancelled.
        const QString file = m_ask.openFile
            ? m_ask.openFile()
            : QFileDialog::getOpenFileName(&m_parts.window, T("Open settings file"),
                QString::fromStdString(m_parts.services.modeFolder.string()), FileFilter());
        if (!file.isEmpty())
            Open(file.toStdString());
        return true;
    }
    case vlxdoc::CmdNewFactory:
        NewFromFactory();
        return true;
    case vlxdoc::CmdSave:
        Save();
        return true;
    case vlxdoc::CmdSaveAs:
        SaveAs();
        return true;
    case vlxdoc::CmdClose:
        CloseDocument();
        return true;
    default:
        return false;
    }
}

// --- open, save, close ---------------------------------------------------------------------------

bool DocumentCommands::MayOpen()
{
    // A document can't be opened while a box is connected and none is open. With a document
    // already open, an open link does not block, since that document stands in for the box, and
    // only unsaved changes are asked about.
    if (!m_parts.services.document.IsOpen() && m_parts.services.facade.IsLinkOpen()) {
        ReportOpen(OfflineDocument::OpenResult::BoxConnected);
        return false;
    }
    return AskBeforeLosing();
}

bool DocumentCommands::Open(const std::filesystem::path& file)
{
    if (!MayOpen())
        return false;
    OfflineDocument& document = m_parts.services.document;
    std::string why;
    OfflineDocument::OpenResult result = OfflineDocument::OpenResult::Failed;
    // On false, `why` carries the reason shown; on true, `result` tells whether the document
    // opened.
    if (!document.OpenFile(file, why, result)) {
        VLX_LOG(vlxlog::Warn, "not opened offline: %s: %s", file.string().c_str(), why.c_str());
        Say(T("%1 cannot be opened: %2")
                .arg(QString::fromStdString(file.filename().string()), QString::fromStdString(why)));
        return false;
    }
    ReportOpen(result);
    // True only for Ok; any other result has already been told to the user.
    return result == OfflineDocument::OpenResult::Ok;
}

bool DocumentCommands::NewFromFactory()
{
    if (!MayOpen())
        return false;
    const OfflineDocument::OpenResult result
        = m_parts.services.document.Open(vlxcompare::FactorySettings(), T("Factory settings"), {});
    ReportOpen(result);
    return result == OfflineDocument::OpenResult::Ok;
}

void DocumentCommands::ReportOpen(OfflineDocument::OpenResult result)
{
    switch (result) {
    case OfflineDocument::OpenResult::Ok:
        // Every control shows the document, as after a box's read.
        presetdlg::ShowRecalledSettings(m_parts.services.facade, 0);
        return;
    case OfflineDocument::OpenResult::BoxConnected:
        Say(T("A box is connected: disconnect it to work on settings without the box"));
        return;
    case OfflineDocument::OpenResult::Busy:
        Say(T("The box is busy: try again"));
        return;
    case OfflineDocument::OpenResult::Failed:
        Say(T("The settings could not be opened"));
        return;
    }
}

bool DocumentCommands::Save()
{
    const OfflineDocument& document = m_parts.services.document;
    if (!document.IsOpen())
        return false;
    // A document without a file goes through Save As to get one.
    if (document.File().empty())
        return SaveAs();
    return SaveTo(document.File());
}

bool DocumentCommands::SaveAs()
{
    const OfflineDocument& document = m_parts.services.document;
    if (!document.IsOpen())
        return false;
    QString suggested = QString::fromStdString(document.File().string());
    // With no file yet, the suggestion is the document's name plus .vxm in the mode folder: a
    // document named Live gives Live.vxm there.
    if (suggested.isEmpty())
        suggested = QDir(QString::fromStdString(m_parts.services.modeFolder.string()))
                        .filePath(document.Name() + QStringLiteral(".vxm"));
    QString file = m_ask.saveFile ? m_ask.saveFile(suggested)
                                  : QFileDialog::getSaveFileName(&m_parts.window, T("Save settings as"),
                                      suggested, T("Settings file (*.vxm)"));
    if (file.isEmpty())
        return false;
    // A name without .vxm or .mvlx, in any case, gets .vxm: show.txt becomes show.txt.vxm, while
    // Show.MVLX is kept as it is.
    if (!file.endsWith(QStringLiteral(".vxm"), Qt::CaseInsensitive)
        && !file.endsWith(QStringLiteral(".mvlx"), Qt::CaseInsensitive))
        file += QStringLiteral(".vxm");
    return SaveTo(file.toStdString());
}

bool DocumentCommands::SaveTo(const std::filesystem::path& file)
{
    if (m_parts.services.document.SaveTo(file))
        return true;
    Say(T("Save failed"));
    return false;
}

bool DocumentCommands::CloseDocument()
{
    // Nothing to close without an open document; an answer of Cancel to the save question keeps it
    // open.
    if (!m_parts.services.document.IsOpen() || !AskBeforeLosing())
        return false;
    m_parts.services.document.Close();
    return true;
}

bool DocumentCommands::AskBeforeLosing()
{
    const OfflineDocument& document = m_parts.services.document;
    // No question for a closed or unmodified document.
    if (!document.IsOpen() || !document.IsModified())
        return true;
    switch (AskSave(document.Name())) {
    case SaveChoice::Save:
        // Save may end in a cancelled Save As dialog; it then returns false, which counts as
        // cancel here.
        return Save();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        return false;
    }
    return false;
}

// --- connecting -----------------------------------------------------------------------------------

bool DocumentCommands::StandsInForBox() const
{
    // An open document makes the link count as not connected.
    return m_parts.services.document.IsOpen();
}

bool DocumentCommands::BeforeConnect(LinkKind kind)
{
    OfflineDocument& document = m_parts.services.document;
    // An unmodified document gives way to the box's settings without a question.
    m_choice = ConnectChoice::Take;
    if (document.IsModified()) {
        m_choice = AskConnect(document.Name());
        if (m_choice == ConnectChoice::Cancel)
            return false;
    }
    VLX_LOG(vlxlog::Info, "connecting over %s: the offline document steps aside",
        kind == LinkKind::Wireless ? "Wi-Fi" : "USB");
    // The held copy waits in m_held for the connect's outcome, and the document is closed so that
    // it no longer stands in for the box.
    m_held = document.Hold();
    document.Close();
    return true;
}

void DocumentCommands::OnBoxRead()
{
    // Only a connect that passed BeforeConnect has a held document; other box reads pass through.
    if (!m_held)
        return;
    // m_held is emptied before acting, so a later read does not repeat the send or the compare.
    const OfflineDocument::Held held = std::move(*m_held);
    m_held.reset();
    switch (m_choice) {
    case ConnectChoice::Send:
        SendToBox(held.settings);
        return;
    case ConnectChoice::CompareFirst:
        // Without a compare callback, the held settings are dropped.
        if (m_parts.compareWithBox)
            m_parts.compareWithBox(held.settings, held.name);
        return;
    case ConnectChoice::Take:
    case ConnectChoice::Cancel:
        return; // the box's settings are what the window shows now
    }
}

void DocumentCommands::OnConnectFailed()
{
    if (!m_held)
        return;
    const OfflineDocument::Held held = std::move(*m_held);
    m_held.reset();
    // Nothing of the box was read: the document comes back as it was.
    const OfflineDocument::OpenResult result = m_parts.services.document.Restore(held);
    if (result != OfflineDocument::OpenResult::Ok)
        VLX_LOG(vlxlog::Error, "the offline document did not come back after a failed connect");
    // Ok redraws the controls from the restored document; any other result is told to the user.
    ReportOpen(result);
}

void DocumentCommands::SendToBox(const vlxcompare::Settings& settings)
{
    // The document's settings become the three blocks written: current, sing and disco.
    const PcModeBlocks blocks = BlocksForWrite(vlxcompare::PcModeFromSettings(settings));
    DeviceJobOptions options;
    options.loadingText = Tr("Loading,Please wait");
    options.loadingOwner = &m_parts.window;
    // The job lambda copies the blocks and the finish lambda copies the settings, so both outlive
    // this call.
    const bool started = m_parts.services.jobs.Run(
        this,
        [blocks](LinkFacade& link) {
            SendResult result;
            // Written to the working slot; the read after it loads what the box holds into the
            // model for the comparison below.
            result.write = link.WriteBlocks(
                blocks.current, blocks.sing, blocks.disco, kWorkingBlockSlot, kPcModeWriteNotify);
            result.read = link.ReadAll(); // what the box holds now, into the model
            return result;
        },
        [this, settings](const SendResult& result) {
            // The controls are redrawn from the model before any result is judged, so they show
            // the box's state even on failure.
            presetdlg::ShowRecalledSettings(m_parts.services.facade, 0);
            if (!result.read) {
                VLX_LOG(vlxlog::Warn, "the box was not read after the send: %s", result.read.Name());
                Say(T("Communication with device failed,please try again later"));
                return;
            }
            vlxcompare::Settings sent = settings;
            sent.hasSystemRows = false; // a document's system rows are the factory's: never sent
            const std::vector<vlxcompare::DiffRow> failed
                = vlxcompare::Compare(sent, vlxcompare::SettingsFromModel(m_parts.services.model));
            // A failed write with no differing rows is still reported, as 0 settings not taken.
            if (!result.write || !failed.empty()) {
                VLX_LOG(vlxlog::Warn, "the box did not take %zu rows of the document (%s)", failed.size(),
                    result.write.Name());
                QString text
                    = T("The box did not take %1 of the settings; the window shows what the box holds.")
                          .arg(failed.empty() ? 0 : failed.size());
                // At most ten row names are listed.
                for (size_t i = 0; i < failed.size() && i < 10; ++i)
                    text += QStringLiteral("\n") + QString::fromStdString(failed[i].name);
                Say(text);
                return;
            }
            VLX_LOG(vlxlog::Info, "the box holds the document's settings");
            Say(T("The box holds your settings"));
        },
        options);
    // Run returns false when it could not start the job; the user is told the box is busy.
    if (!started)
        Say(T("The box is busy: try again"));
}

// --- questions -------------------------------------------------------------------------------------

ConnectChoice DocumentCommands::AskConnect(const QString& document)
{
    if (m_ask.connect)
        return m_ask.connect(document);
    // Indexed by the button pressed: Send, Take, Compare first, Cancel. Cancel is last, so it is
    // also the escape.
    static constexpr ConnectChoice kByButton[]
        = {ConnectChoice::Send, ConnectChoice::Take, ConnectChoice::CompareFirst, ConnectChoice::Cancel};
    return kByButton[Ask(&m_parts.window,
        T("%1 has changes that are not saved. What should happen to them and to the box's settings?")
            .arg(document),
        {"Send my settings to the box", "Take the box's settings", "Compare first", "Cancel"},
        2)]; // Enter writes nothing: it compares first
}

SaveChoice DocumentCommands::AskSave(const QString& document)
{
    if (m_ask.save)
        return m_ask.save(document);
    // Enter saves; Esc or closing the box cancels.
    static constexpr SaveChoice kByButton[] = {SaveChoice::Save, SaveChoice::Discard, SaveChoice::Cancel};
    return kByButton[Ask(
        &m_parts.window, T("Save the changes to %1?").arg(document), {"Save", "Don't save", "Cancel"}, 0)];
}

void DocumentCommands::Say(const QString& text)
{
    // No caption, unlike the questions, which carry the Prompt caption.
    vlxui::ShowMessageBox(&m_parts.window, text, vlxui::MsgCaption::None);
}
