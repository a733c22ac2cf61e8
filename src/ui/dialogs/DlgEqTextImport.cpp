/*
 * Builds the report for importing an EqualizerAPO text file onto one EQ channel. The handler
 * parses the copied bytes once, at construction. Each channel choice maps that parse against the
 * model's current block in Remap, and Show redraws the summary, the per-line table and the two
 * response curves from that mapping. Apply is enabled only when the mapping yields rows. The
 * eqtextui functions turn one line's mapping into the table's texts. OnEvent writes the rows
 * through the editor at most once before the default handling ends the dialog.
 */
#include "ui/dialogs/DlgEqTextImport.h"

#include "eqtext/EqTextResponse.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "ui/dialogs/EqTextCurveView.h"
#include "ui/shell/Tr.h"
#include "ui_DlgEqTextImport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <memory>

namespace {

constexpr const char* kContext = "EqTextImport";

QString T(const char* source)
{
    // Every text in this file is translated in the "EqTextImport" context, except the filter type
    // names.
    return vlxui::Tr(kContext, source);
}

QString Hz(double hz)
{
    // One decimal below 1000 Hz, none from 1000 Hz up: 80.34 gives "80.3 Hz" and 1000.4 gives
    // "1000 Hz".
    return T("%1 Hz").arg(hz, 0, 'f', hz < 1000.0 ? 1 : 0);
}

QString Signed(double value, int decimals)
{
    // Zero and positive values get a leading "+"; negatives keep the minus that QString::number
    // writes. Signed(3.0, 1) gives "+3.0".
    return (value >= 0.0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', decimals);
}

QString ModeText(int mode)
{
    // Modes 1 to 3 are named; any other value, 0 included, shows as BYPASS.
    switch (mode) {
    case 1:
        return T("Peak");
    case 2:
        return T("Low shelf");
    case 3:
        return T("High shelf");
    default:
        return T("BYPASS");
    }
}

QString FilterTypeText(int type)
{
    // Indexes 0 to 4 take the main window's translated names; any other index, negatives included,
    // shows "Butterworth 12dB" in this dialog's context.
    static constexpr std::array<const char*, 5> kTypes
        = {"Bessel 24dB", "Butterworth 24dB", "Link Riley 24dB", "User 12dB", "User 24dB"};
    if (type < 0 || type >= static_cast<int>(kTypes.size()))
        return T("Butterworth 12dB");
    return vlxui::Tr(vlxui::kMainWindowContext, kTypes[static_cast<size_t>(type)]);
}

QString IssueText(const eqtext::ParsedLine& line)
{
    // detail carries the offending token or field for the messages that take %1.
    const QString detail = QString::fromStdString(line.detail);
    switch (line.issue) {
    case eqtext::LineIssue::MissingState:
        return T("ON or OFF missing");
    case eqtext::LineIssue::UnknownType:
        return T("unknown type %1").arg(detail);
    case eqtext::LineIssue::MissingNumber:
        return T("%1 without a number").arg(detail);
    case eqtext::LineIssue::NotANumber:
        return T("not a number: %1").arg(detail);
    case eqtext::LineIssue::NotFinite:
        return T("not a finite number: %1").arg(detail);
    case eqtext::LineIssue::UnknownField:
        return T("unknown field %1").arg(detail);
    case eqtext::LineIssue::MissingFrequency:
        return T("no Fc");
    case eqtext::LineIssue::MissingGain:
        return T("no Gain");
    case eqtext::LineIssue::MissingQ:
        return T("no Q or BW Oct");
    case eqtext::LineIssue::FrequencyNotPositive:
        return T("frequency not above 0");
    case eqtext::LineIssue::GainAbsurd:
        return T("gain beyond \u00b1100 dB");
    case eqtext::LineIssue::QAbsurd:
        return T("Q, bandwidth or slope out of range: %1").arg(detail);
    case eqtext::LineIssue::DuplicateField:
        return T("%1 given twice").arg(detail);
    case eqtext::LineIssue::None:
        break;
    }
    // LineIssue::None, or any value not listed, gives an empty text.
    return QString();
}

bool IsPlaced(const eqtext::LineResult& line)
{
    // Placed outcomes are those that land on a band or a filter; only they have a target, a box
    // value and an error.
    return line.outcome == eqtext::LineOutcome::Band || line.outcome == eqtext::LineOutcome::BypassedBand
        || line.outcome == eqtext::LineOutcome::Filter || line.outcome == eqtext::LineOutcome::Merged;
}

} // namespace

namespace eqtextui {

QString TargetText(const eqtext::LineResult& line)
{
    if (!IsPlaced(line))
        return QString();
    switch (line.target) {
    case eqtext::Target::Band:
        // Bands are 0-based in the mapping and shown 1-based.
        return T("Band %1").arg(line.band + 1);
    case eqtext::Target::HighPass:
        return T("HPF");
    case eqtext::Target::LowPass:
        return T("LPF");
    case eqtext::Target::None:
        break;
    }
    return QString();
}

QString ValueText(const eqtext::LineResult& line)
{
    if (!IsPlaced(line))
        return QString();
    // Bands show gain and mode; HPF and LPF show slope and filter type in their place.
    if (line.target == eqtext::Target::Band) {
        return QStringLiteral("%1  %2  %3  %4")
            .arg(Hz(line.boxFrequency), T("%1 dB").arg(Signed(line.boxGain, 1)),
                T("Q %1").arg(line.boxQ, 0, 'f', 2), ModeText(line.mode));
    }
    return QStringLiteral("%1  %2  %3  %4")
        .arg(Hz(line.boxFrequency), T("%1 dB/oct").arg(line.boxSlope, 0, 'f', 0),
            T("Q %1").arg(line.boxQ, 0, 'f', 2), FilterTypeText(line.filterType));
}

QString ErrorText(const eqtext::LineResult& line)
{
    // A Merged line shares the filter of the line above it, so it has no error of its own.
    if (!IsPlaced(line) || line.outcome == eqtext::LineOutcome::Merged)
        return QString();
    QStringList parts {T("%1 Hz").arg(Signed(line.FrequencyError(), 1))};
    if (line.target == eqtext::Target::Band) {
        parts << T("%1 dB").arg(Signed(line.GainError(), 2));
    } else if (line.fileSlope != line.boxSlope) {
        parts << T("slope %1 \u2192 %2 dB/oct").arg(line.fileSlope, 0, 'f', 0).arg(line.boxSlope, 0, 'f', 0);
    }
    parts << T("Q %1").arg(Signed(line.QError(), 2));
    return parts.join(QStringLiteral("  "));
}

QString NoteText(const eqtext::LineResult& line)
{
    switch (line.outcome) {
    case eqtext::LineOutcome::Band:
        return QString();
    case eqtext::LineOutcome::BypassedBand:
        return T("OFF: kept as a bypassed band");
    case eqtext::LineOutcome::Filter:
        return QString();
    case eqtext::LineOutcome::Merged:
        return T("Second section of the 24 dB/oct filter above");
    case eqtext::LineOutcome::Preamp:
        return T("Preamp: the box has no place for it");
    case eqtext::LineOutcome::Malformed:
        return T("Not read: %1").arg(IssueText(line.line));
    case eqtext::LineOutcome::Ignored:
        // Ignored lines are told apart by their parsed kind, then by any detail the parser kept.
        if (line.line.kind == eqtext::LineKind::Comment)
            return T("Comment");
        if (line.line.kind == eqtext::LineKind::EmptySlot)
            return T("Empty slot");
        if (!line.line.detail.empty())
            return T("Ignored (%1)").arg(QString::fromStdString(line.line.detail));
        return T("Ignored");
    case eqtext::LineOutcome::Dropped:
        switch (line.reason) {
        case eqtext::DropReason::NoBandLeft:
            return T("Dropped: more filters than the channel has bands");
        case eqtext::DropReason::TypeNotHeld:
            return T("Dropped: the box has no band of this type");
        case eqtext::DropReason::FrequencyOutOfRange:
            return T("Dropped: frequency outside the box's range");
        case eqtext::DropReason::NoFilterLeft:
            return T("Dropped: the channel has one filter of this kind");
        case eqtext::DropReason::FilterOff:
            return T("Dropped: OFF filter");
        case eqtext::DropReason::None:
            break;
        }
        // DropReason::None falls through to the empty text.
        break;
    }
    return QString();
}

} // namespace eqtextui

EqTextImportHandler::EqTextImportHandler(const EqTextImportDialogDeps& deps)
    : m_model(deps.model)
    , m_editor(deps.editor)
    , m_bytes(deps.fileBytes)
    , m_fileName(deps.fileName)
    , m_channel(deps.channel)
{
    // Parsing happens once; a channel change maps the same parse again without reading the bytes
    // again.
    m_parsed
        = eqtext::ParseEqText(std::string_view(m_bytes.constData(), static_cast<size_t>(m_bytes.size())));
}

void EqTextImportHandler::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    QTableWidget* table = Ui().tbl_lines;
    // Six columns, matching the six cells ShowLines fills per line.
    table->setColumnCount(6);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    // Rows are as tall as one line of the table's font plus 6 pixels, since word wrap is off.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // Every column as wide as what it says, the file's own text in what is left (its tooltip has
    // all of it).
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Only column 1, the file's text, stretches; every other column stays as wide as its contents.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Ui().txt_file->setText(m_fileName);
    FillChannels();
    QObject::connect(Ui().cmb_channel, &QComboBox::activated, dialog, [this](int index) {
        // Indexes outside the channel range, such as -1, are ignored.
        if (index >= 0 && index < eqtext::kChannelCount)
            SelectChannel(static_cast<eqtext::Channel>(index));
    });
    Remap();
}

