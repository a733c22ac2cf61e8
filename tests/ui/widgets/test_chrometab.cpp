/*
 * Drives SChromeTabCtrl through its public calls, properties, mouse input, signals and
 * accessibility interface. It checks tab sizes, slide animation, insertion, selection, drag
 * reordering, removal and the close and new-tab buttons. The shared AnimationTimeline singleton
 * has its timer switched off and is given a clock that reads m_now, so slides move only when a
 * test advances m_now and calls Tick itself. Fill and Settle build a strip and let its slides
 * finish before any checks run. Press, MoveTo and Release turn strip x positions into tab-local
 * mouse events.
 */
#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/ImageButton.h"
#include "ui/widgets/SChromeTab.h"
#include "ui/widgets/SChromeTabCtrl.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

class TestChromeTab : public QObject
{
    Q_OBJECT

    qint64 m_now = 1000;

    // Lets every slide finish: the clock jumps past the slide time and one frame runs.
    void Settle()
    {
        // 1000 ms is well past the 200 ms slide that slideTakes200ms measures.
        m_now += 1000;
        AnimationTimeline::Instance().Tick();
    }

    // Appends count tabs named "Tab 0", "Tab 1", and so on at index -1, the end, then settles so
    // that geometry checks see final positions rather than mid-slide ones.
    void Fill(SChromeTabCtrl& ctrl, int count)
    {
        for (int i = 0; i < count; ++i)
            ctrl.InsertTab(QStringLiteral("Tab %1").arg(i), -1);
        Settle();
    }

    // Tab texts in display order, compared against the expected lists in insertPositions.
    QList<QString> Order(const SChromeTabCtrl& ctrl)
    {
        QList<QString> order;
        for (int i = 0; i < ctrl.GetTabCount(); ++i)
            order << ctrl.GetTab(i)->GetText();
        return order;
    }

    // Mouse positions are given in the strip's coordinates and sent to the tab.
    void Press(SChromeTab* tab, int x)
    {
        // y 10 lies inside the 30 px strip the tests use; subtracting tab->pos() gives the
        // tab-local point QTest expects.
        QTest::mousePress(tab, Qt::LeftButton, {}, QPoint(x, 10) - tab->pos());
    }
    void MoveTo(SChromeTab* tab, int x) { QTest::mouseMove(tab, QPoint(x, 10) - tab->pos()); }
    void Release(SChromeTab* tab, int x)
    {
        QTest::mouseRelease(tab, Qt::LeftButton, {}, QPoint(x, 10) - tab->pos());
    }

private slots:
    void initTestCase()
    {
        // With the timer off no frame runs on its own, so every frame in these tests comes from an
        // explicit Tick.
        AnimationTimeline::Instance().SetTimerEnabled(false);
        // The lambda captures this, so every slide reads its time from m_now.
        AnimationTimeline::Instance().SetClock([this] { return m_now; });
    }

    // Drops the clock lambda that captures this before the test object is destroyed.
    void cleanupTestCase() { AnimationTimeline::Instance().SetClock({}); }

    // Strip 800 gives 7 * 97 = 679 < 800, so each tab keeps the desired 97. Strip 600 is too
    // small, so the tabs share it: 600 / 7 = 85, truncated. With the new-tab button the expected
    // length leaves 24 px for it: (600 - 24) / 7 = 82.
    void tabLength_data()
    {
        QTest::addColumn<int>("stripLength");
        QTest::addColumn<bool>("newButton");
        QTest::addColumn<int>("expected");
        QTest::newRow("800 px: the desired 97") << 800 << false << 97;
        QTest::newRow("600 px: shared, 600 / 7") << 600 << false << 85;
        QTest::newRow("679 px: 7 * 97 is not less, 679 / 7") << 679 << false << 97;
        QTest::newRow("680 px: the desired 97") << 680 << false << 97;
        QTest::newRow("600 px with a new-tab button") << 600 << true << (600 - 24) / 7;
    }

    void tabLength()
    {
        QFETCH(int, stripLength);
        QFETCH(bool, newButton);
        QFETCH(int, expected);
        SChromeTabCtrl ctrl;
        ctrl.SetTabDesiredSize(97);
        ctrl.resize(stripLength, 30);
        ctrl.SetNewButtonVisible(newButton);
        Fill(ctrl, 7);
        QCOMPARE(ctrl.GetTabLength(), expected);
        // Tabs are laid end to end from x 0 at the computed length, each filling the 30 px height.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(ctrl.GetTab(i)->geometry(), QRect(i * expected, 0, expected, 30));
        if (newButton)
            QCOMPARE(ctrl.GetNewButton()->x(), 7 * expected);
        // Fill settled the strip, so no slide is left running.
        QVERIFY(!ctrl.IsAnimating());
    }

