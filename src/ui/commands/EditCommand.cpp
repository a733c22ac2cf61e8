/*
 * Implements the undo step: undo reverts the change set through the editor, and redo reapplies it.
 * The first redo after a push is skipped. Merging folds a later command of the same non-zero
 * gesture into this one.
 */
#include "ui/commands/EditCommand.h"

#include "model/ParamEditor.h"

EditCommand::EditCommand(ParamEditor& editor, ChangeSet changes, EditName name, uint64_t gesture)
    : m_editor(editor)
    , m_changes(std::move(changes))
    , m_name(name)
    , m_gesture(gesture)
{ }

void EditCommand::undo()
{
    m_editor.Revert(m_changes);
    m_applied = false;
}

void EditCommand::redo()
{
    if (m_applied)
        return; // the push of an edit that has just happened
    m_editor.Reapply(m_changes);
    m_applied = true;
}

bool EditCommand::mergeWith(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const EditCommand*>(other);
    // A gesture of 0 never merges, even though id() already keeps such commands from being
    // offered.
    if (later == nullptr || later->m_gesture != m_gesture || m_gesture == 0)
        return false;
    m_changes.Merge(later->m_changes);
    // The first known name wins; a later command's name only fills in an unknown one.
    if (!m_name.Known())
        m_name = later->m_name;
    // After a merge that nets to no change, QUndoStack drops the obsolete command.
    setObsolete(m_changes.NetUnchanged());
    return true;
}
