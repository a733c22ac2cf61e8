/*
 * Shows every venue session as a row in a sortable, filterable table and runs one chosen action
 * over a set of rooms. A timer calls Refresh, which adds rows, updates states and queues readings
 * on a thread pool. Pool results and runner notifications come back to the UI thread through
 * queued invocations. m_rows maps an address to its row in the source model, while the table shows
 * the proxy's order, so table indexes are mapped back before use. m_showing is set while the code
 * writes cells itself, so only a user's rename counts as an edit.
 */
#include "ui/dialogs/DlgRooms.h"

#include "model/ParamFacts.h"
#include "presets/ModeFile.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Theme.h"
#include "ui/shell/Tr.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include <arpa/inet.h>

namespace {

constexpr const char* kContext = "XML_ROOMS";
// kSortRole holds the value the proxy sorts by, which may differ from the shown text. kAddressRole
// on the Room cell keeps the row's address whatever the user renames the room to.
constexpr int kSortRole = Qt::UserRole + 1;
constexpr int kAddressRole = Qt::UserRole + 2;

QString T(const char* source)
{
    return vlxui::Tr(kContext, source);
}

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

uint32_t AddressValue(const std::string& address)
{
    in_addr value {};
    return inet_pton(AF_INET, address.c_str(), &value) == 1 ? ntohl(value.s_addr) : 0;
}

// The column headings, in column order.
constexpr const char* kHeadings[RoomsWindow::ColumnCount]
    = {"Room", "Address", "State", "Device mode", "Scene", "Music", "MIC", "Effect", "Key lock", "Action"};

// The action box's items, in RoomsWindow::Kind order.
constexpr const char* kActions[] = {"Load a PC-mode file", "Recall a device mode", "Set the volume limits",
    "Lock the keys", "Unlock the keys", "Take a snapshot"};

// The volume limit window's texts.
constexpr const char* kVolumeLimitContext = "VolumeLimit";

} // namespace

RoomsWindow* ShowRoomsDialog(QWidget* owner, const RoomsDialogDeps& deps)
{
    // WA_DeleteOnClose deletes the window when it is closed, and the returned pointer is not valid
    // after that.
    auto* window = new RoomsWindow(owner, deps);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

RoomsWindow::RoomsWindow(QWidget* owner, const RoomsDialogDeps& deps)
    : QDialog(owner, Qt::Window)
    , m_deps(deps)
    , m_runner(deps.venue)
{
    setObjectName(kContext);
    setModal(false);
    // At most kRoomsAtOnce readings run in parallel.
    m_pool.setMaxThreadCount(static_cast<int>(vlxvenue::kRoomsAtOnce));
    Build();
    Retranslate();
    // The skin's dialog colours, through a style sheet: under the main window's sheet a palette does
    // not hold.
    setStyleSheet(vlxtheme::DialogStyleSheet(vlxtheme::Current(), objectName()));
    // The runner's threads only say that something changed; the UI thread reads the runs.
    m_runner.SetObserver(
        [this](size_t, const vlxvenue::RoomRun&) {
            // exchange returns the previous flag, so only the first change since the last ShowRuns
            // queues a call. Ten rooms changing before the UI thread gets to it still give a
            // single ShowRuns.
            if (!m_runsPending.exchange(true))
                QMetaObject::invokeMethod(
                    this, [this] { ShowRuns(); }, Qt::QueuedConnection);
        },
        [this] {
            // The finish notice is not coalesced: each one queues a ShowRuns followed by
            // runFinished.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    ShowRuns();
                    emit runFinished();
                },
                Qt::QueuedConnection);
        });
    // A refreshMs below 50, such as 0, gives a 50 ms timer.
    m_refresh.setInterval(std::max(m_deps.refreshMs, 50));
    connect(&m_refresh, &QTimer::timeout, this, &RoomsWindow::Refresh);
    m_refresh.start();
    // An immediate Refresh fills the table without waiting for the first tick.
    Refresh();
    UpdateButtons();
}

