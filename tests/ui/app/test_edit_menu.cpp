// The edit menu of the text fields: the interface language's texts, entries enabled as the field
// allows, each entry doing what it says, and the menu on every field of the application, the spin
// boxes' included.

#include "ui/shell/EditMenu.h"
#include "ui/shell/LanguageManager.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

namespace {

// Finds an entry by its object name among the menu's children; the result is null when no child
// has that name.
QAction* Entry(QMenu& menu, const char* name)
{
    return menu.findChild<QAction*>(QString::fromLatin1(name));
}

// The edit menu a right-click on `target` opened, or null.
QMenu* RightClick(QWidget& target)
{
    // The click lands two pixels inside the field, and the global position is mapped from the same
    // point, so the field's handler sees a right-click on itself.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), target.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&target, &event);
    // sendEvent runs the handler before it returns, so the menu is looked for right away among the
    // top-level widgets, and the first one named "editmenu" is taken.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(w); menu != nullptr && menu->objectName() == "editmenu")
            return menu;
    }
    return nullptr;
}

} // namespace

class TestEditMenu : public QObject
{
    Q_OBJECT

private slots:
    // Installed once before any test function runs; everyFieldOfTheApplicationShowsIt never builds
    // a menu itself and counts on this.
    void initTestCase() { vlxui::InstallEditMenu(*qApp); }

    // Each row pairs a language index with the entry texts that language should show, in menu
    // order.
    void theTextsAreTheInterfaceLanguages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Chinese") << 0 << QStringList {"剪切", "复制", "粘贴", "删除", "全选"};
        QTest::newRow("English") << 1 << QStringList {"Cut", "Copy", "Paste", "Delete", "Select All"};
    }
    void theTextsAreTheInterfaceLanguages()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        LanguageManager languages;
        // The language is loaded before the menu is built, and the menu is expected to show that
        // language's texts.
        QVERIFY(languages.Load(language));
        QLineEdit edit("text");
        std::unique_ptr<QMenu> menu(vlxui::CreateEditMenu(edit, nullptr));
        QStringList shown;
        // Separators are skipped, so exactly the five entries are compared, in order.
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                shown << action->text();
        }
        QCOMPARE(shown, texts);
    }

    void theEntriesFollowTheField_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("password");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("clipboard");
        // cut, copy, paste, delete, select all
        QTest::addColumn<QList<bool>>("enabled");
        // From the rows: a read-only field keeps only copy and select all, plus paste if nothing
        // else blocks it. A password field turns off cut and copy even with a selection. An empty
        // clipboard turns off paste alone.
        QTest::newRow("nothing selected") << false << false << false << "x" << QList<bool> {0, 0, 1, 0, 1};
        QTest::newRow("selected") << false << false << true << "x" << QList<bool> {1, 1, 1, 1, 1};
        QTest::newRow("empty clipboard") << false << false << true << "" << QList<bool> {1, 1, 0, 1, 1};
        QTest::newRow("read-only") << true << false << true << "x" << QList<bool> {0, 1, 0, 0, 1};
        QTest::newRow("password") << false << true << true << "x" << QList<bool> {0, 0, 1, 1, 1};
    }
    void theEntriesFollowTheField()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, password);
        QFETCH(bool, selected);
        QFETCH(QString, clipboard);
        QFETCH(QList<bool>, enabled);
        // The clipboard is set before the menu is built; the "" row expects paste disabled.
        QApplication::clipboard()->setText(clipboard);
        QLineEdit edit("123456");
        edit.setReadOnly(readOnly);
        edit.setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
        if (selected)
            edit.selectAll();
        std::unique_ptr<QMenu> menu(vlxui::CreateEditMenu(edit, nullptr));
        int i = 0;
        // i walks the enabled list in the same order as the column comment above.
        for (const char* name : {"cut", "copy", "paste", "delete", "selectAll"})
            QVERIFY2(Entry(*menu, name)->isEnabled() == enabled[i++], name);
    }

    // Trace: "1234" with "23" selected. Copy puts "23" on the clipboard, replacing "77". Cut
    // leaves "14". Paste at position 1 gives "1234" again. Select all, then delete, leaves the
    // field empty.
    void eachEntryDoesWhatItSays()
    {
        QApplication::clipboard()->setText("77");
        QLineEdit edit("1234");
        // The menu is made for the field as it is when the user right-clicks.
        const auto choose = [&edit](const char* name) {
            // A fresh menu for every choice, so its entries reflect the field's current selection
            // and clipboard.
            std::unique_ptr<QMenu> menu(vlxui::CreateEditMenu(edit, nullptr));
            Entry(*menu, name)->trigger();
        };
        edit.setSelection(1, 2); // "23"
        choose("copy");
        QCOMPARE(QApplication::clipboard()->text(), QString("23"));
        choose("cut");
        QCOMPARE(edit.text(), QString("14"));
        edit.setCursorPosition(1);
        choose("paste");
        QCOMPARE(edit.text(), QString("1234"));
        choose("selectAll");
        QCOMPARE(edit.selectedText(), QString("1234"));
        choose("delete");
        QCOMPARE(edit.text(), QString());
    }

    void everyFieldOfTheApplicationShowsIt_data()
    {
        QTest::addColumn<bool>("spinBox");
        QTest::newRow("line edit") << false;
        QTest::newRow("spin box") << true;
    }
    void everyFieldOfTheApplicationShowsIt()
    {
        QFETCH(bool, spinBox);
        LanguageManager languages;
        QVERIFY(languages.Load(0));
        QWidget window;
        // The field is a child of window, which owns it and deletes it at the end of the test.
        QWidget* field = spinBox ? static_cast<QWidget*>(new QSpinBox(&window)) : new QLineEdit(&window);
        window.show();
        // Waits until the window is shown on screen before the right-click is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenu* menu = RightClick(*field);
        QVERIFY(menu != nullptr);
        // Language 0 is loaded above; the data rows of the first test give its copy text.
        QCOMPARE(Entry(*menu, "copy")->text(), QString("复制"));
        // Closed so the menu does not stay among the top-level widgets for later tests.
        menu->close();
    }
};

QTEST_MAIN(TestEditMenu)
#include "test_edit_menu.moc"
