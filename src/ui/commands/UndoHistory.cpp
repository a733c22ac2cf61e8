/*
 * Runs the undo history on a QUndoStack. As the editor's listener, every edit reaches OnEdit,
 * which pushes an EditCommand. The command is named after the open gesture's control or after what
 * it changed, and carries the gesture id so that one drag merges into one step. Begin/EndGesture
 * set that id; Track wires them to widget signals. A ParamWatch on the model clears the stack on
 * imports. Index and can-undo/redo changes refresh the attached buttons' enabled state and
 * tooltips, and emit changed.
 */
#include "ui/commands/UndoHistory.h"

#include "ui/commands/EditCommand.h"
#include "ui/commands/EditNameText.h"
#include "ui/shell/ParamWatch.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SMoveThumb.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

using vlxui::kMainWindowContext;
using vlxui::Tr;

UndoHistory::UndoHistory(ParamEditor& editor, ParamModel& model, QObject* parent)
    : QObject(parent)
    , m_editor(editor)
    , m_imports(std::make_unique<ParamWatch>(model, std::vector<int> {}, nullptr, ParamWatch::Extra::None,
          ParamWatch::Delivery::AtOnceOnOwnThread))
{
    // Past the limit QUndoStack deletes the oldest commands first.
    m_stack.setUndoLimit(kStepLimit);
    m_editor.AddListener(this);
    // An import on this thread (a USB read-all) clears the history before the next edit can add a
    // step; one on the wireless worker clears it on the next turn of the event loop.
    connect(m_imports.get(), &ParamWatch::changed, this, [this] {
        // The watch reports every model change; only imports clear the history.
        if (m_imports->Delivered().imported)
            OnModelImported();
    });
    connect(&m_stack, &QUndoStack::indexChanged, this, [this] {
        RefreshButtons();
        emit changed();
    });
    connect(&m_stack, &QUndoStack::canUndoChanged, this, &UndoHistory::RefreshButtons);
    connect(&m_stack, &QUndoStack::canRedoChanged, this, &UndoHistory::RefreshButtons);
}

UndoHistory::~UndoHistory()
{
    // The watch goes first: nothing the model tells, from any thread, reaches the history any more.
    m_imports.reset();
    // The stack clears itself as it goes, after the members declared below it: it tells nobody.
    m_stack.disconnect(this);
    // After this the editor no longer calls OnEdit on this object.
    m_editor.RemoveListener(this);
}

// --- gestures -------------------------------------------------------------------------------------------

void UndoHistory::BeginGesture(int control)
{
    // Each gesture gets a fresh id, so two drags of the same slider never merge with each other.
    m_gesture = ++m_nextGesture;
    m_gestureControl = control;
}

void UndoHistory::EndGesture(int control)
{
    // BeginGesture(5), BeginGesture(7), then EndGesture(5) leaves gesture 7 open; EndGesture(7) or
    // EndGesture(0) closes it.
    if (control == 0 || control == m_gestureControl) {
        m_gesture = 0;
        m_gestureControl = 0;
    }
}

void UndoHistory::Track(NySlider* slider, int control)
{
    connect(slider, &NySlider::EventGestureBegin, this, [this, control] { BeginGesture(control); });
    connect(slider, &NySlider::EventGestureEnd, this, [this, control] { EndGesture(control); });
}

void UndoHistory::Track(SMoveThumb* thumb, int control)
{
    connect(thumb, &SMoveThumb::EventGestureBegin, this, [this, control] { BeginGesture(control); });
    connect(thumb, &SMoveThumb::EventGestureEnd, this, [this, control] { EndGesture(control); });
}

// --- the history ----------------------------------------------------------------------------------------

void UndoHistory::OnEdit(const ChangeSet& changes)
{
    // An open gesture's control names the step; a name that comes back unknown falls back to one
    // derived from the changes.
    const EditName name = m_gestureControl != 0 ? NameOfControl(m_gestureControl) : NameOfEdit(changes);
    // Outside a gesture m_gesture is 0, so the command gets id -1 and stands alone.
    m_stack.push(new EditCommand(m_editor, changes, name.Known() ? name : NameOfEdit(changes), m_gesture));
}