RoomsWindow::~RoomsWindow()
{
    // Teardown order: stopping the timer means no new reading is queued, the runner is cancelled,
    // queued pool tasks are dropped and running ones are waited for. After that, no task still
    // uses this window's members when they are destroyed.
    m_refresh.stop();
    m_runner.Cancel();
    m_pool.clear();
    m_pool.waitForDone();
}

void RoomsWindow::Build()
{
    resize(1040, 400);
    auto* layout = new QVBoxLayout(this);

    auto* filterRow = new QHBoxLayout;
    m_filterLabel = new QLabel(this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName("rooms_filter");
    m_filter->setClearButtonEnabled(true);
    m_filterLabel->setBuddy(m_filter);
    filterRow->addWidget(m_filterLabel);
    filterRow->addWidget(m_filter, 1);
    m_choose = new QPushButton(this);
    m_choose->setObjectName("rooms_choose");
    m_choose->setAutoDefault(false);
    // The choose button and the chosen-room label show only when the opener gave chooseRoom.
    m_choose->setVisible(static_cast<bool>(m_deps.chooseRoom));
    filterRow->addWidget(m_choose);
    layout->addLayout(filterRow);
    m_chosenLabel = new QLabel(this);
    m_chosenLabel->setObjectName("rooms_chosen");
    m_chosenLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_chosenLabel);

    m_model = new QStandardItemModel(0, ColumnCount, this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(kSortRole);
    // A key column of -1 filters on every column, so the filter text matches names, addresses and
    // shown values alike.
    m_sorted->setFilterKeyColumn(-1);
    m_sorted->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_table = new QTableView(this);
    m_table->setObjectName("rooms_table");
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // Rows start in address order; the Address column sorts by its numeric sort key.
    m_table->sortByColumn(Address, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double-click or Enter chooses the room; its name is edited with F2 or a click on it once
    // its row is selected.
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setAlternatingRowColors(true);
    layout->addWidget(m_table, 1);
    connect(m_filter, &QLineEdit::textChanged, m_sorted, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_table, &QTableView::activated, this, &RoomsWindow::ChooseRoomAt);
    connect(m_choose, &QPushButton::clicked, this, &RoomsWindow::ChooseCurrentRoom);
    // Cell writes made by the code set m_showing, so only a user's edit reaches OnRoomEdited.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!m_showing)
            OnRoomEdited(item->row(), item->column());
    });

    auto* actionRow = new QHBoxLayout;
    m_actionLabel = new QLabel(this);
    m_action = new QComboBox(this);
    m_action->setObjectName("rooms_action");
    // Items are added blank, one per action, and get their texts in Retranslate. Their positions
    // are Kind values, so kActions' order must match Kind.
    for (size_t i = 0; i < std::size(kActions); ++i)
        m_action->addItem(QString());
    m_actionLabel->setBuddy(m_action);
    m_slotLabel = new QLabel(this);
    m_slot = new QSpinBox(this);
    m_slot->setObjectName("rooms_slot");
    // The spin box counts slots from 1, and MakeAction subtracts 1.
    m_slot->setRange(1, kDeviceModeSlots);
    m_slotLabel->setBuddy(m_slot);
    m_runSelected = new QPushButton(this);
    m_runSelected->setObjectName("rooms_run_selected");
    m_runAll = new QPushButton(this);
    m_runAll->setObjectName("rooms_run_all");
    m_retry = new QPushButton(this);
    m_retry->setObjectName("rooms_retry");
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName("rooms_cancel");
    for (QPushButton* button : {m_runSelected, m_runAll, m_retry, m_cancel})
        button->setAutoDefault(false);
    actionRow->addWidget(m_actionLabel);
    actionRow->addWidget(m_action);
    actionRow->addWidget(m_slotLabel);
    actionRow->addWidget(m_slot);
    actionRow->addStretch(1);
    actionRow->addWidget(m_runSelected);
    actionRow->addWidget(m_runAll);
    actionRow->addWidget(m_retry);
    actionRow->addWidget(m_cancel);
    layout->addLayout(actionRow);
    m_summary = new QLabel(this);
    m_summary->setObjectName("rooms_summary");
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    // The slot box and its label are enabled only while the action is Recall.
    const auto slotShown = [this] {
        const bool recall = m_action->currentIndex() == static_cast<int>(Kind::Recall);
        m_slot->setEnabled(recall);
        m_slotLabel->setEnabled(recall);
    };
    connect(m_action, &QComboBox::currentIndexChanged, this, slotShown);
    slotShown();
    connect(m_runSelected, &QPushButton::clicked, this, &RoomsWindow::RunSelected);
    connect(m_runAll, &QPushButton::clicked, this, &RoomsWindow::RunAll);
    connect(m_retry, &QPushButton::clicked, this, &RoomsWindow::RetryFailed);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_runner.Cancel(); });
}

