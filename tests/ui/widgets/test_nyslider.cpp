/*
 * Drives NySlider through QTest with mouse presses and drags on the rail and thumb, keys, the
 * wheel, values set from code, Qt properties, part geometry, painting, the shared value tip and
 * accessibility. Most cases call MakeRail100 to get a 0..360 range on a rail exactly 100 pixels
 * long, so a pixel offset d maps to the value d * 361 / 100 with integer division. Record logs the
 * begin, pos and end signals into one string list so that whole gesture sequences can be compared.
 * QSignalSpy counts EventSliderPos where only the count and the value matter. User input emits
 * EventSliderPos, and changes made from code stay silent.
 */
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SimpleTooltip.h"
#include "ui/widgets/SkinImage.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

// The slider's gesture and position signals, in the order they came.
void Record(NySlider& s, QStringList& log)
{
    // Each lambda captures the log by reference, so the list must outlive every signal the slider
    // can still emit, including any emitted during teardown. Using the slider as the context
    // object disconnects the lambdas when the slider is destroyed.
    QObject::connect(&s, &NySlider::EventGestureBegin, &s, [&log] { log << QStringLiteral("begin"); });
    QObject::connect(
        &s, &NySlider::EventSliderPos, &s, [&log](int v) { log << QStringLiteral("pos %1").arg(v); });
    QObject::connect(&s, &NySlider::EventGestureEnd, &s, [&log] { log << QStringLiteral("end"); });
}

} // namespace

// Each private slot is one test case. A slot named X_data supplies the rows that QFETCH reads in
// the slot X, which runs once per row.
class TestNySlider : public QObject
{
    Q_OBJECT

    // A 0..360 horizontal slider whose rail is exactly 100 pixels long.
    void MakeRail100(NySlider& s)
    {
        s.SetRange(0, 360);
        // The resize below takes the rail to be the widget width minus half a thumb at each end.
        // The QCOMPARE checks that, so a change to the rail layout fails here before any
        // arithmetic in the callers goes wrong.
        const int thumb = SkinImage::Get(QStringLiteral("skin_slider_thumb_png"))->Size().width();
        s.resize(100 + 2 * (thumb / 2), 30);
        // A failing QCOMPARE returns only from this helper, but QTest has already recorded the
        // failure for the calling test.
        QCOMPARE(s.GetPartRect(NySlider::PartRail).width(), 100);
    }

    // Gives a point offset pixels along the rail from its left edge. A negative y means the
    // widget's vertical middle. A small y such as 1 keeps the same spot along the axis but lies
    // above the thumb, so it can hit the rail beside the thumb.
    QPoint RailPoint(const NySlider& s, int offset, int y = -1)
    {
        const QRect rail = s.GetPartRect(NySlider::PartRail);
        return QPoint(rail.left() + offset, y < 0 ? s.height() / 2 : y);
    }

private slots:
    // Jump rows land on offset * 361 / 100: 50 gives 180 and 99 gives 357 (357.39 truncated). Slow
    // rows move a single step toward the click instead of jumping.
    void railClick_data()
    {
        QTest::addColumn<bool>("slowly");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("expected");
        // 50 * 361 / 100 = 180
        QTest::newRow("jump to the middle") << false << 0 << 50 << -1 << 180;
        QTest::newRow("jump to the rail start") << false << 360 << 0 << -1 << 0;
        QTest::newRow("jump near the end") << false << 0 << 99 << -1 << 357;
        // The thumb at 0 lies left of offset 50, so the value steps up to 1.
        QTest::newRow("slowly: one step up") << true << 0 << 50 << -1 << 1;
        // A value of 200 puts the thumb near pixel 55 (100 * 200 / 360). A click at 10 lies below
        // it, so the value steps down to 199.
        QTest::newRow("slowly: one step down") << true << 200 << 10 << -1 << 199;
        // Beside the thumb (above it), exactly at the current value: the value goes down.
        QTest::newRow("slowly: at the current value") << true << 180 << 50 << 1 << 179;
        // At the minimum the step down is clamped. railClick still requires exactly one
        // EventSliderPos, carrying 0.
        QTest::newRow("slowly: at the minimum stays") << true << 0 << 0 << 1 << 0;
    }

