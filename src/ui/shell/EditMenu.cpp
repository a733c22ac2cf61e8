/*
 * Replaces Qt's built-in context menu for text fields with one whose entries are translated
 * through Tr in the "editmenu" context. An event filter installed on the application catches
 * ContextMenu events on line edits and spin boxes and finds the line edit concerned. If the
 * watched widget keeps the default menu policy, the filter builds the menu with CreateEditMenu and
 * pops it up at the event's position. Each entry is connected to the matching QLineEdit slot and
 * enabled from the field's state when the menu is built.
 */
#include "ui/shell/EditMenu.h"

#include "ui/shell/Tr.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>

namespace vlxui {

namespace {

constexpr const char* kEditMenuContext = "editmenu";

// The object name is the untranslated name, so it stays the same whatever the interface language.
QAction* AddEntry(QMenu& menu, const char* source, const char* name, bool enabled)
{
    QAction* action = menu.addAction(Tr(kEditMenuContext, source));
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    return action;
}

// The line edit a context-menu event on `watched` is about: the field itself, or the one inside a
// spin box.
QLineEdit* TextFieldOf(QObject* watched)
{
    if (auto* edit = qobject_cast<QLineEdit*>(watched))
        return edit;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}

class EditMenuFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false passes the event on untouched, so every other event keeps Qt's normal
        // handling; the isWidgetType check makes the static_cast to QWidget below valid.
        if (event->type() != QEvent::ContextMenu || !watched->isWidgetType())
            return false;
        // A spin box's own field asks its box for the menu: the box's policy is the one that counts.
        QLineEdit* edit = TextFieldOf(watched);
        // A widget set to any policy other than Qt::DefaultContextMenu keeps its own behaviour;
        // for a spin box `watched` is the box, while `edit` is its inner field.
        if (edit == nullptr || static_cast<QWidget*>(watched)->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* menu = CreateEditMenu(*edit, edit);
        // popup does not block and nothing else deletes the menu, so it frees itself on close;
        // returning true consumes the event so Qt's own menu does not appear as well.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
};

} // namespace

QMenu* CreateEditMenu(QLineEdit& edit, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("editmenu"));
    // These states are read once, so the entries do not follow changes made while the menu is
    // open.
    const bool writable = !edit.isReadOnly();
    const bool selected = edit.hasSelectedText();
    const bool shown = edit.echoMode() == QLineEdit::Normal;
    const bool clipboardHasText = !QApplication::clipboard()->text().isEmpty();

    QObject::connect(AddEntry(*menu, "cut", "cut", writable && selected && shown), &QAction::triggered, &edit,
        &QLineEdit::cut);
    QObject::connect(
        AddEntry(*menu, "copy", "copy", selected && shown), &QAction::triggered, &edit, &QLineEdit::copy);
    QObject::connect(AddEntry(*menu, "paste", "paste", writable && clipboardHasText), &QAction::triggered,
        &edit, &QLineEdit::paste);
    // Delete needs no clipboard and no Normal echo mode, so it stays available in a writable
    // password field with a selection.
    QObject::connect(AddEntry(*menu, "delete", "delete", writable && selected), &QAction::triggered, &edit,
        [&edit] { edit.del(); });
    menu->addSeparator();
    // Depends only on non-empty text, so it is enabled in read-only and password fields too.
    QObject::connect(AddEntry(*menu, "select all", "selectAll", !edit.text().isEmpty()), &QAction::triggered,
        &edit, &QLineEdit::selectAll);
    return menu;
}

void InstallEditMenu(QApplication& app)
{
    // The filter is parented to the application and lives as long as it does.
    app.installEventFilter(new EditMenuFilter(&app));
}

} // namespace vlxui
