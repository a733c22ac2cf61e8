/*
 * Tests NyCheckButton, NyRadioButton and SEdit2 through real mouse, key, wheel, focus and
 * accessibility input. autoCheck decides whether a button changes its own check state on input;
 * without it, clicks are still reported and the owner sets the state from code. Properties give
 * each button a state-dependent text, tip and colour, and the skin index combines the checked,
 * pushed and disabled states. SEdit2 turns Enter, Return, the arrow keys and wheel turns into
 * EventEditValueChanging with 0, +1 or -1.
 */
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NyRadioButton.h"
#include "ui/widgets/SEdit2.h"
#include "ui/widgets/SkinImage.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

class TestNyButtons : public QObject
{
    Q_OBJECT

private slots:
    // A press released outside the button is no click in either mode; a key other than Space is
    // accepted without toggling or clicking.
    void checkButtonInput_data()
    {
        QTest::addColumn<bool>("autoCheck");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("clicks");
        QTest::newRow("owner decides: click") << false << "click" << false << 1;
        QTest::newRow("owner decides: Space") << false << "space" << false << 1;
        QTest::newRow("owner decides: release outside") << false << "outside" << false << 0;
        QTest::newRow("self toggling: click") << true << "click" << true << 1;
        QTest::newRow("self toggling: Space") << true << "space" << true << 1;
        QTest::newRow("self toggling: release outside") << true << "outside" << false << 0;
        QTest::newRow("self toggling: other key is swallowed") << true << "key" << false << 0;
    }