void RoomsWindow::Retranslate()
{
    setWindowTitle(T("Rooms"));
    m_filterLabel->setText(T("Filter:"));
    m_filter->setPlaceholderText(T("Room, address or any value"));
    QStringList headings;
    for (const char* heading : kHeadings)
        headings << T(heading);
    m_model->setHorizontalHeaderLabels(headings);
    m_actionLabel->setText(T("Action:"));
    for (size_t i = 0; i < std::size(kActions); ++i)
        m_action->setItemText(static_cast<int>(i), T(kActions[i]));
    m_slotLabel->setText(T("Device mode:"));
    m_runSelected->setText(T("Run on selected rooms"));
    m_runAll->setText(T("Run on all online rooms"));
    m_retry->setText(T("Retry failed"));
    m_cancel->setText(T("Cancel"));
    m_choose->setText(T("Tune in the main window"));
    m_choose->setToolTip(
        T("The main window's pages, graph and dialogs work on this room's box (Enter or double-click)"));
    // Cell texts built from translated words (states, readings and run texts) are rebuilt here so
    // they follow the new language.
    ShowChosenRoom();
    for (const auto& [address, row] : m_rows) {
        if (auto it = m_readings.find(address); it != m_readings.end())
            ShowReading(address, it->second);
    }
    ShowRuns();
    Refresh();
}

void RoomsWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

// --- the rows ---------------------------------------------------------------------------------------

int RoomsWindow::RowOf(const std::string& address) const
{
    auto it = m_rows.find(address);
    return it == m_rows.end() ? -1 : it->second;
}

// An address without a row, or a missing cell, gives an empty text.
QString RoomsWindow::Cell(const std::string& address, Column column) const
{
    const int row = RowOf(address);
    if (row < 0)
        return {};
    QStandardItem* item = m_model->item(row, column);
    return item == nullptr ? QString() : item->text();
}

void RoomsWindow::SetCell(int row, Column column, const QString& text, const QVariant& sortKey)
{
    QStandardItem* item = m_model->item(row, column);
    // Cells are created on first write; only the Room column is editable.
    if (item == nullptr) {
        item = new QStandardItem;
        item->setEditable(column == Room);
        m_model->setItem(row, column, item);
    }
    if (item->text() != text)
        item->setText(text);
    // Without an explicit key, the text itself is the sort key.
    item->setData(sortKey.isValid() ? sortKey : QVariant(text), kSortRole);
}

void RoomsWindow::EnsureRow(const std::string& address)
{
    // Rows are only ever appended, so a stored row number stays valid for the window's life.
    if (m_rows.count(address) != 0)
        return;
    const int row = m_model->rowCount();
    m_rows[address] = row;
    // m_showing covers the new row's writes, so none of them is taken for a user's rename.
    m_showing = true;
    m_model->insertRow(row);
    for (int column = 0; column < ColumnCount; ++column)
        SetCell(row, static_cast<Column>(column), QString());
    // Without roomName, the Room cell starts empty.
    SetCell(row, Room, FromUtf8(m_deps.roomName ? m_deps.roomName(address) : std::string()));
    SetCell(row, Address, FromUtf8(address), QVariant::fromValue(AddressValue(address)));
    m_model->item(row, Room)->setData(FromUtf8(address), kAddressRole);
    // The new row is bolded when the main window already tunes this address.
    MarkChosen(row, m_deps.chosenRoom && m_deps.chosenRoom() == address);
    m_showing = false;
}