bool EqTextImportHandler::OnEvent(const DlgEvent& event)
{
    // "Apply" writes, then the host ends the dialog with its id (1).
    if (event.name == QLatin1String("btnOK") && !m_applied && !m_result.rows.empty()) {
        m_editor.WriteRows(m_result.rows);
        m_applied = true;
    }
    return CLayoutEventHandler::OnEvent(event);
}

void EqTextImportHandler::OnRetranslate()
{
    // The channel index is read before FillChannels clears the combo, then reselected; Show
    // redraws the texts without mapping again.
    const int current = static_cast<int>(m_channel);
    FillChannels();
    Ui().cmb_channel->setCurrentIndex(current);
    Show();
}

void EqTextImportHandler::FillChannels()
{
    QComboBox* combo = Ui().cmb_channel;
    combo->clear();
    for (const eqtext::ChannelInfo& info : eqtext::AllChannels())
        combo->addItem(T(info.caption));
    combo->setCurrentIndex(static_cast<int>(m_channel));
}

void EqTextImportHandler::SelectChannel(eqtext::Channel channel)
{
    m_channel = channel;
    Ui().cmb_channel->setCurrentIndex(static_cast<int>(channel));
    Remap();
}

void EqTextImportHandler::Remap()
{
    // The mapping depends on the model's current block as well as the channel, so it is redone on
    // each channel change.
    m_result = eqtext::MapToChannel(m_parsed, m_channel, m_model.Current());
    Show();
}

