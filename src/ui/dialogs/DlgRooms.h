#pragma once
// The Rooms window (object name and translation context "XML_ROOMS"), modeless, over a running
// venue: one row per box the venue has seen — its room name (edited in place with F2 or a click on
// the selected name, kept by the box's address), address, state (online, or offline with the time it was last
// seen), current device mode, scene, the three master volumes and key lock — sortable by any column and
// filtered by the text in the filter box. The rows follow the venue live: a timer looks at the sessions, and
// each online room is read again through its own session's facade on the window's worker pool (at most
// kRoomsAtOnce at a time), never on the UI thread.
//
// A double-click or Enter on a row (or "Tune in the main window") makes that room's box the one the
// main window tunes; the line above the table names it.
//
// Below the table, one action on many rooms: load a PC-mode file, recall a device mode, set the
// volume limits, lock or unlock the keys, or keep a snapshot, on the selected rooms or on every online room.
// Offline rooms are marked and not started; the others run in parallel, a bounded number at a time, each
// row's "Action" column following it live (waiting, in progress, done, failed with the reason, timed out,
// offline, cancelled), with a summary line under the table. "Cancel" stops what has not started,
// "Retry failed" runs the rooms that did not end done again.

#include "venue/RoomActions.h"
#include "venue/RoomJobs.h"

#include <QDialog>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QStandardItemModel;
class QTableView;

// What the window works with; all of it outlives the window.
struct RoomsDialogDeps
{
    VenueServer& venue;
    // The room name kept for a box's address, and keeping a new one (empty forgets it).
    std::function<std::string(const std::string& address)> roomName;
    std::function<void(const std::string& address, const std::string& name)> setRoomName;
    std::filesystem::path modeFolder; // where the PC-mode file chooser starts
    std::filesystem::path snapshotFolder; // where snapshots are kept
    int refreshMs = 2000; // how often the rooms are looked at and read again
    // The PC-mode file a load takes; empty: the user picks one in a file dialog (tests answer).
    std::function<QString()> chooseModeFile = {};
    // Makes a room's box the one the main window tunes (false: not now), and the one it tunes
    // (empty: none). Empty functions: rooms are not chosen here.
    std::function<bool(const std::string& address)> chooseRoom = {};
    std::function<std::string()> chosenRoom = {};
    // The start volumes and limits a "Set the volume limits" writes; empty: the user sets them in a
    // small window (tests answer); nothing: the user cancelled.
    std::function<std::optional<vlxvenue::VolumeLimitValues>()> chooseVolumeLimits = {};
};

class RoomsWindow;
// Shows the window at once; it deletes itself when closed.
RoomsWindow* ShowRoomsDialog(QWidget* owner, const RoomsDialogDeps& deps);

class RoomsWindow final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RoomsWindow)
public:
    enum Column : int { Room, Address, State, Mode, Scene, Music, Mic, Effect, KeyLock, Action, ColumnCount };
    // The actions, in the order of the action box.
    enum class Kind : int { Load, Recall, VolumeLimits, Lock, Unlock, Snapshot };

    RoomsWindow(QWidget* owner, const RoomsDialogDeps& deps);
    ~RoomsWindow() override;

    // --- what a test drives and reads ---------------------------------------------------------------
    QTableView* Table() const { return m_table; }
    QStandardItemModel* Model() const { return m_model; } // the rows, unsorted
    QLineEdit* Filter() const { return m_filter; }
    QComboBox* ActionBox() const { return m_action; }
    QSpinBox* SlotBox() const { return m_slot; }
    QPushButton* RunSelectedButton() const { return m_runSelected; }
    QPushButton* RunAllButton() const { return m_runAll; }
    QPushButton* RetryButton() const { return m_retry; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* ChooseButton() const { return m_choose; }
    QLabel* ChosenLabel() const { return m_chosenLabel; }
    QLabel* Summary() const { return m_summary; }
    const vlxvenue::RoomActionRunner& Runner() const { return m_runner; }
    // The source row of a box's address, or -1.
    int RowOf(const std::string& address) const;
    QString Cell(const std::string& address, Column column) const;
    // Selects the rows of these addresses (the table's selection).
    void SelectRooms(const std::vector<std::string>& addresses);
    // Where a load takes its PC-mode file from (tests); empty: the file dialog.
    void SetModeFileChooser(std::function<QString()> choose) { m_deps.chooseModeFile = std::move(choose); }
    // Where a "Set the volume limits" takes its values from (tests); empty: the small window.
    void SetVolumeLimitsChooser(std::function<std::optional<vlxvenue::VolumeLimitValues>()> choose)
    {
        m_deps.chooseVolumeLimits = std::move(choose);
    }
    // Makes the room of the table's current row (or of a row of the table) the one the main window
    // tunes.
    void ChooseCurrentRoom();
    void ChooseRoomAt(const QModelIndex& at);
    // Shows which room the main window tunes (it says when that changes).
    void ShowChosenRoom();
    // Looks at the venue now (the timer does it every refreshMs).
    void Refresh();

signals:
    // A room's reading has been shown.
    void roomRead(const QString& address);
    // An action's run is over (every room settled).
    void runFinished();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Build();
    void Retranslate();
    void EnsureRow(const std::string& address);
    void ReadLater(const std::shared_ptr<VenueSession>& session);
    void ShowReading(const std::string& address, const vlxvenue::RoomReading& reading);
    void ShowState(const std::string& address, bool up);
    void OnRoomEdited(int row, int column);
    void Run(std::vector<std::string> addresses);
    void RunSelected();
    void RunAll();
    void RetryFailed();
    void ShowRuns();
    void UpdateButtons();
    bool MakeAction(vlxvenue::RoomAction& action);
    std::optional<vlxvenue::VolumeLimitValues> AskVolumeLimits();
    QString RunText(const vlxvenue::RoomRun& run) const;
    QString SummaryText(const vlxvenue::RunCounts& counts) const;
    void SetCell(int row, Column column, const QString& text, const QVariant& sortKey = {});
    // The room name of a row in bold while the main window tunes that room.
    void MarkChosen(int row, bool chosen);

    RoomsDialogDeps m_deps;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QLineEdit* m_filter = nullptr;
    QLabel* m_filterLabel = nullptr;
    QLabel* m_actionLabel = nullptr;
    QComboBox* m_action = nullptr;
    QLabel* m_slotLabel = nullptr;
    QSpinBox* m_slot = nullptr;
    QPushButton* m_runSelected = nullptr;
    QPushButton* m_runAll = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_choose = nullptr;
    QLabel* m_chosenLabel = nullptr;
    QLabel* m_summary = nullptr;
    QTimer m_refresh;
    bool m_showing = false; // the window itself is writing cells: not the user's edit

    std::map<std::string, int> m_rows; // source row by address
    std::map<std::string, std::chrono::system_clock::time_point> m_lastSeen;
    std::map<std::string, std::chrono::steady_clock::time_point> m_lastRead;
    std::set<std::string> m_reading; // a reading is queued or running
    std::map<std::string, vlxvenue::RoomReading> m_readings;
    std::atomic<bool> m_runsPending {false};

    // Last: the pool is waited for and the runner ends (it joins) before the members above go.
    vlxvenue::RoomGuards m_guards;
    QThreadPool m_pool;
    vlxvenue::RoomActionRunner m_runner;
};