void RoomsWindow::OnRoomEdited(int row, int column)
{
    if (column != Room)
        return;
    QStandardItem* item = m_model->item(row, Room);
    // The address comes from the role, not the cell, because the user may have renamed the room.
    const std::string address = item->data(kAddressRole).toString().toStdString();
    // simplified trims the name and collapses inner whitespace: "  Room   7 " becomes "Room 7",
    // which is shown, used as the sort key and passed to setRoomName.
    const QString name = item->text().simplified();
    m_showing = true;
    item->setText(name);
    item->setData(name, kSortRole);
    m_showing = false;
    if (m_deps.setRoomName)
        m_deps.setRoomName(address, name.toStdString());
}

void RoomsWindow::Refresh()
{
    // The steady clock times the readings; the system clock is used only for the last-seen time of
    // day.
    const auto now = std::chrono::steady_clock::now();
    const std::vector<std::shared_ptr<VenueSession>> sessions = m_deps.venue.Sessions();
    const size_t online = static_cast<size_t>(std::count_if(
        sessions.begin(), sessions.end(), [](const std::shared_ptr<VenueSession>& s) { return s->IsUp(); }));
    // The wait between readings of one room comes from ReadingInterval, given the timer interval
    // and the number of online rooms.
    const auto interval = vlxvenue::ReadingInterval(std::chrono::milliseconds(m_refresh.interval()), online);
    for (const std::shared_ptr<VenueSession>& session : sessions) {
        const std::string& address = session->Address();
        EnsureRow(address);
        const bool up = session->IsUp();
        if (up)
            m_lastSeen[address] = std::chrono::system_clock::now();
        ShowState(address, up);
        auto read = m_lastRead.find(address);
        // A room is read only when it is online, not already being read, and either never read or
        // last read at least the interval ago.
        if (up && m_reading.count(address) == 0
            && (read == m_lastRead.end() || now - read->second >= interval))
            ReadLater(session);
    }
}

void RoomsWindow::ShowState(const std::string& address, bool up)
{
    const int row = RowOf(address);
    QString text = T("online");
    if (!up) {
        auto seen = m_lastSeen.find(address);
        text = seen == m_lastSeen.end()
            ? T("offline")
            : T("offline (last seen %1)")
                  .arg(QDateTime::fromMSecsSinceEpoch(
                      std::chrono::duration_cast<std::chrono::milliseconds>(seen->second.time_since_epoch())
                          .count())
                           .toString("HH:mm:ss"));
    }
    m_showing = true;
    // Sort key 0 for online and 1 for offline puts online rooms first in ascending order.
    SetCell(row, State, text, up ? 0 : 1);
    m_showing = false;
}

void RoomsWindow::ReadLater(const std::shared_ptr<VenueSession>& session)
{
    const std::string address = session->Address();
    // Marking the room and stamping the time before queuing keeps the next Refresh from queuing
    // the same room again.
    m_reading.insert(address);
    m_lastRead[address] = std::chrono::steady_clock::now();
    // The task runs on a pool thread and captures the shared session, so the session lives as long
    // as the task.
    m_pool.start([this, session, address] {
        std::optional<vlxvenue::RoomReading> reading;
        // A room an action holds is read after it.
        if (const std::unique_lock<std::mutex> held = m_guards.TryHold(address); held.owns_lock())
            reading = vlxvenue::ReadRoom(*session);
        // The result goes back to the UI thread, which alone touches the maps and the model.
        QMetaObject::invokeMethod(
            this,
            [this, address, reading] {
                m_reading.erase(address);
                // A skipped reading clears only the reading mark, so the room is tried again once
                // the interval has passed.
                if (!reading)
                    return;
                m_readings[address] = *reading;
                ShowReading(address, *reading);
                emit roomRead(FromUtf8(address));
            },
            Qt::QueuedConnection);
    });
}