void EqTextImportHandler::Show()
{
    ShowSummary();
    ShowLines();
    ShowCurves();
    // Apply stays disabled when the mapping yields no rows, for example when the channel already
    // holds these values.
    Ui().btnOK->setEnabled(!m_result.rows.empty());
}

void EqTextImportHandler::ShowSummary()
{
    QStringList lines;
    // A file over the size limit yields only this one sentence.
    if (m_result.status == eqtext::DecodeStatus::TooLarge) {
        Ui().txt_summary->setText(T("The file is larger than 64 KiB: nothing was read."));
        return;
    }
    lines << T("%1 of %2 bands used.").arg(m_result.bandsUsed).arg(m_result.bandCount);
    if (!m_result.bypassedBands.empty()) {
        QStringList bands;
        for (const int band : m_result.bypassedBands)
            bands << QString::number(band + 1);
        lines << T("Bands set to BYPASS: %1.").arg(bands.join(QStringLiteral(", ")));
    }
    if (m_result.hasPreamp)
        lines << T("Preamp %1 dB is not applied: the box has no preamp.").arg(Signed(m_result.preamp, 1));
    if (m_result.highPassKept)
        lines << T("HPF not in the file: left as it is.");
    if (m_result.lowPassKept)
        lines << T("LPF not in the file: left as it is.");
    // Both counts run over every line of the mapping; the sentence appears only when one of them
    // is above zero.
    int dropped = 0;
    int unread = 0;
    for (const eqtext::LineResult& line : m_result.lines) {
        dropped += line.outcome == eqtext::LineOutcome::Dropped ? 1 : 0;
        unread += line.outcome == eqtext::LineOutcome::Malformed ? 1 : 0;
    }
    if (dropped > 0 || unread > 0)
        lines << T("Dropped filters: %1. Lines not read: %2.").arg(dropped).arg(unread);
    if (m_result.eqBypassed)
        lines << T("EQ PASS is on for this channel: the bands sound once it is off.");
    if (m_parsed.replacedBytes)
        lines << T("Some bytes are not valid text and are shown as \ufffd.");
    if (m_result.rows.empty())
        lines << T("Nothing to change: the channel already holds these values.");
    // The sentences are joined with spaces into one paragraph.
    Ui().txt_summary->setText(lines.join(QLatin1Char(' ')));
}