    void verticalStrip()
    {
        SChromeTabCtrl ctrl;
        // An unknown alignment name is rejected and leaves the strip horizontal.
        QVERIFY(!ctrl.setProperty("tabAlign", QStringLiteral("Diagonal")));
        QVERIFY(!ctrl.IsVertical());
        QVERIFY(ctrl.setProperty("tabAlign", QStringLiteral("Vertical")));
        QVERIFY(ctrl.IsVertical());
        // tabAlign reads back as a Qt::Orientation, not as the text it was set from.
        QCOMPARE(ctrl.property("tabAlign").value<Qt::Orientation>(), Qt::Vertical);
        // 0x28 is 40 px, the tab length along the vertical axis.
        QVERIFY(ctrl.setProperty("tabDesiredSize", 0x28));
        ctrl.resize(120, 400);
        Fill(ctrl, 3);
        // Vertical tabs stack downwards: tab 2 starts at 2 * 40 = 80 and spans the full 120 px
        // width.
        QCOMPARE(ctrl.GetTab(2)->geometry(), QRect(0, 80, 120, 40));
    }

    void slideTakes200ms()
    {
        SChromeTabCtrl ctrl;
        ctrl.SetTabDesiredSize(97);
        ctrl.resize(800, 30);
        Fill(ctrl, 1);
        SChromeTab* old = ctrl.GetTab(0);
        // Inserted at 0, the new tab starts with zero width, and the old tab slides along to make
        // room.
        SChromeTab* first = ctrl.InsertTab(QStringLiteral("new"), 0);
        QCOMPARE(first->geometry().width(), 0);
        QVERIFY(ctrl.IsAnimating());
        m_now += 100; // half-way: edges at from + 50 * (to - from) / 100
        AnimationTimeline::Instance().Tick();
        // Half of 97 is 48.5, truncated to 48; the new tab's right edge and the old tab's left
        // edge move together.
        QCOMPARE(first->geometry(), QRect(0, 0, 48, 30));
        QCOMPARE(old->x(), 48);
        // At 199 ms the slide is still one millisecond short of done.
        m_now += 99;
        AnimationTimeline::Instance().Tick();
        QVERIFY(ctrl.IsAnimating());
        // At exactly 200 ms both tabs reach their final geometry and the animation stops.
        m_now += 1;
        AnimationTimeline::Instance().Tick();
        QCOMPARE(first->geometry(), QRect(0, 0, 97, 30));
        QCOMPARE(old->geometry(), QRect(97, 0, 97, 30));
        QVERIFY(!ctrl.IsAnimating());
    }

