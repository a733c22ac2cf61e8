/*
 * Runs the compare window: it lists sources (the box, this PC, factory settings, files, snapshots
 * and an optional document) in both combo boxes, resolves each chosen side into Settings, and
 * shows vlxcompare::Compare's difference rows grouped by page in the tree. A side that is the box
 * is read through the job runner first, and its callback stores m_box and then shows the
 * comparison, so m_box always holds the last successful read. Send and Take build a write plan
 * from the ticked, visible rows. Sends go through the editor and are read back to mark refused
 * rows; takes go into this PC or rewrite a file, then compare again.
 */
#include "ui/dialogs/DlgCompare.h"

#include "common/Link/LinkFacade.h"
#include "model/Log.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "presets/AtomicFile.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/shell/Tr.h"
#include "ui_DlgCompare.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeWidgetItem>

#include <algorithm>
#include <memory>

using vlxcompare::DiffRow;
using vlxcompare::Scene;
using vlxcompare::Settings;
using vlxcompare::Side;

namespace {

constexpr const char* kContext = "XML_COMPARE";
// Holds the row's index into m_rows, so an item can be traced back to its DiffRow.
constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kSourceNameRole = Qt::UserRole + 2; // the English name: the filter finds either
const QColor kFailedBackground(0xF6, 0xC7, 0xC7);

// A part of a name: the window's own text, else the main window's (the pages' captions).
QString Part(const char* source)
{
    // Tries the window's own context first; if that returns the source unchanged, it falls back to
    // the main window's context. Then "&&" is collapsed to "&", and trailing ':' or full-width
    // colons are cut, so "Gain:" shows as "Gain".
    QString text = vlxui::Tr(kContext, source);
    if (text == QString::fromUtf8(source))
        text = vlxui::Tr(vlxui::kMainWindowContext, source);
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)))
        text.chop(1);
    return text.trimmed();
}

// A value text: the words ("OFF", "On", "Band Pass") are source texts; numbers stay as they are.
QString ValueText(const std::string& text)
{
    // Any digit keeps the text as it is, so "-3.5" or "Band 2" is not translated. Only text with
    // no digit at all, such as "OFF", goes through Part.
    const bool number = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return number ? QString::fromStdString(text) : Part(text.c_str());
}

Side Other(Side side)
{
    return side == Side::A ? Side::B : Side::A;
}

} // namespace

// What a read of the box brings back.
struct CompareHandler::BoxRead
{
    // Starts as a failure, so a read that never sets it counts as not done.
    LinkResult result = LinkStatus::LinkClosed;
    Settings settings;
};

// Both scenes of the box, on the job's thread; the model is not touched.
CompareHandler::BoxRead CompareHandler::ReadBox(LinkFacade& link)
{
    BoxRead read;
    ParamBlock sing;
    // Disco starts from the default block, and singActive starts as true, before ReadScenes fills
    // them in.
    ParamBlock disco = DiscoDefaultBlock();
    bool haveDisco = false;
    bool singActive = true;
    read.result = link.ReadScenes(sing, disco, haveDisco, singActive);
    read.settings = vlxcompare::SettingsFromBlocks(sing, disco, singActive);
    return read;
}

CompareHandler::CompareHandler(const CompareDialogDeps& deps)
    : m_model(deps.model)
    , m_facade(deps.facade)
    , m_jobs(deps.jobs)
    , m_editor(deps.editor)
    , m_asOneStep(deps.asOneStep)
    , m_store(deps.snapshotFolder)
    , m_openHistory(deps.openHistory)
    , m_document(deps.document)
    , m_documentName(deps.documentName)
{ }

void CompareHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    dialog->resize(900, 600);
    Ui().tree_rows->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    Ui().tree_rows->header()->setStretchLastSection(false);
    Ui().tree_rows->setColumnWidth(1, 150);
    Ui().tree_rows->setColumnWidth(2, 150);
    // The three fixed entries come first, so snapshot i sits at index 3 + i. The member defaults
    // {1, 0} give A this PC and B the box.
    m_sources = {{SourceKind::Box, {}, {}}, {SourceKind::Pc, {}, {}}, {SourceKind::Factory, {}, {}}};
    m_snapshots = m_store.ListAll();
    for (const vlxcompare::SnapshotInfo& s : m_snapshots)
        m_sources.push_back({SourceKind::Snapshot, {}, s});
    if (!m_facade.IsLinkOpen())
        m_chosen[1] = 2; // no box: this PC against the factory settings
    // Index 3 is the first snapshot, the newest in History.
    if (m_openHistory && !m_snapshots.empty())
        m_chosen[0] = 3;
    // A document overrides the history choice: it is appended last and compared with the box.
    if (m_document) {
        m_sources.push_back({SourceKind::Document, {}, {}});
        m_chosen[0] = m_sources.size() - 1;
        m_chosen[1] = 0; // against the box
    }
    FillSourceLists();
    FillHistory();

    // These connect to activated rather than currentIndexChanged, so the setCurrentIndex calls in
    // FillSourceLists do not re-enter OnSourceChosen.
    QObject::connect(Ui().cmb_a, &QComboBox::activated, dialog, [this] { OnSourceChosen(); });
    QObject::connect(Ui().cmb_b, &QComboBox::activated, dialog, [this] { OnSourceChosen(); });
    QObject::connect(Ui().btn_compare, &QPushButton::clicked, dialog, [this] { Refresh(); });
    QObject::connect(Ui().btn_file, &QPushButton::clicked, dialog, [this] { OnOpenFile(); });
    QObject::connect(Ui().btn_send, &QPushButton::clicked, dialog, [this] { SendTicked(); });
    QObject::connect(Ui().btn_take, &QPushButton::clicked, dialog, [this] { TakeTicked(); });
    QObject::connect(
        Ui().txt_filter, &QLineEdit::textChanged, dialog, [this](const QString& text) { ApplyFilter(text); });
    QObject::connect(Ui().lst_history, &QListWidget::itemActivated, dialog,
        [this](QListWidgetItem* item) { OnHistoryChosen(Ui().lst_history->row(item)); });
    QObject::connect(Ui().lst_history, &QListWidget::itemClicked, dialog,
        [this](QListWidgetItem* item) { OnHistoryChosen(Ui().lst_history->row(item)); });
    Refresh();
}

void CompareHandler::OnRetranslate()
{
    // Items are rebuilt from m_rows, so ticks go back to their defaults and failed marks are
    // cleared.
    FillSourceLists();
    FillHistory();
    FillRows();
    UpdateButtons();
}

CompareHandler::Source& CompareHandler::SourceOf(Side side)
{
    // Slot 0 of m_chosen is side A and slot 1 is side B. Each slot is an index into m_sources.
    return m_sources[m_chosen[side == Side::A ? 0 : 1]];
}

const CompareHandler::Source& CompareHandler::SourceOf(Side side) const
{
    return m_sources[m_chosen[side == Side::A ? 0 : 1]];
}

bool CompareHandler::Writable(Side side) const
{
    const SourceKind kind = SourceOf(side).kind;
    // Only this PC and a file can take writes. The box is written only through Send, and the
    // factory settings, snapshots and the document are read-only.
    return kind == SourceKind::Pc || kind == SourceKind::File;
}

