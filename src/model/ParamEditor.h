#pragma once
// The one path of every user edit: the channel pages, the EQ editor and the dialogs call it; it
// finds the written channel(s) from the binding table and the page's selection, applies the bit
// rules, writes through the model's writers (SetParam, SetParamDeferred, SwitchScene,
// ResetEqGroup, StoreImageRows, SetEffectSelection) and reports what it changed as a ChangeSet to
// its listeners (the undo stack). Values from the box (read-all, recall) never pass through here:
// they enter through the model's imports.
//
// Stereo rule, once for every control: the page shows its second channel for selection 1 and its
// first otherwise; a value goes to the first channel for selection 0, the second for 1, and the
// first then the second, with the same value, for 2. Delays and mutes of a channel, mixes and the
// other single parameters ignore the selection. A channel filter's frequency is an index at the
// filter's multiplier: every written channel takes the displayed channel's multiplier with it
// (first, and in a frame to the box ahead of the index), so both channels run what the page shows. The effect
// page's selection (Echo or Reverb, no "both") is the model's EffectSelection; center and SUB have one
// channel.
//
// Nothing is written, and the ChangeSet is empty, when no value would change; listeners hear only
// non-empty change sets. Every call runs on the UI thread.
//
// The music source gain: the slider writes the gain row of the stored source (0 … 3). A source
// above 3 (only the box can store one) shows the gain of source 0, and the slider refuses edits
// until a source radio stores a real source: it never reaches past the four gain rows.
//
// Example:
//     ParamEditor editor(model);
//     editor.AddListener(&undoStack);              // hears every applied edit
//     editor.SetControl(2120, 60);                 // music HPF to 61.3 Hz on the selected channel(s)
//     ChangeSet cs = editor.WriteBand(3, 2, {{BandField::Gain, 300}});   // main band 2 to +6 dB
//     editor.Revert(cs);                           // the blocks as they were; the box gets them too
//     editor.Reapply(cs);                          // and again

#include "model/ChangeSet.h"
#include "model/PageBindings.h"
#include "model/ParamModel.h"

#include <initializer_list>
#include <span>
#include <vector>

class IEditListener
{
public:
    virtual ~IEditListener() = default;
    // After an edit that changed something. Not called by Revert and Reapply.
    virtual void OnEdit(const ChangeSet& changes) = 0;
};

// One control of a gesture: a widget id of the binding table and its new position.
struct ControlWrite
{
    int widgetId;
    int position;
};

// The band parameters of the EQ editor. Q writes the Q row of a peaking band (mode 1) and the Q2
// row of the other types, by each written channel's own mode, within that row's range.
enum class BandField : uint8_t { Type, Frequency, Gain, Q };
struct BandWrite
{
    BandField field;
    int value;
};

class ParamEditor
{
public:
    explicit ParamEditor(ParamModel& model);
    ParamEditor(const ParamEditor&) = delete;
    ParamEditor& operator=(const ParamEditor&) = delete;

    // A listener must stay alive while registered.
    void AddListener(IEditListener* listener);
    void RemoveListener(IEditListener* listener);

    // The page's selection: 0 first channel, 1 second, 2 both (0 for center and SUB).
    int Selection(int page) const;

    // --- controls of the binding table ----------------------------------------------------------
    // A slider or combo moved to `position` (kept within the control's range), a check or switch
    // set (position 1 = checked / on), a radio that became checked (position 1; 0 does nothing).
    // Unknown ids and disabled controls (ControlEnabled) change nothing.
    ChangeSet SetControl(int widgetId, int position);
    // Several controls of one gesture, in order, as one ChangeSet (an HPF thumb: the multiplier,
    // then the frequency, whose x100 rule then sees the new multiplier).
    ChangeSet SetControls(std::initializer_list<ControlWrite> writes);

