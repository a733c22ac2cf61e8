#pragma once
// Parametric EQ as text files (REW, AutoEq): "Import EQ from text file…" and "Export EQ to text
// file…", for the channel the EQ graph shows (the current page's displayed channel), from the
// graph's context menu and from the main menu (commands 91 and 92).
//
// Import reads the file (at most 64 KiB), shows the import report (RunEqTextImportDialog), where the
// user may pick another channel, and writes only on "Apply", as one edit. Export writes the
// channel as AutoEq-style text. A file that cannot be read or written is said in a message box.

#include "eqtext/EqTextChannels.h"

#include <QObject>
#include <QString>

#include <functional>

class ParamEditor;
class ParamModel;
class QPoint;
class QWidget;

class EqTextCommands final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EqTextCommands)
public:
    struct Parts
    {
        QWidget& window; // owns the dialogs and message boxes
        QWidget& graph; // the EQ graph: its context menu offers both commands
        ParamModel& model;
        ParamEditor& editor;
        std::function<int()> currentPage; // the page the graph shows
    };

    EqTextCommands(Parts parts, QObject* parent);

    // Runs command 91 or 92; false for any other id.
    bool Execute(int command);

    // The channel the graph shows now.
    eqtext::Channel CurrentChannel() const;
    // The file dialogs, then the import report or the export.
    void Import();
    void Export();
    // Without the file dialogs: the report over the file at `path` (1 applied, 2 cancelled, 0 when
    // the file could not be read), and the current channel written to `path` (false on failure).
    int ImportFile(const QString& path);
    bool ExportFile(const QString& path);

private:
    void ShowContextMenu(const QPoint& at);
    void Say(const QString& text);

    Parts m_parts;
    QString m_folder; // where the last file was
};