void CompareHandler::FillSourceLists()
{
    // Both combos get the same entries in m_sources order, so a combo index equals an index into
    // m_sources.
    for (QComboBox* combo : {Ui().cmb_a, Ui().cmb_b}) {
        combo->clear();
        for (const Source& source : m_sources) {
            switch (source.kind) {
            case SourceKind::Box:
                combo->addItem(vlxui::Tr(kContext, "The box"));
                break;
            case SourceKind::Pc:
                combo->addItem(vlxui::Tr(kContext, "This PC"));
                break;
            case SourceKind::Factory:
                combo->addItem(vlxui::Tr(kContext, "Factory settings"));
                break;
            case SourceKind::File:
                combo->addItem(vlxui::Tr(kContext, "File: %1")
                                   .arg(QString::fromStdString(source.file.filename().string())));
                break;
            case SourceKind::Snapshot:
                combo->addItem(vlxui::Tr(kContext, "Snapshot %1")
                                   .arg(QDateTime::fromMSecsSinceEpoch(source.snapshot.unixMs)
                                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
                break;
            case SourceKind::Document:
                combo->addItem(m_documentName);
                break;
            }
        }
    }
    Ui().cmb_a->setCurrentIndex(static_cast<int>(m_chosen[0]));
    Ui().cmb_b->setCurrentIndex(static_cast<int>(m_chosen[1]));
}

void CompareHandler::FillHistory()
{
    Ui().lst_history->clear();
    // Row i of the list is m_snapshots[i], which OnHistoryChosen and Choose rely on.
    for (const vlxcompare::SnapshotInfo& s : m_snapshots)
        Ui().lst_history->addItem(
            QDateTime::fromMSecsSinceEpoch(s.unixMs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void CompareHandler::OnSourceChosen()
{
    // currentIndex is -1 on an empty combo; clamping it keeps m_chosen a valid index.
    m_chosen[0] = static_cast<size_t>(std::max(0, Ui().cmb_a->currentIndex()));
    m_chosen[1] = static_cast<size_t>(std::max(0, Ui().cmb_b->currentIndex()));
    Refresh();
}

void CompareHandler::OnHistoryChosen(int row)
{
    if (row < 0 || row >= static_cast<int>(m_snapshots.size()))
        return;
    // The History row is counted among Snapshot entries only, so row 0 picks the entry at index 3.
    Choose(Side::A, SourceKind::Snapshot, row);
    Choose(Side::B, m_facade.IsLinkOpen() ? SourceKind::Box : SourceKind::Pc);
    Refresh();
}

void CompareHandler::OnOpenFile()
{
    const QString file = QFileDialog::getOpenFileName(Dialog(), vlxui::Tr(kContext, "Open settings file"),
        QString(), vlxui::Tr(kContext, "Settings files (*.vxm *.mvlx)"));
    // The file dialog returns an empty string when it is cancelled.
    if (file.isEmpty())
        return;
    AddFile(file.toStdString(), Side::A);
    Refresh();
}

void CompareHandler::AddFile(const std::filesystem::path& file, Side side)
{
    // Every open appends a new entry, even for a file already listed, and the new entry is the
    // last index.
    m_sources.push_back({SourceKind::File, file, {}});
    m_chosen[side == Side::A ? 0 : 1] = m_sources.size() - 1;
    FillSourceLists();
}

void CompareHandler::Choose(Side side, SourceKind kind, int snapshot)
{
    // For kind Snapshot, seen counts only snapshot entries: with snapshot = 2, entries 0 and 1 are
    // skipped and the third is taken. If no entry matches, the side keeps its current choice.
    int seen = 0;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        if (m_sources[i].kind != kind)
            continue;
        if (kind == SourceKind::Snapshot && seen++ != snapshot)
            continue;
        m_chosen[side == Side::A ? 0 : 1] = i;
        break;
    }
    FillSourceLists();
}

void CompareHandler::Say(const QString& text)
{
    Ui().txt_status->setText(text);
}

void CompareHandler::Refresh()
{
    // Refresh clears failed marks from the last send, because the rows are about to be rebuilt.
    m_failed.clear();
    // With no box on either side, no link is needed and the comparison runs at once.
    if (!IsBox(Side::A) && !IsBox(Side::B)) {
        ShowComparison();
        return;
    }
    if (!m_facade.IsLinkOpen()) {
        m_rows.clear();
        FillRows();
        Say(vlxui::Tr(kContext, "Device not connected"));
        UpdateButtons();
        return;
    }
    // The read runs on the job thread, and the callback applies the result in the window. Run
    // returns false when it did not start the job.
    const bool started = m_jobs.Run(
        Dialog(), [](LinkFacade& link) { return ReadBox(link); },
        [this](const BoxRead& read) {
            if (!read.result) {
                // A failed read drops the old box settings, so Send and Take stay disabled until a
                // read succeeds.
                m_box.reset();
                m_rows.clear();
                FillRows();
                Say(vlxui::Tr(kContext, "The box's settings could not be read"));
                UpdateButtons();
                return;
            }
            m_box = read.settings;
            ShowComparison();
        });
    if (!started)
        Say(vlxui::Tr(kContext, "The box is busy: try again"));
}

bool CompareHandler::Resolve(Side side, Settings& out)
{
    const Source& source = SourceOf(side);
    switch (source.kind) {
    case SourceKind::Box:
        // There is no box data until a read has succeeded; this returns false and leaves the
        // status as Refresh set it.
        if (!m_box)
            return false;
        out = *m_box;
        return true;
    case SourceKind::Pc:
        out = vlxcompare::SettingsFromModel(m_model);
        return true;
    case SourceKind::Factory:
        out = vlxcompare::FactorySettings();
        return true;
    case SourceKind::File: {
        std::string why;
        if (vlxcompare::ReadSettingsFile(source.file, out, why))
            return true;
        Say(vlxui::Tr(kContext, "%1 cannot be opened: %2")
                .arg(QString::fromStdString(source.file.filename().string()), Part(why.c_str())));
        return false;
    }
    case SourceKind::Snapshot: {
        if (m_store.Load(source.snapshot, out) == vlxcompare::StoreResult::Ok)
            return true;
        Say(vlxui::Tr(kContext, "The snapshot cannot be read"));
        return false;
    }
    case SourceKind::Document:
        // A Document entry is added only when m_document holds a value.
        out = *m_document;
        return true;
    }
    return false;
}

void CompareHandler::ShowComparison()
{
    Settings a;
    Settings b;
    // If either side fails, m_a and m_b keep the last good pair and the rows are emptied, which
    // disables both buttons.
    if (!Resolve(Side::A, a) || !Resolve(Side::B, b)) {
        m_rows.clear();
        FillRows();
        UpdateButtons();
        return;
    }
    m_a = a;
    m_b = b;
    // Later, TakeTicked plans its writes against m_a or m_b, the exact settings these rows were
    // computed from.
    m_rows = vlxcompare::Compare(a, b);
    FillRows();
    Say(m_rows.empty() ? vlxui::Tr(kContext, "No differences")
                       : vlxui::Tr(kContext, "%1 differences").arg(m_rows.size()));
    UpdateButtons();
}

QString CompareHandler::RowName(const DiffRow& row) const
{
    QStringList parts;
    if (row.group != nullptr)
        parts << Part(row.group);
    QString caption = Part(row.caption);
    // Band is zero-based in the row: with group "Output", caption "Gain", band 0 and channel "L",
    // the name is "Output · Band 1 Gain (L)". The scene name is added in brackets unless the row
    // is Common.
    if (row.band >= 0)
        caption = vlxui::Tr(kContext, "Band %1 %2").arg(row.band + 1).arg(caption);
    if (row.channel != nullptr)
        caption += QStringLiteral(" (") + Part(row.channel) + QLatin1Char(')');
    parts << caption;
    QString name = parts.join(QStringLiteral(" · "));
    if (row.scene != Scene::Common)
        name += QStringLiteral(" [") + Part(vlxcompare::SceneName(row.scene)) + QLatin1Char(']');
    return name;
}

void CompareHandler::FillRows()
{
    QTreeWidget* tree = Ui().tree_rows;
    // Updates stay off while many items are inserted, so the tree repaints once at the end.
    tree->setUpdatesEnabled(false);
    tree->clear();
    m_items.assign(m_rows.size(), nullptr);
    QTreeWidgetItem* group = nullptr;
    // This starts below every page, kNoPage included, so the first row always opens a group. A new
    // group opens whenever the page changes, so rows of one page must be next to each other to
    // share a group.
    int groupPage = kNoPage - 1;
    QList<QTreeWidgetItem*> groups;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const DiffRow& row = m_rows[i];
        if (group == nullptr || row.page != groupPage) {
            groupPage = row.page;
            group = new QTreeWidgetItem();
            group->setText(0, Part(vlxcompare::PageTitle(row.page)));
            // Auto-tristate makes a page's tick follow its children and set all of them when it is
            // ticked.
            group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            groups.push_back(group);
        }
        auto* item = new QTreeWidgetItem(group);
        item->setText(0, RowName(row));
        item->setText(1, ValueText(row.textA));
        item->setText(2, ValueText(row.textB));
        // The row's index and its untranslated name are kept on column 0; the filter also searches
        // the name.
        item->setData(0, kRowRole, static_cast<qulonglong>(i));
        item->setData(0, kSourceNameRole, QString::fromStdString(row.name));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.TickedByDefault() ? Qt::Checked : Qt::Unchecked);
        if (row.volumeLimit)
            item->setToolTip(0, vlxui::Tr(kContext, "A volume limit: ticked only on purpose"));
        m_items[i] = item;
    }
    tree->addTopLevelItems(groups);
    tree->expandAll();
    tree->setUpdatesEnabled(true);
    // New items start visible, so the current filter text is applied again.
    ApplyFilter(Ui().txt_filter->text());
}

void CompareHandler::ApplyFilter(const QString& text)
{
    QTreeWidget* tree = Ui().tree_rows;
    tree->setUpdatesEnabled(false);
    const QString needle = text.trimmed();
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree->topLevelItem(g);
        // An empty filter, or a match on the page title, shows every row of that page.
        const bool groupMatches = needle.isEmpty() || group->text(0).contains(needle, Qt::CaseInsensitive);
        bool anyShown = false;
        for (int c = 0; c < group->childCount(); ++c) {
            QTreeWidgetItem* item = group->child(c);
            // Otherwise a row shows if the needle matches its shown name, its English name, or
            // either value, ignoring case.
            const bool shown = groupMatches || item->text(0).contains(needle, Qt::CaseInsensitive)
                || item->data(0, kSourceNameRole).toString().contains(needle, Qt::CaseInsensitive)
                || item->text(1).contains(needle, Qt::CaseInsensitive)
                || item->text(2).contains(needle, Qt::CaseInsensitive);
            item->setHidden(!shown);
            anyShown = anyShown || shown;
        }
        // A page with no visible rows is hidden along with them.
        group->setHidden(!anyShown);
    }
    tree->setUpdatesEnabled(true);
}

std::vector<size_t> CompareHandler::TickedRows() const
{
    std::vector<size_t> ticked;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const QTreeWidgetItem* item = m_items[i];
        // Hidden rows are left out even when they are ticked, so the filter limits what Send and
        // Take write.
        if (item != nullptr && !item->isHidden() && item->checkState(0) == Qt::Checked)
            ticked.push_back(i);
    }
    return ticked;
}

