#pragma once
// "Import EQ from text file" (layout DlgEqTextImport.ui, form class and translation context
// "EqTextImport", window "EqTextImportWindow"): the report of an EqualizerAPO text (REW, AutoEq)
// mapped onto a chosen EQ channel, before anything is written. Per line of the file: the band or
// filter it goes to, the value the box will hold and its error, or why it was dropped; above it the
// file's own curve with the curve the box will hold over it; and a summary (bands used, bands set
// to BYPASS, a preamp that has no place on the box, filters left as they are).
//
// "Apply" writes the rows through the edit path as one edit (one undo step) and ends the dialog
// with 1; "Cancel" and the caption's close button write nothing (2). Choosing another channel maps
// the file again.
//
//   RunEqTextImportDialog(&window, EqTextImportDialogDeps {model, editor, bytes, name, channel});
//
// The handler is declared here for the tests that drive the dialog's controls.

#include "eqtext/EqTextMapping.h"
#include "ui/shell/CommonDlg.h"

#include <QByteArray>
#include <QString>

class ParamEditor;
class ParamModel;

namespace Ui {
class EqTextImport;
}

// What the dialog works with: the model and the editor outlive it; the file's bytes are a copy.
struct EqTextImportDialogDeps
{
    const ParamModel& model; // the block the file is mapped against
    ParamEditor& editor; // "Apply" writes through it
    QByteArray fileBytes;
    QString fileName; // shown as it is (plain text)
    eqtext::Channel channel = eqtext::Channel::MusicL; // the channel chosen first
};

class EqTextImportHandler final : public CLayoutEventHandler<Ui::EqTextImport>
{
public:
    explicit EqTextImportHandler(const EqTextImportDialogDeps& deps);
    Q_DISABLE_COPY_MOVE(EqTextImportHandler)

    void OnInitDialog(CommonDlgBase* dialog) override;
    bool OnEvent(const DlgEvent& event) override;
    void OnRetranslate() override;

    // The mapping shown, for the channel chosen now.
    const eqtext::ImportResult& Result() const { return m_result; }
    eqtext::Channel Channel() const { return m_channel; }
    void SelectChannel(eqtext::Channel channel);
    // Whether "Apply" has written the rows.
    bool Applied() const { return m_applied; }

private:
    void Remap();
    void Show();
    void ShowSummary();
    void ShowLines();
    void ShowCurves();
    void FillChannels();

    const ParamModel& m_model;
    ParamEditor& m_editor;
    QByteArray m_bytes;
    QString m_fileName;
    eqtext::Channel m_channel;
    eqtext::ParseResult m_parsed;
    eqtext::ImportResult m_result;
    bool m_applied = false;
};

// Runs the dialog modally over `owner`: 1 when applied, 2 when cancelled or closed.
int RunEqTextImportDialog(QWidget* owner, const EqTextImportDialogDeps& deps);

// The English source texts of the report (context "EqTextImport"), exposed for the tests.
namespace eqtextui {
// Where a line goes: "Band 3", "HPF", "LPF", or an empty text.
QString TargetText(const eqtext::LineResult& line);
// What the box will hold: "1000 Hz  +3.0 dB  Q 1.40  Peak", "80.3 Hz  24 dB/oct  Q 0.71".
QString ValueText(const eqtext::LineResult& line);
// The error against the file: "−3.0 Hz  −0.04 dB  Q +0.03".
QString ErrorText(const eqtext::LineResult& line);
// Why a line is not written, or what became of it.
QString NoteText(const eqtext::LineResult& line);
} // namespace eqtextui
