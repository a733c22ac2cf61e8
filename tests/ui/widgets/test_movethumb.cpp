/*
 * Exercises SMoveThumb, a small draggable marker placed on a parent as fractions of the parent's
 * rectangle. CenterAt and UpdateFloatPosition place it and keep the pixel position and the x and y
 * fractions in step. A left-button drag reports a proposed corner through EventThumbMoving,
 * between EventGestureBegin and EventGestureEnd, and leaves the actual move to the receiver.
 * Pulsing runs on the shared AnimationTimeline, whose timer is switched off so each frame comes
 * from an explicit Tick. Tests also cover property round trips, the derived surround colour,
 * painting and accessibility.
 */
#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/SMoveThumb.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

class TestMoveThumb : public QObject
{
    Q_OBJECT

private slots:
    // With the timer off, pulse frames advance only through the Tick calls in the pulse test.
    void initTestCase() { AnimationTimeline::Instance().SetTimerEnabled(false); }

    // The top-left corner is the centre minus half the size, with integer halves. 18 gives 9, so
    // (100, 60) becomes (91, 51); 17 gives 8, so (92, 52). Near the edge the corner goes negative:
    // (3 - 9, 4 - 9) = (-6, -5).
    void centerAt_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("18 px at x 100") << 18 << QPoint(100, 60) << QPoint(91, 51);
        QTest::newRow("odd size: halves truncated") << 17 << QPoint(100, 60) << QPoint(92, 52);
        QTest::newRow("left of the graph") << 18 << QPoint(3, 4) << QPoint(-6, -5);
    }

    void centerAt()
    {
        QFETCH(int, size);
        QFETCH(QPoint, centre);
        QFETCH(QPoint, topLeft);
        QWidget graph;
        graph.resize(400, 200);
        auto* thumb = new SMoveThumb(&graph);
        thumb->SetLayoutSize(QSize(size, size));
        // Gives the thumb the parent rectangle that CenterAt's fractions are taken against.
        thumb->UpdateFloatPosition(QRect(0, 0, 400, 200));
        thumb->CenterAt(centre.x(), centre.y());
        QCOMPARE(thumb->pos(), topLeft);
        // The stored fractions are the corner divided by the parent size, for example 91 / 400.
        QCOMPARE(thumb->GetXFloat(), float(topLeft.x()) / 400.0f);
        QCOMPARE(thumb->GetYFloat(), float(topLeft.y()) / 200.0f);
    }

    void keepsItsRelativePlaceWhenTheParentResizes()
    {
        QWidget graph;
        graph.resize(400, 200);
        auto* thumb = new SMoveThumb(&graph);
        // Once the parent is shown, the thumb takes the parent's rectangle without a call to
        // UpdateFloatPosition.
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        QCOMPARE(thumb->GetParentRect(), QRect(0, 0, 400, 200));
        thumb->CenterAt(100, 50); // top-left (91, 41)
        graph.resize(800, 400);
        // The new position comes from the parent's resize, so QTRY_COMPARE runs the event loop
        // until it lands.
        QTRY_COMPARE(
            thumb->pos(), QPoint(182, 82)); // trunc(800 * 91 / 400 + 0.5), trunc(400 * 41 / 200 + 0.5)
        // Only the position scales; the default 18 x 18 size stays.
        QCOMPARE(thumb->size(), QSize(18, 18));
    }

    void dragReportsWithoutMoving_data()
    {
        QTest::addColumn<bool>("canXMove");
        QTest::addColumn<bool>("canYMove");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // Thumb at (100, 50), pressed 5 px inside, the mouse moved by (+20, +30).
        QTest::newRow("free") << true << true << 120 << 80;
        QTest::newRow("filter thumb: no vertical move") << true << false << 120 << 50;
        QTest::newRow("no horizontal move") << false << true << 100 << 80;
    }

    void dragReportsWithoutMoving()
    {
        QFETCH(bool, canXMove);
        QFETCH(bool, canYMove);
        QFETCH(int, left);
        QFETCH(int, top);
        QWidget graph;
        graph.resize(400, 200);
        auto* thumb = new SMoveThumb(&graph);
        thumb->move(100, 50);
        // The index goes out as the first signal argument, so the receiver knows which thumb
        // moved.
        thumb->SetIndex(7);
        QVERIFY(thumb->setProperty("canXMove", canXMove));
        QVERIFY(thumb->setProperty("canYMove", canYMove));
        QSignalSpy spy(thumb, &SMoveThumb::EventThumbMoving);
        QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(thumb->IsDragging());
        // During a drag the cursor takes the move-all shape.
        QCOMPARE(thumb->cursor().shape(), Qt::SizeAllCursor);
        QTest::mouseMove(thumb, QPoint(25, 35));
        QCOMPARE(spy.size(), 1);
        // The arguments are the index, the proposed left and top, then the thumb's current x and
        // y.
        QCOMPARE(spy.at(0), (QList<QVariant> {7, left, top, 100, 50}));
        // The thumb itself does not move; the receiver decides where it goes.
        QCOMPARE(thumb->pos(), QPoint(100, 50));
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(25, 35));
        QVERIFY(!thumb->IsDragging());
        // After release, mouse moves no longer report.
        QTest::mouseMove(thumb, QPoint(40, 40));
        QCOMPARE(spy.size(), 1);
    }

    void dragIsBracketedByGestureSignals()
    {
        QStringList log;
        QWidget graph;
        graph.resize(400, 200);
        auto* thumb = new SMoveThumb(&graph);
        thumb->move(100, 50);
        connect(thumb, &SMoveThumb::EventGestureBegin, thumb, [&] { log << QStringLiteral("begin"); });
        connect(thumb, &SMoveThumb::EventThumbMoving, thumb, [&](int, int left, int top, int, int) {
            log << QStringLiteral("moving %1,%2").arg(left).arg(top);
        });
        connect(thumb, &SMoveThumb::EventGestureEnd, thumb, [&] { log << QStringLiteral("end"); });
        // Moves from code fire nothing.
        thumb->UpdateFloatPosition(QRect(0, 0, 400, 200));
        // With size 18, centre (109, 59) is corner (100, 50), and xFloat 0.25 of 400 is x 100
        // again, so the position does not change.
        thumb->CenterAt(109, 59);
        thumb->setProperty("xFloat", 0.25);
        QVERIFY(log.isEmpty());
        QCOMPARE(thumb->pos(), QPoint(100, 50));
        // Pressed 5 px inside: the proposed corner follows the mouse minus that offset.
        QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(thumb, QPoint(15, 5));
        QTest::mouseMove(thumb, QPoint(25, 8));
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(25, 8));
        // The thumb never moves itself, so each proposed corner is (100, 50) plus the mouse point
        // minus the press point: (15 - 5, 5 - 5) and (25 - 5, 8 - 5).
        QCOMPARE(log, (QStringList {"begin", "moving 110,50", "moving 120,53", "end"}));
        // Another button's press and release is no gesture.
        QTest::mouseClick(thumb, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(log.size(), 4);
    }

    void hidingEndsADrag()
    {
        QWidget graph;
        graph.resize(400, 200);
        auto* thumb = new SMoveThumb(&graph);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        QSignalSpy began(thumb, &SMoveThumb::EventGestureBegin);
        QSignalSpy ended(thumb, &SMoveThumb::EventGestureEnd);
        QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(began.size(), 1);
        // Hiding the thumb mid-drag ends the gesture and emits EventGestureEnd once.
        thumb->hide();
        QVERIFY(!thumb->IsDragging());
        QCOMPARE(ended.size(), 1);
        thumb->show();
        // The later release finds no drag and emits no second end.
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(ended.size(), 1);
    }

    void propertiesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("xFloat") << QByteArray("xFloat") << QVariant(0.5f);
        QTest::newRow("yFloat") << QByteArray("yFloat") << QVariant(0.25f);
        QTest::newRow("canXMove") << QByteArray("canXMove") << QVariant(false);
        QTest::newRow("canYMove") << QByteArray("canYMove") << QVariant(false);
        QTest::newRow("centerColor") << QByteArray("centerColor") << QVariant(QColor(0x10, 0x20, 0xcc, 0x80));
        QTest::newRow("index") << QByteArray("index") << QVariant(12);
        QTest::newRow("text") << QByteArray("text") << QVariant(QStringLiteral("[HPF]"));
        QTest::newRow("alignment") << QByteArray("alignment")
                                   << QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
        QTest::newRow("skin") << QByteArray("skin") << QVariant(QStringLiteral("skin_left_thumb_png"));
        QTest::newRow("layoutSize") << QByteArray("layoutSize") << QVariant(QSize(40, 16));
        QTest::newRow("pulsing") << QByteArray("pulsing") << QVariant(true);
    }

    void propertiesRoundTrip()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        QWidget graph;
        auto* thumb = new SMoveThumb(&graph);
        // Each value differs from the default, so a round trip shows the setter stored it.
        QVERIFY(thumb->property(name.constData()) != value);
        QVERIFY(thumb->setProperty(name.constData(), value));
        QCOMPARE(thumb->property(name.constData()), value);
        // Ends any pulse the pulsing row started, so the shared timeline holds no running pulse
        // for this thumb once it is destroyed.
        thumb->StopPulse();
    }

    void noEventWithoutPress()
    {
        QWidget graph;
        auto* thumb = new SMoveThumb(&graph);
        // Mouse tracking delivers moves with no button held, and those must not report.
        thumb->setMouseTracking(true);
        QSignalSpy spy(thumb, &SMoveThumb::EventThumbMoving);
        QTest::mouseMove(thumb, QPoint(3, 3));
        QTest::mouseMove(thumb, QPoint(12, 9));
        QCOMPARE(spy.size(), 0);
    }

    // Each colour channel is the centre value + 57 (0x39), wrapped at 256, and alpha is kept. For
    // example, 0xCC + 0x39 = 0x105 keeps 0x05, 200 + 57 = 257 gives 1, and 255 + 57 = 312 gives
    // 56.
    void surroundColour_data()
    {
        QTest::addColumn<QColor>("centre");
        QTest::addColumn<QColor>("surround");
        QTest::newRow("blue 0xCC wraps to 0x05")
            << QColor(0x10, 0x20, 0xCC, 0x80) << QColor(0x49, 0x59, 0x05, 0x80);
        QTest::newRow("black") << QColor(0, 0, 0) << QColor(57, 57, 57);
        QTest::newRow("default grey, transparent") << QColor(200, 200, 200, 0) << QColor(1, 1, 1, 0);
        QTest::newRow("white") << QColor(255, 255, 255) << QColor(56, 56, 56);
    }

    void surroundColour()
    {
        QFETCH(QColor, centre);
        QFETCH(QColor, surround);
        SMoveThumb thumb;
        thumb.SetCenterColor(centre);
        QCOMPARE(thumb.GetSurroundColor(), surround);
    }

    void paintsADisc()
    {
        SMoveThumb thumb;
        thumb.SetCenterColor(QColor(0x20, 0x60, 0xCC));
        thumb.SetLayoutSize(QSize(18, 18));
        // grab renders the widget without showing it.
        const QImage image = thumb.grab().toImage();
        // Corners stay empty, the middle has the centre colour.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        const QColor middle = image.pixelColor(9, 9);
        // The blue channel is checked against a tolerance of 24 around 0xCC rather than for an
        // exact match.
        QVERIFY2(qAbs(middle.blue() - 0xCC) < 24, qPrintable(middle.name()));
    }

    void pulse()
    {
        QWidget graph;
        auto* thumb = new SMoveThumb(&graph);
        thumb->setGeometry(100, 50, 18, 18);
        thumb->StartPulse();
        // StartPulse registers the thumb with the timeline and sets the pulse count to 50.
        QVERIFY(AnimationTimeline::Instance().IsRegistered(thumb));
        QCOMPARE(thumb->GetPulseCount(), 50);
        auto frames = [](int n) {
            for (int i = 0; i < n; ++i)
                AnimationTimeline::Instance().Tick();
        };
        // One beat: frames 1 to 25 keep 18 x 18, frame 26 grows the thumb by 1 px on each side,
        // that size holds through frame 50, and frame 51 shrinks it back.
        frames(25);
        QCOMPARE(thumb->geometry(), QRect(100, 50, 18, 18));
        frames(1);
        QCOMPARE(thumb->geometry(), QRect(99, 49, 20, 20));
        frames(24);
        QCOMPARE(thumb->geometry(), QRect(99, 49, 20, 20));
        frames(1);
        QCOMPARE(thumb->geometry(), QRect(100, 50, 18, 18));
        // Frames are skipped while the thumb is dragged.
        const int count = thumb->GetPulseCount();
        QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(4, 4));
        frames(3);
        // While the left button is held the count does not change, so no pulse frame ran.
        QCOMPARE(thumb->GetPulseCount(), count);
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(4, 4));
        frames(30); // into the larger half of the beat
        // Stopping inside the larger half still restores the 18 x 18 geometry and unregisters the
        // thumb.
        thumb->StopPulse();
        QVERIFY(!thumb->IsPulsing());
        QVERIFY(!AnimationTimeline::Instance().IsRegistered(thumb));
        QCOMPARE(thumb->geometry(), QRect(100, 50, 18, 18));
    }

    void accessibility()
    {
        QWidget graph;
        auto* thumb = new SMoveThumb(&graph);
        thumb->SetText(QStringLiteral("12"));
        thumb->setGeometry(91, 41, 18, 18);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(thumb);
        QVERIFY(iface);
        // The Name is "Band " followed by the text; the Value is the centre of (91, 41, 18, 18),
        // that is 91 + 9 and 41 + 9.
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Band 12"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("x 100, y 50"));
    }
};

QTEST_MAIN(TestMoveThumb)
#include "test_movethumb.moc"