void CompareHandler::UpdateButtons()
{
    const bool boxA = IsBox(Side::A);
    const bool boxB = IsBox(Side::B);
    const bool box = boxA || boxB;
    const bool haveRows = !m_rows.empty();
    Ui().btn_send->setVisible(box);
    // Send needs rows, a box read that succeeded, and a link that is still open.
    Ui().btn_send->setEnabled(box && haveRows && m_box.has_value() && m_facade.IsLinkOpen());
    if (box) {
        Ui().btn_take->setText(vlxui::Tr(kContext, "Take ticked from box"));
        // Take from the box writes into the side opposite the box, which must be this PC or a
        // file.
        Ui().btn_take->setEnabled(haveRows && m_box.has_value() && Writable(boxA ? Side::B : Side::A));
    } else {
        const bool intoFile = SourceOf(Side::B).kind == SourceKind::File;
        Ui().btn_take->setText(intoFile ? vlxui::Tr(kContext, "Take ticked into the file")
                                        : vlxui::Tr(kContext, "Take ticked into this PC"));
        // With no box, Take always goes from A into B.
        Ui().btn_take->setEnabled(haveRows && Writable(Side::B));
    }
}

void CompareHandler::WriteIntoPc(const vlxcompare::WritePlan& plan)
{
    auto write = [this, &plan] {
        // A mode value whose low seven bits are zero is Sing. The rows of this PC's active scene
        // are written directly.
        const bool pcSing = (m_model.GetParam(epi_MainWorkMode) & 0x7F) == 0;
        const std::vector<RowValue>& here = pcSing ? plan.sing : plan.disco;
        const std::vector<RowValue>& there = pcSing ? plan.disco : plan.sing;
        if (!here.empty())
            m_editor.WriteRowsToBox(here);
        if (there.empty())
            return;
        // The other scene's rows go in while that scene is active, so they land in it alone.
        if (m_editor.SelectScene(pcSing).Empty()) {
            VLX_LOG(vlxlog::Warn,
                "compare: the scene cannot be switched (Auto): %zu rows of the other scene "
                "not written",
                there.size());
            return;
        }
        // Pending changes are flushed after each scene switch, so the switch goes out before those
        // rows and they go out before the switch back.
        m_model.FlushPending();
        m_editor.WriteRowsToBox(there);
        m_editor.SelectScene(!pcSing);
        m_model.FlushPending();
    };
    // With an asOneStep callback, the whole write is a single undo step; without one, it runs
    // directly.
    if (m_asOneStep)
        m_asOneStep(write);
    else
        write();
}