void UndoHistory::Undo()
{
    // A fresh id keeps the gesture's further edits from merging into a step that was just undone
    // or redone.
    if (m_gesture != 0)
        m_gesture = ++m_nextGesture; // the rest of an open gesture is a step of its own
    m_stack.undo();
}

void UndoHistory::Redo()
{
    if (m_gesture != 0)
        m_gesture = ++m_nextGesture;
    m_stack.redo();
}

void UndoHistory::Clear()
{
    // Also triggered by an import through OnModelImported.
    m_stack.clear();
}

void UndoHistory::OnModelImported()
{
    Clear();
}

QString UndoHistory::Tip(const char* verb, const char* verbWithName, int index) const
{
    // A missing command, or one that is not an EditCommand, leaves the name empty and gives the
    // bare verb.
    const auto* command = dynamic_cast<const EditCommand*>(m_stack.command(index));
    const QString name = command != nullptr ? EditNameText(command->Name()) : QString();
    return name.isEmpty() ? Tr(kMainWindowContext, verb) : Tr(kMainWindowContext, verbWithName).arg(name);
}

QString UndoHistory::UndoTip() const
{
    // The step to undo sits just below the stack's index, and the step to redo sits at it: with 3
    // steps and index 3, Undo names step 2 and Redo finds none.
    return Tip("Undo", "Undo %1", m_stack.index() - 1);
}

QString UndoHistory::RedoTip() const
{
    return Tip("Redo", "Redo %1", m_stack.index());
}

size_t UndoHistory::HeapBytes() const
{
    size_t bytes = 0;
    for (int i = 0; i < m_stack.count(); ++i) {
        // Counts only EditCommands: each one's object size plus its change set's heap.
        if (const auto* command = dynamic_cast<const EditCommand*>(m_stack.command(i)))
            bytes += sizeof(EditCommand) + command->Changes().HeapBytes();
    }
    return bytes;
}

// --- the window -----------------------------------------------------------------------------------------

void UndoHistory::AttachButtons(QAbstractButton* undo, QAbstractButton* redo)
{
    m_undoButton = undo;
    m_redoButton = redo;
    connect(undo, &QAbstractButton::clicked, this, &UndoHistory::Undo);
    connect(redo, &QAbstractButton::clicked, this, &UndoHistory::Redo);
    // Sets the buttons' state at once rather than waiting for the next stack change.
    RefreshButtons();
}

void UndoHistory::InstallShortcuts(QWidget* window)
{
    const std::pair<QKeySequence, const char*> keys[]
        = {{QKeySequence(Qt::CTRL | Qt::Key_Z), "shortcut_undo"},
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "shortcut_redo"},
            {QKeySequence(Qt::CTRL | Qt::Key_Y), "shortcut_redo_y"}};
    for (const auto& [key, name] : keys) {
        auto* shortcut = new QShortcut(key, window);
        shortcut->setObjectName(name);
        // Only the first key, Ctrl+Z, undoes; both other keys redo.
        const bool undo = key == keys[0].first;
        connect(shortcut, &QShortcut::activated, this, undo ? &UndoHistory::Undo : &UndoHistory::Redo);
    }
}

void UndoHistory::Retranslate()
{
    RefreshButtons(); // the steps keep their names as source texts
}

void UndoHistory::RefreshButtons()
{
    const std::pair<QAbstractButton*, bool> buttons[] = {{m_undoButton, true}, {m_redoButton, false}};
    // A QPointer turns null when its button is destroyed, so a closed window's buttons are
    // skipped.
    for (const auto& [button, undo] : buttons) {
        if (button == nullptr)
            continue;
        button->setEnabled(undo ? CanUndo() : CanRedo());
        const QString tip = undo ? UndoTip() : RedoTip();
        button->setToolTip(tip);
        button->setAccessibleDescription(tip);
    }
}