void RoomsWindow::ShowReading(const std::string& address, const vlxvenue::RoomReading& reading)
{
    const int row = RowOf(address);
    if (row < 0)
        return;
    m_showing = true;
    // A failed reading marks only the Mode cell; the other cells keep their earlier values.
    if (!reading.ok) {
        SetCell(row, Mode, T("not read"));
        m_showing = false;
        return;
    }
    // Slot 0 shows nothing, slot 3 without a name shows "3", and slot 3 named "Party" shows "3
    // Party"; the slot number is the sort key in every case.
    const QString mode = reading.modeSlot == 0 ? QString()
        : reading.modeName.empty()             ? QString::number(reading.modeSlot)
                                   : QString("%1 %2").arg(reading.modeSlot).arg(FromUtf8(reading.modeName));
    SetCell(row, Mode, mode, reading.modeSlot);
    SetCell(row, Scene, reading.singActive ? T("Sing") : T("Disco"));
    // Up to three volumes fill Music, MIC and Effect in that order, each sorted by its value.
    for (size_t i = 0; i < reading.volumes.size() && i < 3; ++i)
        SetCell(row, static_cast<Column>(Music + static_cast<int>(i)), FromUtf8(reading.volumes[i].text),
            reading.volumes[i].value);
    SetCell(row, KeyLock, reading.keyLocked ? T("locked") : T("unlocked"));
    m_showing = false;
}

// --- the room the main window tunes ------------------------------------------------------------------

void RoomsWindow::ChooseCurrentRoom()
{
    ChooseRoomAt(m_table->currentIndex());
}

void RoomsWindow::ChooseRoomAt(const QModelIndex& at)
{
    // Nothing happens without a valid index or without chooseRoom from the opener.
    if (!at.isValid() || !m_deps.chooseRoom)
        return;
    // The table gives proxy indexes, and mapping to the source gives the model row that holds the
    // address.
    const QModelIndex source = m_sorted->mapToSource(at);
    const std::string address
        = m_model->item(source.row(), Room)->data(kAddressRole).toString().toStdString();
    // A refused choice is reported in the summary line.
    if (!m_deps.chooseRoom(address))
        m_summary->setText(T("The main window cannot tune %1 now.").arg(FromUtf8(address)));
}

void RoomsWindow::ShowChosenRoom()
{
    const std::string chosen = m_deps.chosenRoom ? m_deps.chosenRoom() : std::string();
    m_chosenLabel->setVisible(static_cast<bool>(m_deps.chooseRoom));
    // With no chosen room, the label tells how to choose one.
    if (chosen.empty()) {
        m_chosenLabel->setText(T("The main window tunes no room: double-click a room or press Enter on it."));
    } else {
        const std::string name = m_deps.roomName ? m_deps.roomName(chosen) : std::string();
        m_chosenLabel->setText(
            T("The main window tunes %1.").arg(FromUtf8(vlxvenue::RoomCaption(name, chosen))));
    }
    m_showing = true;
    // Only the chosen room's row is bold; every other row is unbolded.
    for (const auto& [address, row] : m_rows)
        MarkChosen(row, address == chosen);
    m_showing = false;
}

void RoomsWindow::MarkChosen(int row, bool chosen)
{
    QStandardItem* item = m_model->item(row, Room);
    QFont font = item->font();
    font.setBold(chosen);
    item->setFont(font);
}

// --- the actions ------------------------------------------------------------------------------------