bool CompareHandler::SameScene()
{
    // What this PC writes reaches the box's working block: both must be in the same scene, or a
    // Sing row would land in Disco.
    const bool pcSing = (m_model.GetParam(epi_MainWorkMode) & 0x7F) == 0;
    // This needs a box read; with no m_box it fails like a scene mismatch.
    if (m_box && m_box->singActive == pcSing)
        return true;
    Say(vlxui::Tr(kContext, "The box and this PC are in different scenes: connect again first"));
    return false;
}

void CompareHandler::SendTicked()
{
    // Send needs the last box read, an open link and the box on one side. It quietly returns
    // otherwise, matching the disabled button.
    if (!m_box || !m_facade.IsLinkOpen() || (!IsBox(Side::A) && !IsBox(Side::B)))
        return;
    const Side boxSide = IsBox(Side::A) ? Side::A : Side::B;
    const Side from = Other(boxSide);
    const std::vector<size_t> ticked = TickedRows();
    if (ticked.empty()) {
        Say(vlxui::Tr(kContext, "Nothing is ticked"));
        return;
    }
    if (!SameScene())
        return;
    std::vector<const DiffRow*> rows;
    for (size_t i : ticked)
        rows.push_back(&m_rows[i]);
    // The plan is made against the box as last read, the side the values go into. The read-back in
    // VerifySend then judges the result.
    WriteIntoPc(vlxcompare::PlanWrites(rows, from, *m_box));
    VerifySend(ticked, from);
}

