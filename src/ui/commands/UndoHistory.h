#pragma once
// The undo history of the main window: a QUndoStack fed only by the edit path (it is an
// IEditListener of the window's ParamEditor), one step per user gesture, undone and redone through
// the same path so that the box gets the values (EditCommand).
//
// Gestures. Between BeginGesture(control) and EndGesture(control) every edit joins one step: a
// drag from press to release, a held arrow key, a wheel burst (the widgets' EventGestureBegin /
// EventGestureEnd; Track connects them). Outside a gesture each edit is a step of its own (a typed
// field, a radio, a combo, a check, "EQ Reset", a dialog's change). A gesture that ends where it
// began leaves no step. Undo or redo in the middle of a gesture closes its step: what the gesture
// does afterwards is a new one.
//
// The box is the truth: an import into the model (a read-all after connecting, a device-mode or
// PC-mode recall) clears the history, whichever thread imported: one on this thread (a USB
// read-all) inside the import, before the next edit can add a step; one on the wireless worker on
// the next turn of the event loop. The history hears of imports through a ParamWatch, so a history
// destroyed while the worker imports is never called afterwards. Closing the link keeps the
// history; undo and redo then change the PC's blocks only, as any edit does. At most kStepLimit
// steps are kept; the oldest go first.
//
// Example:
//     UndoHistory history(editor, model);
//     history.Track(slider, 2120);                      // the slider's drags become single steps
//     history.AttachButtons(undoButton, redoButton);    // enabled state, tooltips, clicks
//     history.InstallShortcuts(&window);                // Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y

#include "model/EditName.h"
#include "model/ParamEditor.h"

#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include <cstdint>
#include <memory>

class NySlider;
class ParamWatch;
class QAbstractButton;
class QWidget;
class SMoveThumb;

class UndoHistory : public QObject, public IEditListener
{
    Q_OBJECT
public:
    static constexpr int kStepLimit = 1000;

    UndoHistory(ParamEditor& editor, ParamModel& model, QObject* parent = nullptr);
    ~UndoHistory() override;

    // --- gestures ---------------------------------------------------------------------------------
    // `control` names the step (a widget id of the binding table; 0: named by what it changed).
    void BeginGesture(int control = 0);
    // Ends the gesture of `control` (0: whichever is open); a later gesture's begin wins over it.
    void EndGesture(int control = 0);
    bool InGesture() const { return m_gesture != 0; }
    // Brackets the widget's user gestures as single steps named after `control`.
    void Track(NySlider* slider, int control);
    void Track(SMoveThumb* thumb, int control = 0);

    // --- the history ------------------------------------------------------------------------------
    void Undo();
    void Redo();
    void Clear();
    bool CanUndo() const { return m_stack.canUndo(); }
    bool CanRedo() const { return m_stack.canRedo(); }
    int Count() const { return m_stack.count(); }
    // "Undo Music HPF Frequency" / "Redo …"; "Undo" / "Redo" alone for a step without a name.
    QString UndoTip() const;
    QString RedoTip() const;
    // The heap bytes the kept steps hold (their change sets and commands).
    size_t HeapBytes() const;
    const QUndoStack& Stack() const { return m_stack; }

    // --- the window -------------------------------------------------------------------------------
    // The buttons undo and redo when clicked, are enabled while there is something to undo or redo,
    // and name the step in their tooltip and accessible description.
    void AttachButtons(QAbstractButton* undo, QAbstractButton* redo);
    // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo anywhere in `window`.
    void InstallShortcuts(QWidget* window);
    void Retranslate();

    // IEditListener
    void OnEdit(const ChangeSet& changes) override;

signals:
    // The history changed: a step was added, merged, undone, redone or the history cleared.
    void changed();

private:
    QString Tip(const char* verb, const char* verbWithName, int index) const;
    void RefreshButtons();
    void OnModelImported();

    ParamEditor& m_editor;
    QUndoStack m_stack;
    std::unique_ptr<ParamWatch> m_imports; // the model's imports, on this object's thread
    uint64_t m_nextGesture = 0;
    uint64_t m_gesture = 0; // the open gesture, 0 for none
    int m_gestureControl = 0;
    // The window's buttons; the history outlives the window.
    QPointer<QAbstractButton> m_undoButton;
    QPointer<QAbstractButton> m_redoButton;
};