std::optional<vlxvenue::VolumeLimitValues> RoomsWindow::AskVolumeLimits()
{
    QDialog ask(this);
    ask.setObjectName("rooms_volume_limits");
    ask.setWindowTitle(T("Set the volume limits"));
    auto* form = new QFormLayout(&ask);
    // Each box is limited to its parameter's range and starts at the factory default.
    const ParamBlock defaults = FactoryDefaultBlock();
    std::array<QSpinBox*, kVolumeLimitRows> boxes {};
    for (size_t row = 0; row < boxes.size(); ++row) {
        const VolumeLimitRow& limit = VolumeLimitRows()[row];
        auto* box = new QSpinBox(&ask);
        box->setRange(FactsOf(limit.param).range.min, FactsOf(limit.param).range.max);
        box->setValue(GetParam(limit.param, defaults));
        form->addRow(vlxui::Tr(kVolumeLimitContext, limit.caption), box);
        boxes[row] = box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
    buttons->button(QDialogButtonBox::Ok)->setText(T("Set"));
    buttons->button(QDialogButtonBox::Cancel)->setText(T("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    form->addRow(buttons);
    if (ask.exec() != QDialog::Accepted)
        return std::nullopt;
    // Values keep the order of VolumeLimitRows.
    vlxvenue::VolumeLimitValues values {};
    for (size_t row = 0; row < values.size(); ++row)
        values[row] = static_cast<uint16_t>(boxes[row]->value());
    return values;
}

void RoomsWindow::SelectRooms(const std::vector<std::string>& addresses)
{
    QItemSelection selection;
    for (const std::string& address : addresses) {
        const int row = RowOf(address);
        if (row < 0)
            continue;
        // Rows hidden by the filter have no proxy index and are left out of the selection.
        const QModelIndex at = m_sorted->mapFromSource(m_model->index(row, 0));
        if (at.isValid())
            selection.select(at, at.siblingAtColumn(ColumnCount - 1));
    }
    // ClearAndSelect replaces any earlier selection with these rows.
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void RoomsWindow::RunSelected()
{
    std::vector<std::pair<uint32_t, std::string>> chosen;
    // selectedRows gives one index per fully selected row.
    for (const QModelIndex& at : m_table->selectionModel()->selectedRows()) {
        const QModelIndex source = m_sorted->mapToSource(at);
        const std::string address
            = m_model->item(source.row(), Room)->data(kAddressRole).toString().toStdString();
        chosen.emplace_back(AddressValue(address), address);
    }
    // Sorting the pairs puts the rooms in numeric address order, with equal values ordered by
    // text.
    std::sort(chosen.begin(), chosen.end());
    std::vector<std::string> addresses;
    for (auto& [value, address] : chosen)
        addresses.push_back(std::move(address));
    if (addresses.empty()) {
        m_summary->setText(T("Select the rooms first, or run on all online rooms."));
        return;
    }
    Run(std::move(addresses));
}

void RoomsWindow::RunAll()
{
    std::vector<std::string> addresses;
    // Only connected sessions are taken, in numeric address order.
    for (const std::shared_ptr<VenueSession>& session : m_deps.venue.ConnectedSessions())
        addresses.push_back(session->Address());
    std::sort(addresses.begin(), addresses.end(),
        [](const std::string& a, const std::string& b) { return AddressValue(a) < AddressValue(b); });
    if (addresses.empty()) {
        m_summary->setText(T("No room is online."));
        return;
    }
    Run(std::move(addresses));
}

bool RoomsWindow::MakeAction(vlxvenue::RoomAction& action)
{
    // The combo position is the Kind value, as set up in Build.
    switch (static_cast<Kind>(m_action->currentIndex())) {
    case Kind::Load: {
        // chooseModeFile, when given, replaces the file dialog; an empty name means the user
        // cancelled.
        const QString file = m_deps.chooseModeFile
            ? m_deps.chooseModeFile()
            : QFileDialog::getOpenFileName(this, T("Load a PC-mode file"),
                QString::fromStdString(m_deps.modeFolder.string()), T("PC-mode files (*.vxm *.mvlx)"));
        if (file.isEmpty())
            return false;
        QFile in(file);
        PcModeData preset;
        // A file that cannot be opened or parsed gets a prompt and no run.
        if (!in.open(QIODevice::ReadOnly)
            || ReadModeFileText(in.readAll().toStdString(), preset) != ModeFileError::Ok) {
            vlxui::ShowMessageBox(this, T("%1 is not a PC-mode file.").arg(file), vlxui::MsgCaption::Prompt);
            return false;
        }
        action = vlxvenue::LoadPcModeAction(preset);
        return true;
    }
    case Kind::Recall:
        // The shown slot counts from 1, so slot 3 becomes index 2.
        action = vlxvenue::RecallModeAction(m_slot->value() - 1);
        return true;
    case Kind::VolumeLimits: {
        const std::optional<vlxvenue::VolumeLimitValues> values
            = m_deps.chooseVolumeLimits ? m_deps.chooseVolumeLimits() : AskVolumeLimits();
        if (!values)
            return false;
        action = vlxvenue::VolumeLimitsAction(*values);
        return true;
    }
    case Kind::Lock:
        action = vlxvenue::KeyLockAction(true);
        return true;
    case Kind::Unlock:
        action = vlxvenue::KeyLockAction(false);
        return true;
    case Kind::Snapshot:
        action = vlxvenue::SnapshotAction(m_deps.snapshotFolder);
        return true;
    }
    // A position outside Kind, such as -1, makes no action.
    return false;
}

void RoomsWindow::Run(std::vector<std::string> addresses)
{
    // A request made while a run is going is ignored.
    if (m_runner.IsRunning())
        return;
    vlxvenue::RoomAction action;
    if (!MakeAction(action))
        return;
    // Guarded ties the action to the per-room guards that ReadLater tries to hold.
    m_runner.Start(std::move(addresses), m_guards.Guarded(std::move(action)));
    ShowRuns();
}

void RoomsWindow::RetryFailed()
{
    m_runner.RetryFailed();
    ShowRuns();
}

void RoomsWindow::ShowRuns()
{
    // The flag is cleared before the runs are read, so a change arriving during this call queues
    // another ShowRuns.
    m_runsPending = false;
    const std::vector<vlxvenue::RoomRun> runs = m_runner.Rooms();
    std::set<std::string> inRun;
    m_showing = true;
    for (const vlxvenue::RoomRun& run : runs) {
        EnsureRow(run.address);
        inRun.insert(run.address);
        // EnsureRow clears m_showing at its end, so the flag is set again before each write.
        m_showing = true;
        SetCell(RowOf(run.address), Action, RunText(run), static_cast<int>(run.state));
    }
    for (const auto& [address, row] : m_rows) {
        // Rooms that are not part of the run get an empty Action cell.
        if (inRun.count(address) == 0)
            SetCell(row, Action, QString());
    }
    m_showing = false;
    // The summary stays blank until a run has rooms.
    m_summary->setText(runs.empty() ? QString() : SummaryText(m_runner.Counts()));
    UpdateButtons();
}

void RoomsWindow::UpdateButtons()
{
    const bool running = m_runner.IsRunning();
    const vlxvenue::RunCounts counts = m_runner.Counts();
    const size_t total = counts.waiting + counts.inProgress + counts.done + counts.failed + counts.timedOut
        + counts.offline + counts.cancelled;
    m_runSelected->setEnabled(!running);
    m_runAll->setEnabled(!running);
    m_action->setEnabled(!running);
    // Retry is enabled when idle and any room did not end done: with 5 rooms and 4 done, it is
    // enabled.
    m_retry->setEnabled(!running && total > counts.done);
    m_cancel->setEnabled(running);
}

QString RoomsWindow::RunText(const vlxvenue::RoomRun& run) const
{
    using vlxvenue::RoomRunState;
    QString reason;
    // The reason is the translated step with its link status, or else the run's own reason.
    if (!run.step.empty())
        reason = T(run.step.c_str()) + ": " + T(LinkStatusName(run.status));
    else if (!run.reason.empty())
        reason = T(run.reason.c_str());
    switch (run.state) {
    case RoomRunState::Waiting:
        return T("waiting");
    case RoomRunState::InProgress:
        return T("in progress");
    case RoomRunState::Done:
        return T("done");
    case RoomRunState::Failed:
        return T("failed: %1").arg(reason);
    case RoomRunState::TimedOut:
        return T("timed out: %1").arg(reason);
    case RoomRunState::Offline:
        return T("offline: %1").arg(reason);
    case RoomRunState::Cancelled:
        return T("cancelled");
    }
    return {};
}

QString RoomsWindow::SummaryText(const vlxvenue::RunCounts& counts) const
{
    QStringList parts;
    // Only "done" is always shown: 0 waiting, 3 done and 1 failed give "3 done, 1 failed", and all
    // zero counts give "0 done".
    const auto add = [&parts](size_t count, const char* text, bool always = false) {
        if (count > 0 || always)
            parts << T(text).arg(count);
    };
    add(counts.waiting, "%1 waiting");
    add(counts.inProgress, "%1 in progress");
    add(counts.done, "%1 done", true);
    add(counts.failed, "%1 failed");
    add(counts.timedOut, "%1 timed out");
    add(counts.offline, "%1 offline");
    add(counts.cancelled, "%1 cancelled");
    return parts.join(T(", "));
}
