#pragma once
// One step of the undo history: what one user gesture did to the model (a ChangeSet), undone and
// redone through the edit path (ParamEditor::Revert / Reapply), so that the box gets the values
// through the parameter sender and every widget watching the model shows them.
//
// The command is pushed after its edit happened: the first redo() (QUndoStack::push calls it) does
// nothing. Commands of the same gesture (a drag, a held key, a wheel burst: the same non-zero
// gesture id) merge into one; a step that ends where it began becomes obsolete and leaves the stack.

#include "model/ChangeSet.h"
#include "model/EditName.h"

#include <QUndoCommand>

class ParamEditor;

class EditCommand : public QUndoCommand
{
public:
    // The id every mergeable command shares; commands of no gesture do not merge.
    static constexpr int kMergeId = 0x5645; // "VE"

    // `gesture` 0: a step of its own.
    EditCommand(ParamEditor& editor, ChangeSet changes, EditName name, uint64_t gesture);

    void undo() override;
    void redo() override;
    int id() const override { return m_gesture != 0 ? kMergeId : -1; }
    bool mergeWith(const QUndoCommand* other) override;

    const ChangeSet& Changes() const { return m_changes; }
    const EditName& Name() const { return m_name; }
    uint64_t Gesture() const { return m_gesture; }

private:
    ParamEditor& m_editor;
    ChangeSet m_changes;
    EditName m_name;
    uint64_t m_gesture;
    bool m_applied = true; // the edit is in the model already when the command is pushed
};