// ticked is taken by value because the callback runs after SendTicked has returned.
void CompareHandler::VerifySend(std::vector<size_t> ticked, Side from)
{
    const bool started = m_jobs.Run(
        Dialog(),
        [](LinkFacade& link) {
            // Over Wi-Fi the sender's thread may still be writing the last rows: the box is read
            // once they have all gone out.
            link.Sender().Flush();
            return ReadBox(link);
        },
        [this, ticked, from](const BoxRead& read) {
            m_failed.clear();
            if (!read.result) {
                // If the box cannot be read back, every sent row counts as failed.
                m_failed.insert(ticked.begin(), ticked.end());
            } else {
                std::vector<const DiffRow*> rows;
                for (size_t i : ticked)
                    rows.push_back(&m_rows[i]);
                // FailedRows gives positions in rows, which map back through ticked. With ticked
                // {4, 9, 12} and FailedRows {1}, m_failed becomes {9}.
                for (size_t k : vlxcompare::FailedRows(rows, from, read.settings))
                    m_failed.insert(ticked[k]);
                m_box = read.settings;
                if (!m_failed.empty()) {
                    // The PC shows what the box holds, never what it refused.
                    const Settings& box = read.settings;
                    // ImportScenes is passed the box's Sing block, its Disco block and which scene
                    // is active.
                    m_model.ImportScenes(box.sing, &box.disco, box.singActive);
                }
            }
            // Only the sent items are recolored. m_rows is not rebuilt, so the rows still show the
            // difference as it was before the send.
            for (size_t i : ticked) {
                QTreeWidgetItem* item = m_items[i];
                const bool failed = m_failed.count(i) != 0;
                for (int c = 0; c < 3; ++c)
                    item->setBackground(c, failed ? QBrush(kFailedBackground) : QBrush());
                item->setToolTip(
                    0, failed ? vlxui::Tr(kContext, "The box does not hold this value") : QString());
            }
            if (!read.result)
                Say(vlxui::Tr(kContext, "The box could not be read back: no row is known to have arrived"));
            else if (m_failed.empty())
                Say(vlxui::Tr(kContext, "%1 rows sent; the box holds all of them").arg(ticked.size()));
            else
                Say(vlxui::Tr(kContext, "%1 rows sent; the box refused %2 (marked)")
                        .arg(ticked.size())
                        .arg(m_failed.size()));
            VLX_LOG(vlxlog::Info, "compare: %zu rows sent, %zu failed", ticked.size(), m_failed.size());
        });
    if (!started) {
        // If the read-back job did not start, every sent row counts as failed, the same as a
        // failed read.
        m_failed.insert(ticked.begin(), ticked.end());
        Say(vlxui::Tr(kContext, "The box could not be read back: no row is known to have arrived"));
    }
}