    // position is the index the new tab ends up at; -1 and any index past the end, such as 9 with
    // three tabs, both append.
    void insertPositions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<QString>>("order");
        QTest::newRow("-1 appends") << -1 << 3 << QList<QString> {"Tab 0", "Tab 1", "Tab 2", "X"};
        QTest::newRow("past the end appends") << 9 << 3 << QList<QString> {"Tab 0", "Tab 1", "Tab 2", "X"};
        QTest::newRow("0 goes first") << 0 << 0 << QList<QString> {"X", "Tab 0", "Tab 1", "Tab 2"};
        QTest::newRow("in the middle") << 2 << 2 << QList<QString> {"Tab 0", "Tab 1", "X", "Tab 2"};
    }

    void insertPositions()
    {
        QFETCH(int, index);
        QFETCH(int, position);
        QFETCH(QList<QString>, order);
        SChromeTabCtrl ctrl;
        ctrl.resize(800, 30);
        Fill(ctrl, 3);
        QSignalSpy spy(&ctrl, &SChromeTabCtrl::EventChromeTabNew);
        SChromeTab* tab = ctrl.InsertTab(QStringLiteral("X"), index);
        QCOMPARE(spy.size(), 1);
        // EventChromeTabNew carries the tab pointer and its display position.
        QCOMPARE(spy.at(0).at(0).value<SChromeTab*>(), tab);
        QCOMPARE(spy.at(0).at(1).toInt(), position);
        QCOMPARE(tab->GetPosition(), position);
        // The creation index counts tabs in the order they were created, so it is 3 even when X is
        // shown first.
        QCOMPARE(tab->GetCreationIndex(), 3);
        // The tab text also becomes its tooltip.
        QCOMPARE(tab->toolTip(), QStringLiteral("X"));
        QCOMPARE(Order(ctrl), order);
        // After the other tabs shift, each tab's stored position must still match its index.
        for (int i = 0; i < ctrl.GetTabCount(); ++i)
            QCOMPARE(ctrl.GetTab(i)->GetPosition(), i);
    }

    void setCurSel()
    {
        SChromeTabCtrl ctrl;
        ctrl.resize(800, 30);
        Fill(ctrl, 7);
        QSignalSpy spy(&ctrl, &SChromeTabCtrl::EventChromeTabSelChanged);
        // SetCurSel returns true only when the selection actually changes, and only then does it
        // emit EventChromeTabSelChanged with the old and new index.
        QVERIFY(ctrl.SetCurSel(2));
        QVERIFY(!ctrl.SetCurSel(2)); // the current one: nothing
        QVERIFY(!ctrl.SetCurSel(7)); // past the end: nothing
        QVERIFY(ctrl.SetCurSel(4));
        // -1 clears the selection, which counts as a change from 4.
        QVERIFY(ctrl.SetCurSel(-1));
        QCOMPARE(spy.size(), 3);
        QCOMPARE(spy.at(0), (QList<QVariant> {-1, 2}));
        QCOMPARE(spy.at(1), (QList<QVariant> {2, 4}));
        QCOMPARE(spy.at(2), (QList<QVariant> {4, -1}));
        // Clearing the selection unchecks the tab that was selected before.
        QVERIFY(!ctrl.GetTab(4)->IsChecked());
    }

    void clickSelects()
    {
        SChromeTabCtrl ctrl;
        ctrl.SetTabDesiredSize(97);
        ctrl.resize(800, 30);
        Fill(ctrl, 7);
        QSignalSpy spy(&ctrl, &SChromeTabCtrl::EventChromeTabSelChanged);
        // x 40 is a tab-local point inside tab 3's 97 px; one click selects the tab and emits one
        // change.
        QTest::mouseClick(ctrl.GetTab(3), Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(ctrl.GetCurSel(), 3);
        QCOMPARE(spy.size(), 1);
        QVERIFY(ctrl.GetTab(3)->IsChecked());
    }

    // Mouse positions decide the swaps. Moving left, 100 is still outside tab 0's [0, 97) but 96
    // is inside its right half, so the tabs swap. Moving right, tab 1's middle is 145.5, so 144
    // leaves tab 0 in place and 146 swaps. In the two-slot row, 243 passes tab 2's middle at
    // 242.5. Coming back, 190 lies in slot 1 [97, 194), which the former tab 2 now holds, so the
    // dragged tab returns to 1.
    void dragSwap_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<int>("pressAt");
        QTest::addColumn<QList<int>>("path"); // strip x of each move
        QTest::addColumn<QList<int>>("positions"); // dragged tab's position after each move
        // Tabs are 97 px: tab 0 [0, 97), tab 1 [97, 194), tab 2 [194, 291).
        QTest::newRow("left: swaps on entering the neighbour's right half")
            << 1 << 150 << QList<int> {120, 100, 96} << QList<int> {1, 1, 0};
        QTest::newRow("right: swaps only past the neighbour's middle")
            << 0 << 50 << QList<int> {120, 144, 146} << QList<int> {0, 0, 1};
        QTest::newRow("right, two slots") << 0 << 50 << QList<int> {146, 243} << QList<int> {1, 2};
        QTest::newRow("right then back left") << 1 << 150 << QList<int> {243, 190} << QList<int> {2, 1};
    }

    void dragSwap()
    {
        QFETCH(int, dragged);
        QFETCH(int, pressAt);
        QFETCH(QList<int>, path);
        QFETCH(QList<int>, positions);
        SChromeTabCtrl ctrl;
        ctrl.SetTabDesiredSize(97);
        ctrl.resize(800, 30);
        Fill(ctrl, 7);
        SChromeTab* tab = ctrl.GetTab(dragged);
        Press(tab, pressAt);
        for (int i = 0; i < path.size(); ++i) {
            // The position before this move, used to find the neighbour that takes the old slot.
            const int before = tab->GetPosition();
            SChromeTab* neighbour = nullptr;
            MoveTo(tab, path[i]);
            QCOMPARE(tab->GetPosition(), positions[i]);
            // The control's tab list is reordered live during the drag, not only at release.
            QCOMPARE(ctrl.GetTab(tab->GetPosition()), tab);
            if (tab->GetPosition() != before) {
                // The neighbour jumped straight into the dragged tab's old slot.
                neighbour = ctrl.GetTab(before);
                QCOMPARE(neighbour->x(), before * 97);
                QVERIFY(!neighbour->IsSliding());
            }
        }
        // Each of these paths leaves the tab flagged as moved before release; dragDisabled checks
        // the opposite.
        QVERIFY(tab->IsMoved());
        Release(tab, path.last());
        // Settle finishes any slide started by the release before the layout is checked.
        Settle();
        for (int i = 0; i < ctrl.GetTabCount(); ++i) {
            QCOMPARE(ctrl.GetTab(i)->GetPosition(), i);
            QCOMPARE(ctrl.GetTab(i)->x(), i * 97);
        }
        // Pressing the dragged tab also selected it, so the selection follows the tab to its new
        // position.
        QCOMPARE(ctrl.GetCurSel(), tab->GetPosition());
    }

    void dragDisabled()
    {
        SChromeTabCtrl ctrl;
        ctrl.SetTabDesiredSize(97);
        // setProperty returns true because enableDrag is a declared property, not a dynamic one.
        QVERIFY(ctrl.setProperty("enableDrag", false));
        ctrl.resize(800, 30);
        Fill(ctrl, 3);
        SChromeTab* tab = ctrl.GetTab(1);
        Press(tab, 150);
        MoveTo(tab, 20);
        // The tab neither follows the mouse to x 20 nor swaps; it stays at 97.
        QCOMPARE(tab->x(), 97);
        QCOMPARE(tab->GetPosition(), 1);
        QVERIFY(!tab->IsMoved());
    }

    void removeRenumbers()
    {
        SChromeTabCtrl ctrl;
        ctrl.resize(800, 30);
        Fill(ctrl, 4);
        ctrl.SetCurSel(1);
        SChromeTab* last = ctrl.GetTab(3);
        QSignalSpy sel(&ctrl, &SChromeTabCtrl::EventChromeTabSelChanged);
        // Removing the selected tab clears the selection to -1 without emitting
        // EventChromeTabSelChanged; an index past the end returns false and changes nothing.
        QVERIFY(ctrl.RemoveTab(1));
        QVERIFY(!ctrl.RemoveTab(9));
        QCOMPARE(ctrl.GetTabCount(), 3);
        QCOMPARE(ctrl.GetCurSel(), -1);
        QCOMPARE(last->GetPosition(), 2);
        // Creation indices above the removed one shift down as well: the last tab goes from 3 to
        // 2, while tab 0 keeps 0.
        QCOMPARE(last->GetCreationIndex(), 2);
        QCOMPARE(ctrl.GetTab(0)->GetCreationIndex(), 0);
        QCOMPARE(sel.size(), 0);
    }

    void doubleClickReportsCreationIndex()
    {
        SChromeTabCtrl ctrl;
        ctrl.SetTabDesiredSize(97);
        ctrl.resize(800, 30);
        Fill(ctrl, 3);
        ctrl.InsertTab(QStringLiteral("first"), 0); // created fourth, shown first
        Settle();
        QSignalSpy spy(&ctrl, &SChromeTabCtrl::EventChromeTabDbClick);
        QTest::mouseDClick(ctrl.GetTab(0), Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(spy.size(), 1);
        // EventChromeTabDbClick sends the creation index first and the position second; the tab
        // shown first was created fourth, so its creation index is 3.
        QCOMPARE(spy.at(0), (QList<QVariant> {3, 0}));
    }

    void closeAndNewButtons()
    {
        SChromeTabCtrl ctrl;
        ctrl.SetTabDesiredSize(97);
        ctrl.resize(800, 30);
        ctrl.SetCloseButtons(true);
        ctrl.SetNewButtonVisible(true);
        Fill(ctrl, 3);
        QSignalSpy closed(&ctrl, &SChromeTabCtrl::EventChromeTabClose);
        SChromeTab* middle = ctrl.GetTab(1);
        // With close buttons on, each tab owns one.
        QVERIFY(middle->GetCloseButton());
        QTest::mouseClick(middle->GetCloseButton(), Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
        // The close signal's second argument is the tab's position; the tab is then removed,
        // leaving 2.
        QCOMPARE(closed.at(0).at(1).toInt(), 1);
        QCOMPARE(ctrl.GetTabCount(), 2);
        QSignalSpy created(&ctrl, &SChromeTabCtrl::EventChromeTabNew);
        // The new-tab button appends, so the new tab lands at position 2 of 3.
        QTest::mouseClick(ctrl.GetNewButton(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.at(0).at(1).toInt(), 2);
        QCOMPARE(ctrl.GetTabCount(), 3);
    }

    void accessibility()
    {
        SChromeTabCtrl ctrl;
        ctrl.resize(800, 30);
        Fill(ctrl, 7);
        ctrl.SetCurSel(5);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&ctrl);
        QVERIFY(list);
        // The strip is a page-tab list whose children are the tabs in display order.
        QCOMPARE(list->role(), QAccessible::PageTabList);
        QCOMPARE(list->childCount(), 7);
        QAccessibleInterface* tab = list->child(5);
        QVERIFY(tab);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), QStringLiteral("Tab 5"));
        // The selected tab reports the selected state.
        QVERIFY(tab->state().selected);
        QCOMPARE(list->indexOfChild(tab), 5);
        QCOMPARE(tab->parent()->object(), &ctrl);
        // The press action on an accessible tab selects it, as a click would.
        list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(ctrl.GetCurSel(), 2);
    }
};

QTEST_MAIN(TestChromeTab)
#include "test_chrometab.moc"