void EqTextImportHandler::ShowLines()
{
    QTableWidget* table = Ui().tbl_lines;
    table->setHorizontalHeaderLabels(
        {T("Line"), T("Text"), T("Goes to"), T("Box value"), T("Error"), T("Note")});
    table->setRowCount(static_cast<int>(m_result.lines.size()));
    int row = 0;
    for (const eqtext::LineResult& line : m_result.lines) {
        const std::array<QString, 6> cells = {QString::number(line.line.number),
            QString::fromStdString(line.line.text).simplified(), eqtextui::TargetText(line),
            eqtextui::ValueText(line), eqtextui::ErrorText(line), eqtextui::NoteText(line)};
        // Dark blue for placed lines, red for dropped or unread ones, grey for ignored lines and
        // the preamp.
        QColor colour(0x1d, 0x33, 0x57);
        if (line.outcome == eqtext::LineOutcome::Dropped || line.outcome == eqtext::LineOutcome::Malformed)
            colour = QColor(0xb0, 0x2a, 0x2a);
        else if (line.outcome == eqtext::LineOutcome::Ignored || line.outcome == eqtext::LineOutcome::Preamp)
            colour = QColor(0x6b, 0x75, 0x85);
        for (int column = 0; column < 6; ++column) {
            auto* item = new QTableWidgetItem(cells[static_cast<size_t>(column)]);
            item->setForeground(colour);
            item->setToolTip(
                column == 1 ? QString::fromStdString(line.line.text) : cells[static_cast<size_t>(column)]);
            table->setItem(row, column, item);
        }
        ++row;
    }
}

void EqTextImportHandler::ShowCurves()
{
    EqFrequencyTable& table = EqFrequencyTable::Shared();
    // The shared frequency table is rebuilt from kMinStart before both responses are computed on
    // it.
    table.Build(EqFrequencyTable::kMinStart);
    std::array<double, kEqPoints> file {};
    std::array<double, kEqPoints> box {};
    eqtext::FileResponse(m_result.fileFilters, table, file);
    // The box curve is the channel's current values with the rows applied, so it shows what Apply
    // would produce without writing anything.
    eqtext::ChannelResponse(m_channel, eqtext::WithRows(m_model.Current(), m_result.rows), table, box);
    Ui().graph->SetCurves(table, file, box);
    Ui().graph->SetLegend(T("File (exact values)"), T("Box (after rounding)"));
}

int RunEqTextImportDialog(QWidget* owner, const EqTextImportDialogDeps& deps)
{
    // The dialog owns the handler; the result of exec is 1 after Apply and 2 after Cancel or
    // close.
    CCommonDlg<EqTextImportHandler, Ui::EqTextImport> dialog(
        std::make_unique<EqTextImportHandler>(deps), owner);
    return dialog.exec();
}