void CompareHandler::TakeTicked()
{
    const bool box = IsBox(Side::A) || IsBox(Side::B);
    // The source is the box side when there is one; otherwise it is A, and the target is the other
    // side.
    const Side from = box ? (IsBox(Side::A) ? Side::A : Side::B) : Side::A;
    const Side into = Other(from);
    if (!Writable(into) || (box && !m_box))
        return;
    // This scene check applies only when the box's values go into this PC. Writing into a file
    // skips it.
    if (box && SourceOf(into).kind == SourceKind::Pc && !SameScene())
        return;
    const std::vector<size_t> ticked = TickedRows();
    if (ticked.empty()) {
        Say(vlxui::Tr(kContext, "Nothing is ticked"));
        return;
    }
    std::vector<const DiffRow*> rows;
    for (size_t i : ticked)
        rows.push_back(&m_rows[i]);
    const Settings& destination = into == Side::A ? m_a : m_b;
    const vlxcompare::WritePlan plan = vlxcompare::PlanWrites(rows, from, destination);
    const Source& target = SourceOf(into);
    if (target.kind == SourceKind::Pc) {
        WriteIntoPc(plan);
    } else {
        Settings file = destination;
        // The plan is applied to a copy of the last compared destination, and the whole file is
        // rewritten from that copy.
        vlxcompare::ApplyWrites(plan, file);
        if (!WriteFileAtomically(target.file, WriteModeFileText(vlxcompare::PcModeFromSettings(file)))) {
            Say(vlxui::Tr(kContext, "Save failed"));
            return;
        }
    }
    if (box)
        ShowComparison(); // the box as read: no need to ask it again
    else
        Refresh();
    // This runs after the new comparison, so this status replaces the difference count.
    Say(vlxui::Tr(kContext, "%1 rows taken").arg(ticked.size()));
}

int RunCompareDialog(QWidget* owner, const CompareDialogDeps& deps)
{
    // The dialog owns the handler and runs it modally. exec returns only when the window closes.
    CCommonDlg<CompareHandler, Ui::XML_COMPARE> dialog(std::make_unique<CompareHandler>(deps), owner);
    return dialog.exec();
}