    void railClick()
    {
        QFETCH(bool, slowly);
        QFETCH(int, start);
        QFETCH(int, offset);
        QFETCH(int, y);
        QFETCH(int, expected);
        NySlider s;
        MakeRail100(s);
        s.SetSlowlyChangeValue(slowly);
        s.SetValue(start);
        const QPoint at = RailPoint(s, offset, y);
        // Makes sure the press lands on the rail and not the thumb. A press on the thumb would
        // start a silent drag, and the row would test something else.
        QVERIFY(!s.GetPartRect(NySlider::PartThumb).contains(at));
        QSignalSpy spy(&s, &NySlider::EventSliderPos);
        QTest::mousePress(&s, Qt::LeftButton, {}, at);
        QCOMPARE(s.GetValue(), expected);
        // Exactly one event is emitted at the press. The release below must add none.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), expected);
        QTest::mouseRelease(&s, Qt::LeftButton, {}, at);
        QCOMPARE(spy.size(), 1);
    }

    // Vertical sliders count up from the bottom edge, so a point high on the screen means a large
    // value.
    void verticalRailClickCountsFromTheBottom()
    {
        NySlider s;
        s.SetVertical(true);
        s.SetSkins(
            QStringLiteral("skin_vslider_bg_png"), QString(), QStringLiteral("skin_vslider_thumb_png"));
        s.SetRange(0, 360);
        // With the vertical skins, a height of 114 leaves a 100-pixel rail, which the QCOMPARE
        // below checks.
        s.resize(30, 114);
        const QRect rail = s.GetPartRect(NySlider::PartRail);
        QCOMPARE(rail.height(), 100);
        QSignalSpy spy(&s, &NySlider::EventSliderPos);
        // 50 px above the rail's (exclusive) bottom edge: 361 * 50 / 100 = 180.
        QTest::mousePress(&s, Qt::LeftButton, {}, QPoint(15, rail.top() + rail.height() - 50));
        QCOMPARE(s.GetValue(), 180);
        QCOMPARE(spy.size(), 1);
    }

    // A press on the thumb only arms a drag. The value and the signal count stay unchanged until
    // the mouse moves.
    void pressOnThumbStartsDragSilently()
    {
        NySlider s;
        MakeRail100(s);
        s.SetValue(90);
        QSignalSpy spy(&s, &NySlider::EventSliderPos);
        QTest::mousePress(&s, Qt::LeftButton, {}, s.GetPartRect(NySlider::PartThumb).center());
        QVERIFY(s.IsDragging());
        QCOMPARE(s.GetValue(), 90);
        QCOMPARE(spy.size(), 0);
    }

    // Drag moves are measured from the press point, not from the rail start. The thumb starts at
    // 0, so the results follow the same d * 361 / 100 rule as rail clicks.
    void dragArithmetic()
    {
        NySlider s;
        MakeRail100(s);
        const QPoint start = s.GetPartRect(NySlider::PartThumb).center();
        QSignalSpy spy(&s, &NySlider::EventSliderPos);
        QTest::mousePress(&s, Qt::LeftButton, {}, start);
        QTest::mouseMove(&s, start + QPoint(10, 0));
        QCOMPARE(s.GetValue(), 36); // 10 * 361 / 100
        // A move along the cross axis leaves the along-axis delta at 10, so the value stays 36 and
        // nothing is emitted.
        QTest::mouseMove(&s, start + QPoint(10, 7)); // across the axis: no change, no event
        QCOMPARE(spy.size(), 1);
        QTest::mouseMove(&s, start + QPoint(99, 0));
        QCOMPARE(s.GetValue(), 357); // 99 * 361 / 100, not 99 * 360 / 100
        // Moving back toward the press point lowers the value again. That makes 3 emissions in
        // total: 36, 357 and 10.
        QTest::mouseMove(&s, start + QPoint(3, 0));
        QCOMPARE(s.GetValue(), 10); // 3 * 361 / 100
        QCOMPARE(spy.size(), 3);
        QTest::mouseRelease(&s, Qt::LeftButton, {}, start + QPoint(3, 0));
        QVERIFY(!s.IsDragging());
    }

