/*
 * Imports and exports EQ text for the channel the EQ graph shows, from the main menu through
 * Execute or from the graph's right-click menu. Import and Export ask for a path in a file dialog
 * and pass it to ImportFile or ExportFile, which can also be called directly. A successful read or
 * write sets the folder the next dialog starts in. A file that cannot be read or written gets a
 * message box.
 */
#include "ui/main/eq/EqTextCommands.h"

#include "eqtext/EqTextDecode.h"
#include "eqtext/EqTextWriter.h"
#include "model/PageBindings.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "ui/dialogs/DlgEqTextImport.h"
#include "ui/main/MainMenu.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QWidget>

namespace {

constexpr const char* kContext = "EqTextImport";

QString T(const char* source)
{
    return vlxui::Tr(kContext, source);
}

QString FileFilter()
{
    return T("EQ text (*.txt);;All files (*)");
}

} // namespace

EqTextCommands::EqTextCommands(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts))
    , m_folder(QDir::homePath())
{
    // Without CustomContextMenu the graph never emits customContextMenuRequested, so the menu
    // would not appear.
    m_parts.graph.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_parts.graph, &QWidget::customContextMenuRequested, this, &EqTextCommands::ShowContextMenu);
}

bool EqTextCommands::Execute(int command)
{
    if (command == vlxmenu::CmdEqTextImport) {
        Import();
        return true;
    }
    if (command == vlxmenu::CmdEqTextExport) {
        Export();
        return true;
    }
    return false;
}

eqtext::Channel EqTextCommands::CurrentChannel() const
{
    // The channel falls back in steps. With no currentPage callback it uses page 0. A page index
    // out of range uses channel 0. A channel that has no text mapping uses the page's channel 0,
    // and a page with neither uses MusicL.
    const int page = m_parts.currentPage ? m_parts.currentPage() : 0;
    const int channel = IsPageIndex(page) ? DisplayedChannel(m_parts.editor.Selection(page)) : 0;
    return eqtext::ChannelAt(page, channel)
        .value_or(eqtext::ChannelAt(page, 0).value_or(eqtext::Channel::MusicL));
}

void EqTextCommands::ShowContextMenu(const QPoint& at)
{
    QMenu menu(&m_parts.window);
    menu.setObjectName("menu_eq_text_context");
    QAction* import = menu.addAction(T("Import EQ from text file..."));
    import->setObjectName("menu_eq_text_import");
    QAction* exportAction = menu.addAction(T("Export EQ to text file..."));
    exportAction->setObjectName("menu_eq_text_export");
    // exec blocks until the menu closes and returns null when it is dismissed, which matches
    // neither action.
    QAction* chosen = menu.exec(m_parts.graph.mapToGlobal(at));
    if (chosen == import)
        Import();
    else if (chosen == exportAction)
        Export();
}

void EqTextCommands::Import()
{
    const QString path = QFileDialog::getOpenFileName(
        &m_parts.window, T("Import EQ from text file"), m_folder, FileFilter());
    if (!path.isEmpty())
        ImportFile(path);
}

void EqTextCommands::Export()
{
    const eqtext::Channel channel = CurrentChannel();
    // The suggested file name carries the channel's name and is placed in the last folder used.
    const QString name = QStringLiteral("velvox-%1.txt").arg(QString::fromLatin1(eqtext::Info(channel).name));
    const QString path = QFileDialog::getSaveFileName(
        &m_parts.window, T("Export EQ to text file"), QDir(m_folder).filePath(name), FileFilter());
    if (!path.isEmpty())
        ExportFile(path);
}

int EqTextCommands::ImportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Say(T("The file could not be read."));
        return 0;
    }
    // One byte more than accepted tells a file that is too large without reading all of it.
    const QByteArray bytes = file.read(static_cast<qint64>(eqtext::kMaxTextBytes) + 1);
    if (bytes.size() > static_cast<qsizetype>(eqtext::kMaxTextBytes)) {
        Say(T("The file is larger than 64 KiB: nothing was read."));
        return 0;
    }
    // The folder is remembered once the file is read within the limit, before the dialog runs, so
    // it stays even when the user cancels the report.
    m_folder = QFileInfo(path).absolutePath();
    return RunEqTextImportDialog(&m_parts.window,
        EqTextImportDialogDeps {
            m_parts.model, m_parts.editor, bytes, QFileInfo(path).fileName(), CurrentChannel()});
}

bool EqTextCommands::ExportFile(const QString& path)
{
    const std::string text = eqtext::Export(CurrentChannel(), m_parts.model.Current());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, a short write or a failed commit leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.commit()) {
        Say(T("The file could not be written."));
        return false;
    }
    m_folder = QFileInfo(path).absolutePath();
    return true;
}

void EqTextCommands::Say(const QString& text)
{
    vlxui::ShowMessageBox(&m_parts.window, text, vlxui::MsgCaption::None);
}