    void checkButtonInput()
    {
        QFETCH(bool, autoCheck);
        QFETCH(QString, input);
        QFETCH(bool, checked);
        QFETCH(int, clicks);
        NyCheckButton b;
        b.resize(72, 26);
        b.SetAutoCheck(autoCheck);
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        if (input == QLatin1String("click")) {
            QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
        } else if (input == QLatin1String("space")) {
            QTest::keyClick(&b, Qt::Key_Space);
        } else if (input == QLatin1String("outside")) {
            QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
            QTest::mouseMove(&b, QPoint(200, 10));
            QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(200, 10));
        } else {
            // The event is sent directly so its accepted flag can be read afterwards.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(&b, &key);
            QVERIFY(key.isAccepted());
        }
        // Without autoCheck the click is reported but the state stays unchecked.
        QCOMPARE(b.isChecked(), checked);
        QCOMPARE(int(clicked.size()), clicks);
    }

    void ownerStillSetsTheState()
    {
        NyCheckButton b;
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        // Setting the state from code works without autoCheck and is not reported as a click.
        b.setChecked(true);
        QVERIFY(b.isChecked());
        QCOMPARE(clicked.size(), 0);
    }

    void radioButtonInput_data()
    {
        QTest::addColumn<bool>("autoCheck");
        QTest::addColumn<bool>("releaseOutside");
        QTest::addColumn<bool>("checked");
        QTest::newRow("click checks") << true << false << true;
        QTest::newRow("release outside still checks") << true << true << true;
        QTest::newRow("without autoCheck a click does not check") << false << false << false;
        QTest::newRow("without autoCheck release outside does not check") << false << true << false;
    }

    void radioButtonInput()
    {
        QFETCH(bool, autoCheck);
        QFETCH(bool, releaseOutside);
        QFETCH(bool, checked);
        // Both radios share one parent, so checking one unchecks the other.
        QWidget group;
        auto* left = new NyRadioButton(&group);
        auto* right = new NyRadioButton(&group);
        left->setFocusPolicy(Qt::NoFocus); // keep focus-in checking out of this case
        right->setFocusPolicy(Qt::NoFocus);
        left->setGeometry(0, 0, 72, 26);
        right->setGeometry(80, 0, 72, 26);
        left->SetAutoCheck(autoCheck);
        right->SetAutoCheck(autoCheck);
        right->setChecked(true);
        // (300, 300) is outside the 72 x 26 button.
        const QPoint release = releaseOutside ? QPoint(300, 300) : QPoint(10, 10);
        QTest::mousePress(left, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(left, release);
        QTest::mouseRelease(left, Qt::LeftButton, {}, release);
        // Unlike the check button, an auto-check radio is checked even when released outside.
        QCOMPARE(left->isChecked(), checked);
        // One checked radio per group.
        QCOMPARE(right->isChecked(), !checked);
    }

    void radioChecksOnFocus()
    {
        QWidget window;
        auto* first = new NyRadioButton(&window);
        auto* second = new NyRadioButton(&window);
        second->move(0, 40);
        first->SetAutoCheck(true);
        second->SetAutoCheck(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first->setFocus();
        // Focus arrives through the event loop once the window is active, so QTRY_VERIFY waits for
        // it; an auto-check radio checks itself on gaining focus.
        QTRY_VERIFY(first->isChecked());
        second->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(second->isChecked());
        // Checking the second radio through focus unchecks the first.
        QVERIFY(!first->isChecked());
    }

    // A layout gives the switch as a property; a text value is read as Qt reads a bool (only "0",
    // "false" and the empty text are off), which keeps the layouts' "only exactly 0 is off" rule.
    void multiText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("\"0\" switches it off") << "0" << false;
        QTest::newRow("\"1\" switches it on") << "1" << true;
        QTest::newRow("\"yes\" switches it on") << "yes" << true;
        QTest::newRow("\"00\" is not \"0\"") << "00" << true;
    }

    void multiText()
    {
        QFETCH(QString, value);
        QFETCH(bool, enabled);
        NyCheckButton b;
        QVERIFY(b.setProperty("caption", QStringLiteral("Mute")));
        QVERIFY(b.setProperty("text1", QStringLiteral("Off")));
        QVERIFY(b.setProperty("text2", QStringLiteral("On")));
        QVERIFY(b.setProperty("multiText", value));
        QCOMPARE(b.GetMultiText(), enabled);
        QCOMPARE(b.property("multiText").toBool(), enabled);
        // With multiText on, the text is text1 when unchecked and text2 when checked; with it off,
        // the text stays the caption.
        QCOMPARE(b.text(), enabled ? QStringLiteral("Off") : QStringLiteral("Mute"));
        b.setChecked(true);
        QCOMPARE(b.text(), enabled ? QStringLiteral("On") : QStringLiteral("Mute"));
        b.setChecked(false);
        QCOMPARE(b.text(), enabled ? QStringLiteral("Off") : QStringLiteral("Mute"));
    }

    void stateDependentTipAndColour()
    {
        NyRadioButton b;
        QVERIFY(b.setProperty("tip1", QStringLiteral("Left channel off")));
        QVERIFY(b.setProperty("tip2", QStringLiteral("Left channel on")));
        QVERIFY(b.setProperty("colorText1", QColor(0x80, 0x80, 0x80)));
        QVERIFY(b.setProperty("colorText2", QColor(0xff, 0xcc, 0x00)));
        QVERIFY(b.setProperty("multiTip", true));
        QVERIFY(b.setProperty("multiColor", true));
        // The spy is created after the setters, so only the change caused by checking counts.
        QSignalSpy colour(&b, &SkinButton::TextColorChanged);
        QCOMPARE(b.toolTip(), QStringLiteral("Left channel off"));
        QCOMPARE(b.GetTextColor(), QColor(0x80, 0x80, 0x80));
        b.setChecked(true);
        QCOMPARE(b.toolTip(), QStringLiteral("Left channel on"));
        QCOMPARE(b.GetTextColor(), QColor(0xff, 0xcc, 0x00));
        QCOMPARE(b.property("textColor").value<QColor>(), QColor(0xff, 0xcc, 0x00));
        // One TextColorChanged for the switch from colorText1 to colorText2.
        QCOMPARE(colour.size(), 1);
        // Not a setting of the button: Qt keeps it as a dynamic property and reports false.
        QVERIFY(!b.setProperty("nosuchattribute", 1));
    }

    // Index pattern: 0 normal, 2 pushed, 3 disabled, plus 4 when checked. Disabled wins over
    // pushed: the unchecked disabled row is also pushed and still gives 3.
    void skinIndex_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("pushed");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<int>("index");
        QTest::newRow("unchecked") << false << false << false << 0;
        QTest::newRow("unchecked pushed") << false << true << false << 2;
        QTest::newRow("unchecked disabled") << false << true << true << 3;
        QTest::newRow("checked") << true << false << false << 4;
        QTest::newRow("checked pushed") << true << true << false << 6;
        QTest::newRow("checked disabled") << true << false << true << 7;
    }

    void skinIndex()
    {
        QFETCH(bool, checked);
        QFETCH(bool, pushed);
        QFETCH(bool, disabled);
        QFETCH(int, index);
        NyCheckButton b;
        b.setChecked(checked);
        b.setDown(pushed);
        b.setEnabled(!disabled);
        QCOMPARE(b.SkinIndex(), index);
        // The size hint is the skin's size.
        QCOMPARE(b.sizeHint(), b.GetSkin()->Size());
    }

    void accessiblePressRunsTheClickPath_data()
    {
        QTest::addColumn<bool>("autoCheck");
        QTest::addColumn<bool>("offersToggle");
        QTest::addColumn<bool>("checkedAfterPress");
        // Without autoCheck only press is offered, and it clicks without checking; with autoCheck,
        // toggle is offered too.
        QTest::newRow("USB-style button: press only, owner decides") << false << false << false;
        QTest::newRow("self toggling button") << true << true << true;
    }

    void accessiblePressRunsTheClickPath()
    {
        QFETCH(bool, autoCheck);
        QFETCH(bool, offersToggle);
        QFETCH(bool, checkedAfterPress);
        NyCheckButton b;
        b.SetCaption(QStringLiteral("USB"));
        b.SetAutoCheck(autoCheck);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&b);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("USB"));
        QVERIFY(iface->state().checkable);
        QAccessibleActionInterface* actions = iface->actionInterface();
        QVERIFY(actions);
        const QStringList names = actions->actionNames();
        QVERIFY(names.contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(names.contains(QAccessibleActionInterface::toggleAction()), offersToggle);
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        // Press takes the same path as a mouse click: one clicked signal, and the state changes
        // only with autoCheck.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(b.isChecked(), checkedAfterPress);
        QCOMPARE(bool(iface->state().checked), checkedAfterPress);
        // Toggle must not bypass the owner of a button that does not toggle itself.
        actions->doAction(QAccessibleActionInterface::toggleAction());
        // With autoCheck, toggle flips the state back to unchecked; without it, the button stays
        // unchecked.
        QCOMPARE(b.isChecked(), autoCheck ? !checkedAfterPress : false);
    }

    void radioAccessibleRole()
    {
        NyRadioButton b;
        b.SetCaption(QStringLiteral("MIC A"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&b);
        // Radio buttons report the radio role and use their caption as name.
        QCOMPARE(iface->role(), QAccessible::RadioButton);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("MIC A"));
    }

    void edit2Steps_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("wantReturn");
        QTest::addColumn<QList<int>>("steps");
        // Enter and Return send 0, and Up and Down send +1 and -1. A positive wheel delta sends
        // +1, and any other delta, 0 included, sends -1. wantReturn suppresses the Enter commit,
        // and typing sends nothing.
        QTest::newRow("Enter commits") << "enter" << false << QList<int> {0};
        QTest::newRow("Return commits") << "return" << false << QList<int> {0};
        QTest::newRow("Enter in a want-return edit fires nothing") << "enter" << true << QList<int> {};
        QTest::newRow("Up steps up") << "up" << false << QList<int> {+1};
        QTest::newRow("Down steps down") << "down" << false << QList<int> {-1};
        QTest::newRow("wheel up") << "wheel+120" << false << QList<int> {+1};
        QTest::newRow("wheel down") << "wheel-120" << false << QList<int> {-1};
        QTest::newRow("wheel with delta 0 steps down") << "wheel0" << false << QList<int> {-1};
        QTest::newRow("typing fires nothing") << "digit" << false << QList<int> {};
    }

    void edit2Steps()
    {
        QFETCH(QString, input);
        QFETCH(bool, wantReturn);
        QFETCH(QList<int>, steps);
        SEdit2 e;
        e.SetWantReturn(wantReturn);
        e.setText(QStringLiteral("12"));
        QSignalSpy spy(&e, &SEdit2::EventEditValueChanging);
        if (input == QLatin1String("enter"))
            QTest::keyClick(&e, Qt::Key_Enter);
        else if (input == QLatin1String("return"))
            QTest::keyClick(&e, Qt::Key_Return);
        else if (input == QLatin1String("up"))
            QTest::keyClick(&e, Qt::Key_Up);
        else if (input == QLatin1String("down"))
            QTest::keyClick(&e, Qt::Key_Down);
        else if (input == QLatin1String("digit"))
            QTest::keyClick(&e, Qt::Key_5);
        else if (input.startsWith(QLatin1String("wheel"))) {
            // Cutting off "wheel" leaves "+120", "-120" or "0" as the vertical angle delta.
            const int delta = input.mid(5).toInt();
            QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&e, &wheel);
            // The edit accepts the wheel event it turns into a step.
            QVERIFY(wheel.isAccepted());
        }
        QList<int> fired;
        for (const auto& args : spy)
            fired << args.at(0).toInt();
        // The collected step arguments, in the order they fired.
        QCOMPARE(fired, steps);
    }

    void edit2CommitSeesTheTypedText()
    {
        SEdit2 e;
        QString seen;
        // The handler reads the text when the signal fires, so the commit must come after the
        // typed characters are in the edit.
        connect(&e, &SEdit2::EventEditValueChanging, &e, [&](int) { seen = e.text(); });
        QTest::keyClicks(&e, QStringLiteral("-3.5"));
        QTest::keyClick(&e, Qt::Key_Enter);
        QCOMPARE(seen, QStringLiteral("-3.5"));
    }

    void edit2DoubleClickSelectsAll()
    {
        SEdit2 e;
        e.resize(80, 22);
        e.setText(QStringLiteral("-12.5 dB"));
        // A double click selects the whole text, spaces and sign included, not just the word under
        // the mouse.
        QTest::mouseDClick(&e, Qt::LeftButton, {}, QPoint(4, 10));
        QCOMPARE(e.selectedText(), QStringLiteral("-12.5 dB"));
    }
};

QTEST_MAIN(TestNyButtons)
#include "test_nybuttons.moc"