    // direction +1 moves up the scale and -1 down it. expected is the end value where the drag
    // must stop.
    void dragPastTheEndStopsFiring_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("expected");
        QTest::newRow("horizontal, past the right end") << false << +1 << 360;
        QTest::newRow("horizontal, past the left end") << false << -1 << 0;
        QTest::newRow("vertical, past the top") << true << +1 << 360;
        QTest::newRow("vertical, past the bottom") << true << -1 << 0;
    }

    void dragPastTheEndStopsFiring()
    {
        QFETCH(bool, vertical);
        QFETCH(int, direction);
        QFETCH(int, expected);
        NySlider s;
        s.SetVertical(vertical);
        // Vertical skins are set first. A horizontal slider then replaces them with horizontal
        // skins and an empty select skin.
        s.SetSkins(QStringLiteral("skin_vslider_bg_png"), QStringLiteral("skin_vslider_pos_png"),
            QStringLiteral("skin_vslider_thumb_png"));
        if (!vertical)
            s.SetSkins(
                QStringLiteral("skin_slider_bg_png"), QString(), QStringLiteral("skin_slider_thumb_png"));
        s.SetRange(0, 360);
        s.SetValue(180);
        // Starting from 180, the middle of the 0..360 range, the six 40-pixel steps below cover
        // 240 pixels, which passes the end of the rail whichever way the drag goes.
        s.resize(vertical ? QSize(30, 120) : QSize(120, 30));
        const QPoint start = s.GetPartRect(NySlider::PartThumb).center();
        // "Up" the scale is right for a horizontal slider and up the screen for a vertical one.
        const QPoint step = vertical ? QPoint(0, -direction * 40) : QPoint(direction * 40, 0);
        QSignalSpy spy(&s, &NySlider::EventSliderPos);
        QTest::mousePress(&s, Qt::LeftButton, {}, start);
        QPoint at = start;
        for (int i = 0; i < 6; ++i) {
            at += step;
            QTest::mouseMove(&s, at);
        }
        QCOMPARE(s.GetValue(), expected);
        QVERIFY(!spy.isEmpty());
        QCOMPARE(spy.last().at(0).toInt(), expected);
        // From here the value is clamped, so the extra 120-pixel move and the release must not
        // emit again.
        const qsizetype firedAtEnd = spy.size();
        at += step * 3;
        QTest::mouseMove(&s, at);
        QTest::mouseRelease(&s, Qt::LeftButton, {}, at);
        QCOMPARE(spy.size(), firedAtEnd);
        QCOMPARE(s.GetValue(), expected);
    }

    // A page step is a fifth of the range: 360 / 5 = 72, so 0 goes to 72 and 100 goes to 28, while
    // 300 + 72 clamps to 360. Home gives the maximum and End gives the minimum. Every row,
    // including the clamped ones, must emit exactly once.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("Page Up adds a fifth") << int(Qt::Key_PageUp) << 0 << 72;
        QTest::newRow("Page Down takes a fifth") << int(Qt::Key_PageDown) << 100 << 28;
        QTest::newRow("Page Up stops at the maximum") << int(Qt::Key_PageUp) << 300 << 360;
        QTest::newRow("Home is the maximum") << int(Qt::Key_Home) << 5 << 360;
        QTest::newRow("End is the minimum") << int(Qt::Key_End) << 200 << 0;
        QTest::newRow("Up at the maximum fires the maximum") << int(Qt::Key_Up) << 360 << 360;
        QTest::newRow("Down at the minimum fires the minimum") << int(Qt::Key_Down) << 0 << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << 10 << 11;
        QTest::newRow("Left") << int(Qt::Key_Left) << 10 << 9;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, start);
        QFETCH(int, expected);
        NySlider s;
        MakeRail100(s);
        s.SetValue(start);
        QSignalSpy spy(&s, &NySlider::EventSliderPos);
        QTest::keyClick(&s, Qt::Key(key));
        QCOMPARE(s.GetValue(), expected);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), expected);
    }

    // Keys the slider does not handle must be left unaccepted so they reach the parent. sendEvent
    // is used so the test can read isAccepted afterwards.
    void otherKeysAreNotTaken()
    {
        NySlider s;
        MakeRail100(s);
        QSignalSpy spy(&s, &NySlider::EventSliderPos);
        QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&s, &event);
        QVERIFY(!event.isAccepted());
        QCOMPARE(spy.size(), 0);
    }

    // The sign of the vertical angle delta picks the direction. Zero counts as up. One notch is
    // one step of 1. A step that is clamped at the maximum still emits.
    void wheel_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("expected");
        QTest::newRow("notch up") << 120 << 10 << 11;
        QTest::newRow("notch down") << -120 << 10 << 9;
        QTest::newRow("zero delta counts as up") << 0 << 10 << 11;
        QTest::newRow("up at the maximum fires again") << 120 << 360 << 360;
    }

    void wheel()
    {
        QFETCH(int, delta);
        QFETCH(int, start);
        QFETCH(int, expected);
        // The slider sits in a shown, exposed window, because the test also expects the wheel to
        // give it focus.
        QWidget window;
        auto* s = new NySlider(&window);
        MakeRail100(*s);
        s->SetValue(start);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy spy(s, &NySlider::EventSliderPos);
        const QPointF at(s->rect().center());
        // The pixel delta is empty and the angle delta is (0, delta), so only the notch value
        // drives the step.
        QWheelEvent event(at, s->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &event);
        QCOMPARE(s->GetValue(), expected);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), expected);
        QVERIFY(s->hasFocus());
    }

    // SetValue and SetRange clamp the value without emitting. SetRange(10, 20) pulls the current 0
    // up to 10.
    void valueFromCodeIsClampedAndSilent()
    {
        NySlider s;
        MakeRail100(s);
        QSignalSpy spy(&s, &NySlider::EventSliderPos);
        s.SetValue(1000);
        QCOMPARE(s.GetValue(), 360);
        s.SetValue(-5);
        QCOMPARE(s.GetValue(), 0);
        s.SetRange(10, 20);
        QCOMPARE(s.GetValue(), 10);
        QCOMPARE(spy.size(), 0);
    }

    void mouseGestureIsBracketed_data()
    {
        QTest::addColumn<bool>("onThumb");
        QTest::addColumn<QStringList>("expected");
        // Thumb at 0; 10 px is 36, 20 px is 72 (d * 361 / 100).
        QTest::newRow("drag the thumb") << true << QStringList {"begin", "pos 36", "pos 72", "end"};
        // A rail click at 50 px jumps to 180 at the press; the drag goes on from there.
        QTest::newRow("click the rail, then drag")
            << false << QStringList {"begin", "pos 180", "pos 216", "pos 252", "end"};
    }

    // A press opens the gesture and a release closes it. In the rail row the drag continues from
    // the jumped value: 180 + 36 = 216 and 180 + 72 = 252.
    void mouseGestureIsBracketed()
    {
        QFETCH(bool, onThumb);
        QFETCH(QStringList, expected);
        QStringList log;
        NySlider s;
        MakeRail100(s);
        Record(s, log);
        const QPoint start = onThumb ? s.GetPartRect(NySlider::PartThumb).center() : RailPoint(s, 50);
        QTest::mousePress(&s, Qt::LeftButton, {}, start);
        QVERIFY(s.IsInGesture());
        QTest::mouseMove(&s, start + QPoint(10, 0));
        QTest::mouseMove(&s, start + QPoint(20, 0));
        QTest::mouseRelease(&s, Qt::LeftButton, {}, start + QPoint(20, 0));
        QCOMPARE(log, expected);
        QVERIFY(!s.IsInGesture());
    }

    void codeChangesAreNoGesture()
    {
        QStringList log;
        NySlider s;
        MakeRail100(s);
        Record(s, log);
        // Changes from code clamp silently: 100 becomes 50 under SetRange(0, 50), the property
        // write sets 20, and SetMax(10) pulls it down to 10.
        s.SetValue(100);
        s.SetRange(0, 50);
        s.setProperty("value", 20);
        s.SetMax(10);
        QCOMPARE(s.GetValue(), 10);
        QVERIFY(log.isEmpty());
        QVERIFY(!s.IsInGesture());
    }

    void keyAndWheelStepsFormOneBurst()
    {
        QStringList log; // outlives the window, whose teardown may end a gesture
        QWidget window;
        auto* s = new NySlider(&window);
        MakeRail100(*s);
        s->SetValue(10);
        // Key and wheel steps less than 50 ms apart join one burst, and the burst ends after 50 ms
        // with no step.
        s->SetGestureIdleMs(50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Recording starts only after the window is shown, so anything emitted while showing stays
        // out of the log.
        Record(*s, log);
        QSignalSpy ended(s, &NySlider::EventGestureEnd);
        QTest::keyClick(s, Qt::Key_Up);
        QTest::keyClick(s, Qt::Key_Up);
        // A wheel notch down, -120, takes 12 back to 11 inside the same burst as the two key
        // steps.
        QWheelEvent wheel(QPointF(5, 5), s->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s, &wheel);
        QCOMPARE(log, (QStringList {"begin", "pos 11", "pos 12", "pos 11"}));
        // The burst ends once the steps stop.
        QVERIFY(ended.wait(5000));
        QCOMPARE(log, (QStringList {"begin", "pos 11", "pos 12", "pos 11", "end"}));
        // The next step opens a new one.
        QTest::keyClick(s, Qt::Key_Home);
        // mid(5) skips the first burst's five entries.
        QCOMPARE(log.mid(5), (QStringList {"begin", "pos 360"}));
        QVERIFY(ended.wait(5000));
        QCOMPARE(log.last(), QStringLiteral("end"));
    }

    // Each way listed ends the key burst at once, with no idle wait. A press on the rail closes
    // the burst first and then opens its own mouse gesture, jumping to 180 at offset 50.
    void burstEndsAtOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("focus lost") << "focus" << QStringList {"begin", "pos 11", "end"};
        QTest::newRow("hidden") << "hide" << QStringList {"begin", "pos 11", "end"};
        QTest::newRow("disabled") << "disable" << QStringList {"begin", "pos 11", "end"};
        QTest::newRow("a press starts a mouse gesture")
            << "press" << QStringList {"begin", "pos 11", "end", "begin", "pos 180"};
    }

    void burstEndsAtOnce()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, expected);
        QStringList log; // outlives the window, whose teardown may end a gesture
        QWidget window;
        auto* s = new NySlider(&window);
        MakeRail100(*s);
        s->SetValue(10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Record(*s, log);
        QTest::keyClick(s, Qt::Key_Right);
        if (how == QLatin1String("focus")) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(s, &out);
        } else if (how == QLatin1String("hide")) {
            s->hide();
        } else if (how == QLatin1String("disable")) {
            s->setEnabled(false);
        } else {
            QTest::mousePress(s, Qt::LeftButton, {}, RailPoint(*s, 50));
        }
        // Compared right after the trigger without running the event loop, so the end must have
        // been emitted synchronously.
        QCOMPARE(log, expected);
        if (how == QLatin1String("press"))
            QTest::mouseRelease(s, Qt::LeftButton, {}, RailPoint(*s, 50));
    }

    // A key step during a drag is part of the drag's gesture: no second begin is logged, and 0
    // steps to 1. A release without a move adds no pos.
    void keysDuringADragBelongToIt()
    {
        QStringList log;
        NySlider s;
        MakeRail100(s);
        Record(s, log);
        const QPoint start = s.GetPartRect(NySlider::PartThumb).center();
        QTest::mousePress(&s, Qt::LeftButton, {}, start);
        QTest::keyClick(&s, Qt::Key_Up);
        QTest::mouseRelease(&s, Qt::LeftButton, {}, start);
        QCOMPARE(log, (QStringList {"begin", "pos 1", "end"}));
        QVERIFY(!s.IsInGesture());
    }

    void hidingEndsADrag()
    {
        QStringList log; // outlives the window, whose teardown may end a gesture
        QWidget window;
        auto* s = new NySlider(&window);
        MakeRail100(*s);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Record(*s, log);
        const QPoint start = s->GetPartRect(NySlider::PartThumb).center();
        QTest::mousePress(s, Qt::LeftButton, {}, start);
        QTest::mouseMove(s, start + QPoint(10, 0));
        // Hiding cancels the drag and emits end at once.
        s->hide();
        QVERIFY(!s->IsDragging());
        // A release that comes after all the same starts nothing and ends nothing.
        const QPointF at = start + QPoint(10, 0);
        // A release delivered directly to the hidden slider must neither open nor close a gesture.
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, s->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(s, &release);
        QCOMPARE(log, (QStringList {"begin", "pos 36", "end"}));
        // Releasing on the window clears the button that QTest still treats as pressed.
        QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(1, 1)); // QTest's button state too
    }

    void theRailIsDrawnAlongTheAxis_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("value");
        QTest::newRow("horizontal") << false << 0;
        QTest::newRow("vertical, thumb at the bottom") << true << 0;
        QTest::newRow("vertical, thumb at the top") << true << 360;
    }

    // The default skins follow the orientation, as the skin-name checks show. The rail is checked
    // to be drawn solid along the axis and thin across it.
    void theRailIsDrawnAlongTheAxis()
    {
        QFETCH(bool, vertical);
        QFETCH(int, value);
        NySlider s; // the default skins
        s.SetVertical(vertical);
        s.SetRange(0, 360);
        s.SetValue(value);
        s.resize(vertical ? QSize(30, 120) : QSize(120, 30));
        QCOMPARE(s.GetRailSkin().startsWith(QLatin1String("skin_vslider_")), vertical);
        QCOMPARE(s.GetThumbSkin().startsWith(QLatin1String("skin_vslider_")), vertical);
        QImage image(s.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Rendering without DrawWindowBackground leaves only the slider's own painting in the
        // image, so any pixel left transparent was not painted.
        s.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // the slider's own paint only
        const QRect rail = s.GetPartRect(NySlider::PartRail);
        const QRect thumb = s.GetPartRect(NySlider::PartThumb);
        QVERIFY(vertical ? rail.height() > 80 : rail.width() > 80);
        // Along the axis through the rail's middle, every pixel outside the thumb is painted; across
        // it, the rail is a thin line, not a block.
        int painted = 0;
        int outside = 0;
        const int length = vertical ? rail.height() : rail.width();
        for (int i = 0; i < length; ++i) {
            const QPoint at = vertical ? QPoint(rail.center().x(), rail.top() + i)
                                       : QPoint(rail.left() + i, rail.center().y());
            if (thumb.contains(at))
                continue;
            ++outside;
            painted += qAlpha(image.pixel(at)) > 200 ? 1 : 0;
        }
        // Requiring more than 40 samples outside the thumb makes sure the painted == outside check
        // covers most of the rail.
        QVERIFY(outside > 40);
        QCOMPARE(painted, outside);
        QVERIFY((vertical ? rail.width() : rail.height()) <= 8);
        // The opposite way is not painted a thumb's width away from the axis.
        const QPoint beside = vertical ? QPoint(rail.center().x() + 12, rail.center().y())
                                       : QPoint(rail.center().x(), rail.center().y() + 12);
        // A point 12 pixels off the axis is checked only when the thumb does not cover it.
        if (!thumb.contains(beside))
            QCOMPARE(qAlpha(image.pixel(beside)), 0);
    }

    void propertiesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("min") << QByteArray("min") << QVariant(-20);
        QTest::newRow("max") << QByteArray("max") << QVariant(500);
        QTest::newRow("value") << QByteArray("value") << QVariant(42);
        QTest::newRow("vertical") << QByteArray("vertical") << QVariant(true);
        QTest::newRow("showValueTip") << QByteArray("showValueTip") << QVariant(true);
        QTest::newRow("thumbInRail") << QByteArray("thumbInRail") << QVariant(true);
        QTest::newRow("slowlyChangeValue") << QByteArray("slowlyChangeValue") << QVariant(true);
        QTest::newRow("drawFocusRect") << QByteArray("drawFocusRect") << QVariant(false);
        QTest::newRow("railSkin") << QByteArray("railSkin")
                                  << QVariant(QStringLiteral("skin_vslider_bg_png"));
        QTest::newRow("selectSkin") << QByteArray("selectSkin")
                                    << QVariant(QStringLiteral("skin_slider_pos_png"));
        QTest::newRow("thumbSkin") << QByteArray("thumbSkin")
                                   << QVariant(QStringLiteral("skin_vslider_thumb_png"));
        QTest::newRow("gestureIdleMs") << QByteArray("gestureIdleMs") << QVariant(120);
    }

    // The value in each row differs from the default, which is checked before writing, so a
    // passing read-back proves the write took effect.
    void propertiesRoundTrip()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        NySlider s;
        const QMetaProperty property
            = s.metaObject()->property(s.metaObject()->indexOfProperty(name.constData()));
        QVERIFY(property.isValid());
        QVERIFY(property.isWritable());
        QVERIFY(s.property(name.constData()) != value);
        QVERIFY(s.setProperty(name.constData(), value));
        QCOMPARE(s.property(name.constData()), value);
    }

    // A minimum above the maximum lifts the maximum, while a maximum below the minimum is ignored:
    // 300 then 200 leaves 300.
    void rangeProperties()
    {
        NySlider s;
        // A layout gives min before max; a minimum above the maximum lifts it.
        QVERIFY(s.setProperty("min", 300));
        QCOMPARE(s.GetMax(), 300);
        QVERIFY(s.setProperty("max", 200));
        QCOMPARE(s.GetMax(), 300);
        QVERIFY(s.setProperty("max", 400));
        // With the maximum at 400, a value of 1000 is clamped to 400.
        QVERIFY(s.setProperty("value", 1000));
        QCOMPARE(s.GetValue(), 400);
        // An unknown skin name is no image.
        QVERIFY(s.setProperty("thumbSkin", QStringLiteral("no_such_skin")));
        QCOMPARE(s.GetThumbSkin(), QString());
    }

    // Horizontal thumbs start at 100 * value / 360 from the left, so 180 gives 50 and 360 gives
    // 100. Vertical thumbs start at 100 - 100 * value / 360 from the top, so 0 gives 100. With
    // thumbInRail the rail background spans the full 114 pixels instead of 100.
    void partGeometry_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("thumbStart"); // along the axis, from the left or from the top
        QTest::addColumn<bool>("thumbInRail");
        QTest::addColumn<int>("railBackgroundLength");
        // Horizontal: 114 px, thumb 14: pos = 100 * value / 360.
        QTest::newRow("horizontal minimum") << false << 0 << 0 << false << 100;
        QTest::newRow("horizontal middle") << false << 180 << 50 << false << 100;
        QTest::newRow("horizontal maximum, thumb in rail") << false << 360 << 100 << true << 114;
        // Vertical: 114 px, thumb 14: measured up from the bottom edge.
        QTest::newRow("vertical minimum sits at the bottom") << true << 0 << 100 << false << 100;
        QTest::newRow("vertical maximum sits at the top") << true << 360 << 0 << false << 100;
    }

    void partGeometry()
    {
        QFETCH(bool, vertical);
        QFETCH(int, value);
        QFETCH(int, thumbStart);
        QFETCH(bool, thumbInRail);
        QFETCH(int, railBackgroundLength);
        NySlider s;
        s.SetVertical(vertical);
        // Vertical rows first get the horizontal thumb. They switch to the vertical thumb only
        // after its height is confirmed to be 14, the same length as the horizontal thumb's width.
        s.SetSkins(vertical ? QStringLiteral("skin_vslider_bg_png") : QStringLiteral("skin_slider_bg_png"),
            QString(), QStringLiteral("skin_slider_thumb_png"));
        // The same 14-pixel thumb length either way: use a thumb of that length along the axis.
        if (vertical) {
            QCOMPARE(SkinImage::Get(QStringLiteral("skin_vslider_thumb_png"))->Size().height(), 14);
            s.SetSkins(
                QStringLiteral("skin_vslider_bg_png"), QString(), QStringLiteral("skin_vslider_thumb_png"));
        }
        s.SetThumbInRail(thumbInRail);
        s.SetRange(0, 360);
        s.SetValue(value);
        s.resize(vertical ? QSize(30, 114) : QSize(114, 30));
        const QRect thumb = s.GetPartRect(NySlider::PartThumb);
        QCOMPARE(vertical ? thumb.top() : thumb.left(), thumbStart);
        const QRect bg = s.GetPartRect(NySlider::PartRailBackground);
        QCOMPARE(vertical ? bg.height() : bg.width(), railBackgroundLength);
        // Across the axis the thumb is centred and at least as thick as the rail.
        const QRect rail = s.GetPartRect(NySlider::PartRail);
        QCOMPARE(vertical ? thumb.center().x() : thumb.center().y(),
            vertical ? rail.center().x() : rail.center().y());
    }

    // Rows map a frame count and a state bit mask to a frame index. One frame always gives 0, and
    // five frames gave 0 here. With two frames, bit 2 gives 1. With three frames, bits 1 and 2
    // give 1 and 2, and bit 16 falls back to 0. With four frames, bit 16 gives 3.
    void skinIndex_data()
    {
        QTest::addColumn<int>("states");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("expected");
        QTest::newRow("one state") << 1 << 2 << 0;
        QTest::newRow("two states, pushed") << 2 << 2 << 1;
        QTest::newRow("two states, hover") << 2 << 1 << 0;
        QTest::newRow("three states, hover") << 3 << 1 << 1;
        QTest::newRow("three states, focus") << 3 << 2 << 2;
        QTest::newRow("three states, disabled") << 3 << 16 << 0;
        QTest::newRow("four states, disabled") << 4 << 16 << 3;
        QTest::newRow("four states, normal") << 4 << 0 << 0;
        QTest::newRow("five states") << 5 << 2 << 0;
    }

    void skinIndex()
    {
        QFETCH(int, states);
        QFETCH(int, bits);
        QFETCH(int, expected);
        QCOMPARE(SliderSkinIndex(states, bits), expected);
    }

    // Both sliders share a single SimpleTooltip. It appears while the mouse is over a thumb,
    // showing the value as text. It hides when the mouse leaves the thumb, and it is destroyed
    // only when the last slider using it is deleted.
    void valueTipFollowsTheThumbAndIsShared()
    {
        QWidget window;
        window.resize(300, 100);
        auto* a = new NySlider(&window);
        auto* b = new NySlider(&window);
        a->SetShowValueTip(true);
        b->SetShowValueTip(true);
        MakeRail100(*a);
        MakeRail100(*b);
        b->move(0, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No tip may exist before the first hover, or the identity checks below would prove
        // nothing.
        QVERIFY(!SimpleTooltip::Existing());
        QTest::mouseMove(a, a->GetPartRect(NySlider::PartThumb).center());
        SimpleTooltip* tip = SimpleTooltip::Existing();
        QVERIFY(tip);
        QVERIFY(tip->isVisible());
        QCOMPARE(tip->Text(), QStringLiteral("0"));
        QTest::mouseMove(b, b->GetPartRect(NySlider::PartThumb).center());
        QCOMPARE(SimpleTooltip::Existing(), tip);
        // Leaving the thumb hides it; the window stays while a slider holds it.
        QTest::mouseMove(a, QPoint(a->width() - 2, 1));
        QTest::mouseMove(b, QPoint(b->width() - 2, 1));
        QVERIFY(!tip->isVisible());
        delete a;
        QCOMPARE(SimpleTooltip::Existing(), tip);
        delete b;
        QVERIFY(!SimpleTooltip::Existing());
    }

    // The accessible interface reports role, name, range and value. A value set through it counts
    // as a user change: it is clamped from 400 to 360 and emits once, unlike SetValue.
    void accessibility()
    {
        NySlider s;
        s.setAccessibleName(QStringLiteral("Music volume"));
        MakeRail100(s);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&s);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Slider);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Music volume"));
        QAccessibleValueInterface* value = iface->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 0);
        QCOMPARE(value->maximumValue().toInt(), 360);
        s.SetValue(42);
        QCOMPARE(value->currentValue().toInt(), 42);
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("42"));
        // Assistive technology changing the value is a user change.
        QSignalSpy spy(&s, &NySlider::EventSliderPos);
        value->setCurrentValue(400);
        QCOMPARE(s.GetValue(), 360);
        QCOMPARE(spy.size(), 1);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestNySlider)
#include "test_nyslider.moc"