    // The music source 0 … 3 (radios 19010 … 19013).
    ChangeSet SelectSource(int source);
    // The page's channel selection (radios 1P700 … 1P702): 0 … 2, the effect page 0 … 1.
    ChangeSet SelectChannel(int page, int selection);
    // Auto or Manual: bit 7 of the four work-mode rows (keeping the scene bits of MainWorkMode),
    // and the same four bytes straight into the images: Sing 128 / 0, Disco 129 / 1.
    ChangeSet SetAutoMode(bool autoMode);
    // Sing or Disco, in Manual only: the scene switch and the four work-mode rows written with
    // force. Selecting the scene that is already active changes nothing.
    ChangeSet SelectScene(bool disco);

    // --- EQ ---------------------------------------------------------------------------------------
    // Band writes of the EQ editor for the written channel(s): first each written channel's EQ
    // select row (bits 0 … 6 = the band, bit 7 kept), queued without waking the sender, then each
    // field in order for each written channel. Values are kept within their ranges (type 0 … 3,
    // frequency 0 … 361, gain 0 … 360, Q 0 … 100 or Q2 0 … 28). A band at or beyond the page's
    // band count changes nothing.
    ChangeSet WriteBand(int page, int band, std::initializer_list<BandWrite> writes);
    // "EQ Reset": the factory bands of the page's displayed channel(s) (ResetEqGroup; the box is
    // asked to reset as well, even when no band differed — then the ChangeSet is empty).
    ChangeSet ResetEq(int page);

    // --- dialogs ----------------------------------------------------------------------------------
    // Plain rows, in order, each written like a slider (the volume limit dialog). Indices outside
    // the catalogue are skipped.
    ChangeSet WriteRows(std::initializer_list<RowValue> rows);
    ChangeSet WriteRows(std::span<const RowValue> rows);
    // Rows the box must end up holding whether or not the PC holds them already (the compare
    // window's send): each written with force and queued without waking the sender, then the
    // sender writes them all at once, in frames of 11 records. Indices outside the catalogue are
    // skipped. With no link open the rows are only stored.
    ChangeSet WriteRowsToBox(std::span<const RowValue> rows);

    // --- undo and redo ----------------------------------------------------------------------------
    // Undo an edit (last step first) or do it again, through the same model writers, so that the
    // box gets the values through the sender. Meant for the state right after the edit (Revert) or
    // right after its Revert (Reapply), as an undo stack keeps them; the blocks then come back byte
    // for byte. Revert undoes the steps of structure last first and puts the rows written between
    // them back in the order they were written (L before R, as the edit sent them). A reverted scene switch
    // switches back, puts both scene images back and sends the restored work mode with force; a reapplied EQ
    // reset resets again.
    void Revert(const ChangeSet& changes);
    void Reapply(const ChangeSet& changes);

private:
    enum class WriteMode { Normal, Deferred, Force, ForceDeferred };

    void Write(ChangeSet& out, int row, int value, WriteMode mode = WriteMode::Normal);
    void StoreImage(ChangeSet& out, BlockId image, std::span<const RowValue> values);
    void ApplyControl(ChangeSet& out, const Binding& binding, int position);
    void ApplyFilterFrequency(ChangeSet& out, const Binding& binding, int position);
    void ApplyBits(ChangeSet& out, const Binding& binding, uint16_t keepMask, uint16_t value);
    void SelectSourceInto(ChangeSet& out, int source);
    void SelectChannelInto(ChangeSet& out, int page, int selection);
    void SetAutoModeInto(ChangeSet& out, bool autoMode);
    void SelectSceneInto(ChangeSet& out, bool disco);
    void RevertSceneSwitch(const SceneSwitchStep& step);
    void RestoreRows(std::span<const ChangeStep> run);
    std::vector<int> WrittenRows(const Binding& binding) const;
    ChangeSet Finish(ChangeSet changes);

    ParamModel& m_model;
    std::vector<IEditListener*> m_listeners;
};
