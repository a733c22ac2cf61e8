#pragma once
// The compare window (layout DlgCompare.ui, form class and translation context "XML_COMPARE"): two
// settings side by side — the box, this PC, the factory settings, a PC-mode file or a snapshot of
// the box — with every difference as a row {parameter, A, B} under its page, a tick per row and per
// page, and a filter over names and values. The History list beside it holds the box snapshots
// kept at each connect, newest first; picking one compares it with the box.
//
// "Send ticked to box" takes the ticked rows (those the filter shows) of the other side into the
// box through the window's edit path, as one undo step: the rows of the box's active scene (and
// every row common to both scenes) are written with force and go out through the parameter
// sender in frames of 11 records; the other scene's rows are written inside a switch to that
// scene and back (Manual only: in Auto the box picks its scene, and those rows stay unwritten).
// Then the box is read again and each row it does not hold is marked failed; when any failed, the
// PC takes what the box holds, so the PC never shows a value the box does not have.
// "Take ticked from box" takes the box's values into this PC (the edit path) or into the file;
// with no box on either side the button takes A into B when B is this PC or a file. Nothing is
// written before one of these buttons is pressed; system rows (passwords, user mode, key lock)
// are never listed, the volume limits are listed unticked.

#include "compare/Compare.h"
#include "compare/SnapshotStore.h"
#include "ui/shell/CommonDlg.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class DeviceJobRunner;
class LinkFacade;
class ParamEditor;
class ParamModel;
class QTreeWidgetItem;
class QWidget;
namespace Ui {
class XML_COMPARE;
}

// What the window works with; all of it outlives the window.
struct CompareDialogDeps
{
    ParamModel& model; // this PC's settings
    LinkFacade& facade; // whether a box is attached
    DeviceJobRunner& jobs; // every read of the box
    ParamEditor& editor; // every write of this PC (and through it, of the box)
    // Runs the edits it is given as one undo step (the window's undo history).
    std::function<void(const std::function<void()>&)> asOneStep;
    std::filesystem::path snapshotFolder; // where the snapshots of connects are kept
    bool openHistory = false; // start with the newest snapshot compared with the box
    // Settings held apart from this PC (the offline document a connect closed), shown as `documentName`
    // and compared with the box when the window opens.
    std::optional<vlxcompare::Settings> document = std::nullopt;
    QString documentName = QString();
};

// Runs the window modally over `owner`; returns its result (2: closed).
int RunCompareDialog(QWidget* owner, const CompareDialogDeps& deps);

class CompareHandler final : public CLayoutEventHandler<Ui::XML_COMPARE>
{
public:
    // The sources a side can show.
    enum class SourceKind { Box, Pc, Factory, File, Snapshot, Document };
    struct Source
    {
        SourceKind kind = SourceKind::Pc;
        std::filesystem::path file; // File
        vlxcompare::SnapshotInfo snapshot; // Snapshot
    };

    explicit CompareHandler(const CompareDialogDeps& deps);
    Q_DISABLE_COPY_MOVE(CompareHandler)

    void OnInitDialog(CommonDlgBase* dialog) override;
    void OnRetranslate() override;

    // --- what a test drives and reads ---------------------------------------------------------------
    // Adds a PC-mode file to both source lists and shows it on `side`.
    void AddFile(const std::filesystem::path& file, vlxcompare::Side side);
    // Shows a source on a side (the first entry of that kind; a snapshot by its position in History).
    void Choose(vlxcompare::Side side, SourceKind kind, int snapshot = 0);
    // Compares the two sides again (reads the box first when a side is the box).
    void Refresh();
    const std::vector<vlxcompare::DiffRow>& Rows() const { return m_rows; }
    QTreeWidgetItem* ItemOf(size_t row) const { return m_items[row]; }
    // The rows marked failed by the last send.
    const std::set<size_t>& Failed() const { return m_failed; }
    std::vector<vlxcompare::SnapshotInfo> Snapshots() const { return m_snapshots; }
    void SendTicked();
    void TakeTicked();

private:
    struct BoxRead;
    static BoxRead ReadBox(LinkFacade& link);
    Source& SourceOf(vlxcompare::Side side);
    const Source& SourceOf(vlxcompare::Side side) const;
    bool IsBox(vlxcompare::Side side) const { return SourceOf(side).kind == SourceKind::Box; }
    bool Writable(vlxcompare::Side side) const;
    void FillSourceLists();
    void FillHistory();
    void OnSourceChosen();
    void OnHistoryChosen(int row);
    void OnOpenFile();
    // The settings of a side; false (and the status says why) when they cannot be had.
    bool Resolve(vlxcompare::Side side, vlxcompare::Settings& out);
    void ShowComparison();
    void FillRows();
    void ApplyFilter(const QString& text);
    std::vector<size_t> TickedRows() const;
    // The plan's rows into this PC through the edit path, as one undo step (see the header).
    void WriteIntoPc(const vlxcompare::WritePlan& plan);
    void VerifySend(std::vector<size_t> ticked, vlxcompare::Side from);
    // True when the box's active scene is this PC's; otherwise the status says so.
    bool SameScene();
    void UpdateButtons();
    void Say(const QString& text);
    QString RowName(const vlxcompare::DiffRow& row) const;

    ParamModel& m_model;
    LinkFacade& m_facade;
    DeviceJobRunner& m_jobs;
    ParamEditor& m_editor;
    std::function<void(const std::function<void()>&)> m_asOneStep;
    vlxcompare::SnapshotStore m_store;
    bool m_openHistory;
    std::optional<vlxcompare::Settings> m_document;
    QString m_documentName;

    std::vector<Source> m_sources; // the entries of both source lists, in list order
    std::vector<vlxcompare::SnapshotInfo> m_snapshots; // History, newest first
    size_t m_chosen[2] = {1, 0}; // A: this PC, B: the box
    std::optional<vlxcompare::Settings> m_box; // the box as last read
    vlxcompare::Settings m_a;
    vlxcompare::Settings m_b;
    std::vector<vlxcompare::DiffRow> m_rows;
    std::vector<QTreeWidgetItem*> m_items; // by row
    std::set<size_t> m_failed;
};
