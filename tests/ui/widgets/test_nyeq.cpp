// The EQ graph offscreen: thumbs shown per model and placed by the geometry, the thumbs' events
// coming out with their ids, the Q markers, the overlay's visibility, tiny sizes, painting and
// accessibility.
#include "model/EqCurveSet.h"
#include "model/ParamBlock.h"
#include "model/ValueScales.h"
#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/EqWideLine.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NyEqCurve.h"
#include "ui/widgets/NyEqCurveEx.h"
#include "ui/widgets/NyEqGrid.h"
#include "ui/widgets/SMoveThumb.h"

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Default graph size used by Show and by the unshown graph below; several checks expect the client
// rect {0, 0, 1200, 630} and the 13 + 29 grid lines for exactly this size.
constexpr QSize kGraphSize(1200, 630);

// Every band in these cases is built here with kind 1 and the peaking type, so the expected
// positions and the accessible texts below all depend on these fields.
EqBand Peak(double frequency, double gain, double q)
{
    EqBand b;
    b.kind = 1;
    b.type = EqPeaking;
    b.frequency = frequency;
    b.gain = gain;
    b.q = q;
    return b;
}

// Three peaks (the third at 1000 Hz, +3 dB, Q 1.41), a high-pass at 40 Hz and a low-pass at 12 kHz.
std::unique_ptr<EqCurveModel> ThreeBandModel()
{
    // SelectBand(-1) at the end leaves no band selected, so the Q markers stay hidden and no
    // selected-band fill is drawn until a case selects one, usually through SetBand.
    auto model = std::make_unique<EqCurveModel>();
    const std::vector<EqBand> bands
        = {Peak(100.0, -6.0, 0.7), Peak(300.0, 0.0, 1.0), Peak(1000.0, 3.0, 1.41)};
    model->InitBands(3, bands);
    model->SetHighPass(EqPassQ0707, 40.0, -12.0, 1.0);
    model->SetLowPass(EqPassQ0707, 12000.0, -12.0, 1.0);
    model->SelectBand(-1);
    return model;
}

// Centre in the parent's coordinates, using integer halves of the size: an 18 x 18 widget at (100,
// 200) gives (109, 209). This matches how the graph is expected to place thumb centres.
QPoint Centre(const QWidget* w)
{
    return w->geometry().topLeft() + QPoint(w->width() / 2, w->height() / 2);
}

// Counts the ids in the inclusive range [first, last]. isVisibleTo is used instead of isVisible,
// so the count also works for a graph that was never shown, where isVisible would be false for
// every thumb.
int VisibleThumbs(const NyEQ& eq, int first, int last)
{
    int n = 0;
    for (int id = first; id <= last; ++id)
        n += eq.Thumb(id)->isVisibleTo(&eq) ? 1 : 0;
    return n;
}

// Shown, but not on a screen: from here on a resize reaches the graph at once, as in a window.
void Show(NyEQ& eq, QSize size = kGraphSize)
{
    // WA_DontShowOnScreen must be set before show() so that the widget gets its show and resize
    // events without a window appearing. Resizing first means the first layout already uses the
    // requested size.
    eq.setAttribute(Qt::WA_DontShowOnScreen);
    eq.resize(size);
    eq.show();
}

QImage Render(NyEQ& eq)
{
    // The image is filled white first and only DrawChildren is passed, so Qt paints no window
    // background. Pixels the graph leaves untouched stay exactly white, and the fill check
    // compares against that white.
    QImage image(eq.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    eq.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Whether some pixel of column x within `reach` rows of y is near `color`.
bool ColumnHasColorNear(const QImage& image, int x, int y, const QColor& color, int reach = 2)
{
    // Checks at most 2 * reach + 1 rows and skips rows outside the image. A pixel matches when
    // each channel is within 60 of the target, so (30, 150, 20) counts as near (0, 160, 0), which
    // allows for antialiasing.
    for (int dy = -reach; dy <= reach; ++dy) {
        if (y + dy < 0 || y + dy >= image.height())
            continue;
        const QColor c = image.pixelColor(x, y + dy);
        if (std::abs(c.red() - color.red()) < 60 && std::abs(c.green() - color.green()) < 60
            && std::abs(c.blue() - color.blue()) < 60)
            return true;
    }
    return false;
}

// Whether some pixel of column x within `reach` rows of y is mostly magenta (on a black graph, where
// a one-pixel line's antialiasing only dims it).
bool ColumnHasMagentaNear(const QImage& image, int x, int y, int reach = 2)
{
    // Same row window as ColumnHasColorNear, but the test is by shape rather than distance: red
    // and blue above 80 with green below 40. A dimmed (120, 10, 120) passes, while a grey grid
    // pixel such as (100, 100, 100) fails on green.
    for (int dy = -reach; dy <= reach; ++dy) {
        if (y + dy < 0 || y + dy >= image.height())
            continue;
        const QColor c = image.pixelColor(x, y + dy);
        if (c.red() > 80 && c.blue() > 80 && c.green() < 40)
            return true;
    }
    return false;
}

} // namespace

// QtTest runs the private slots in order. initTestCase runs once first, and each *_data slot
// supplies the rows for the slot of the same name without the suffix.
class TestNyEq : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // With the shared timeline's timer off, nothing animates between a call and the check that
        // follows it. The shared frequency table is built once here, before any case creates a
        // graph.
        AnimationTimeline::Instance().SetTimerEnabled(false);
        EqFrequencyTable::Shared().Build(10.0);
    }

    void thumbCountPerPage_data()
    {
        // One row per entry of EqCurveSet::AllRows, carrying that page and channel's band count,
        // so each channel's model is checked against its own number of band thumbs.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("bands");
        for (const EqChannelRows& rows : EqCurveSet::AllRows())
            QTest::addRow("page %d channel %d", rows.page, rows.channel)
                << rows.page << rows.channel << rows.bands;
    }

    void thumbCountPerPage()
    {
        QFETCH(int, page);
        QFETCH(int, channel);
        QFETCH(int, bands);
        // A fresh set per row from the factory defaults, so no row sees another row's edits.
        EqCurveSet set(FactoryDefaultBlock());
        // Never shown, like the graph on a hidden page: its resize event is still pending, and the
        // model is placed for the size it has.
        NyEQ eq;
        // Resized but never shown, so the layout must come from SetModel using the size the widget
        // already has.
        eq.resize(kGraphSize);
        eq.SetModel(set.Model(page, channel));
        QCOMPARE(eq.Geometry().Client(), (EqRect {0, 0, 1200, 630}));
        QCOMPARE(eq.Grid()->LineCount(), 13 + 29);
        QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kLastBandThumbId), bands);
        for (int b = 0; b < bands; ++b)
            QVERIFY(eq.Thumb(NyEQ::kFirstBandThumbId + b)->isVisibleTo(&eq));
        QVERIFY(eq.Thumb(NyEQ::kHighPassThumbId)->isVisibleTo(&eq));
        QVERIFY(eq.Thumb(NyEQ::kLowPassThumbId)->isVisibleTo(&eq));
        // The Q markers need ShowQMarkers and a selected band, and neither happens here, so both
        // stay hidden.
        QCOMPARE(VisibleThumbs(eq, NyEQ::kLeftQMarkerId, NyEQ::kRightQMarkerId), 0);
        // Band thumbs are labelled from 1, while their ids count on from kFirstBandThumbId: the
        // third band reads "3" and carries the id property 902.
        QCOMPARE(eq.Thumb(NyEQ::kFirstBandThumbId + 2)->GetText(), QStringLiteral("3"));
        QCOMPARE(eq.Thumb(NyEQ::kFirstBandThumbId + 2)->property("id").toInt(), 902);
    }

    void thumbsSitWhereTheGeometryPutsThem()
    {
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        NyEQ eq;
        Show(eq);
        eq.SetModel(model.get());
        const EqGeometry& g = eq.Geometry();
        // The graph is shown before the model is attached, so the geometry is already valid when
        // the thumbs are placed.
        QVERIFY(g.IsValid());
        QCOMPARE(g.Client(), (EqRect {0, 0, 1200, 630}));
        const auto modelSlots = model->Slots();
        for (int b = 0; b < 3; ++b) {
            const EqBand& band = modelSlots[static_cast<size_t>(b)];
            // Each band thumb is centred exactly on the rounded frequency and gain positions of
            // its slot.
            QCOMPARE(Centre(eq.Thumb(NyEQ::kFirstBandThumbId + b)),
                QPoint(g.XFromFreq(band.frequency), g.YFromGain(band.gain)));
        }
        const EqPoint hp = g.HighPassThumbCentre(40.0);
        const EqPoint lp = g.LowPassThumbCentre(12000.0);
        QCOMPARE(Centre(eq.Thumb(NyEQ::kHighPassThumbId)), QPoint(hp.x, hp.y));
        QCOMPARE(Centre(eq.Thumb(NyEQ::kLowPassThumbId)), QPoint(lp.x, lp.y));
        // The high-pass thumb sits on the filter line, not at a gain position.
        QCOMPARE(hp.y, g.FilterLineY());

        // A high-pass at 5 Hz sits at 17 Hz; a low-pass at 21000 Hz at 22000 Hz, pulled in just far
        // enough that the thumb is not cut off at the right edge.
        model->SetHighPass(EqPassQ0707, 5.0, -12.0, 1.0);
        model->SetLowPass(EqPassQ0707, 21000.0, -12.0, 1.0);
        // Model edits do not move the thumbs by themselves; RefreshThumbsAndCurve has to be called
        // before the positions are read.
        eq.RefreshThumbsAndCurve();
        QCOMPARE(Centre(eq.Thumb(NyEQ::kHighPassThumbId)).x(), g.XFromFreq(17.0));
        const QRect lpf = eq.Thumb(NyEQ::kLowPassThumbId)->geometry();
        // The low-pass thumb is pushed left until its right edge is the last pixel column, which
        // puts its centre left of the 22000 Hz position.
        QCOMPARE(lpf.right(), eq.width() - 1);
        QVERIFY(g.XFromFreq(22000.0) > Centre(eq.Thumb(NyEQ::kLowPassThumbId)).x());
        // The range runs from the first band thumb to the right Q marker, and every visible thumb
        // in it, filter thumbs included, must lie wholly inside the graph.
        for (int id = NyEQ::kFirstBandThumbId; id <= NyEQ::kRightQMarkerId; ++id) {
            if (eq.Thumb(id)->isVisibleTo(&eq))
                QVERIFY2(eq.rect().contains(eq.Thumb(id)->geometry()), qPrintable(QString::number(id)));
        }
    }

    void noModelMeansNoThumbsAndAFlatLine()
    {
        NyEQ eq;
        Show(eq);
        // The line colour is set before detaching, so the flat line is drawn in a known green that
        // the scan can look for.
        eq.Curve()->SetColorLine(QColor(0, 160, 0));
        eq.SetModel(nullptr);
        QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kRightQMarkerId), 0);
        // ZeroDbY is truncated to an int; the two-row reach of ColumnHasColorNear absorbs that
        // rounding.
        const int y0 = static_cast<int>(eq.Geometry().ZeroDbY());
        QImage image = Render(eq);
        // Columns near the left, middle and right edges, so the whole 0 dB line is flat and not
        // only part of it.
        for (const int x : {100, 600, 1100})
            QVERIFY(ColumnHasColorNear(image, x, y0, QColor(0, 160, 0)));

        // Attached and then detached again: the thumbs go.
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        eq.SetModel(model.get());
        QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kLastBandThumbId), 3);
        eq.SetModel(nullptr);
        QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kRightQMarkerId), 0);

        // A model without storage (its allocation failed) reads as flat with no bands.
        EqCurveModel empty;
        // The empty model is only attached, never filled, and both the thumbs and the curve must
        // treat it as having no bands.
        eq.SetModel(&empty);
        QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kRightQMarkerId), 0);
        image = Render(eq);
        QVERIFY(ColumnHasColorNear(image, 600, y0, QColor(0, 160, 0)));
    }

    void curveFollowsTheModel()
    {
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        NyEQ eq;
        Show(eq);
        eq.Curve()->SetColorLine(QColor(0, 160, 0));
        eq.SetModel(model.get());
        const EqGeometry& g = eq.Geometry();
        // The sum at the third band's point: about +3 dB above the 0 dB line.
        const int i = 1024 * 2 / 3; // somewhere right of 1 kHz is still near the peak's skirt
        // i is 2048 / 3 truncated, which is 682. The pixel at PointX(682) and CurveY(Total()[682])
        // must show the line colour, so the drawn curve follows the model's summed response point
        // by point.
        const int x = static_cast<int>(g.PointX(i));
        const int y = static_cast<int>(g.CurveY(model->Total()[static_cast<size_t>(i)]));
        QVERIFY(ColumnHasColorNear(Render(eq), x, y, QColor(0, 160, 0)));
        // A selected band is filled between its curve and 0 dB (beside the 1 kHz grid line).
        model->SetBand(2, Peak(1000.0, 9.0, 1.41));
        eq.RefreshThumbsAndCurve();
        // Five pixels right of the 1 kHz grid line, at 4 dB, which is between 0 dB and the raised
        // peak, so only the fill can colour this pixel.
        const QPoint between(g.XFromFreq(1000.0) + 5, static_cast<int>(g.CurveY(4.0)));
        QColor fill = Render(eq).pixelColor(between);
        QVERIFY2(fill != QColor(Qt::white), qPrintable(fill.name()));
        model->SelectBand(-1);
        eq.RefreshThumbsAndCurve();
        fill = Render(eq).pixelColor(between);
        // Once nothing is selected, the same pixel has to be exact white, so the unselected curve
        // draws no fill there.
        QCOMPARE(fill, QColor(Qt::white));
    }

    void thumbDragComesOutWithItsIdAndProposedPosition()
    {
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        NyEQ eq;
        Show(eq);
        eq.SetModel(model.get());
        // The log records begin, end and click in the order they are emitted; ThumbMoving is spied
        // on separately so its arguments can be checked.
        QStringList log;
        connect(
            &eq, &NyEQ::ThumbGestureBegin, &eq, [&](int id) { log << QStringLiteral("begin %1").arg(id); });
        connect(&eq, &NyEQ::ThumbGestureEnd, &eq, [&](int id) { log << QStringLiteral("end %1").arg(id); });
        connect(&eq, &NyEQ::ThumbClicked, &eq, [&](int id) { log << QStringLiteral("click %1").arg(id); });
        QSignalSpy moving(&eq, &NyEQ::ThumbMoving);

        SMoveThumb* thumb = eq.Thumb(902);
        const QPoint start = thumb->pos();
        // Press at (9, 9) inside the thumb, then move to (39, -11), a step of (+30, -20) that goes
        // above the thumb's own rect.
        QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(9, 9));
        QTest::mouseMove(thumb, QPoint(39, -11)); // +30, −20
        QCOMPARE(moving.size(), 1);
        QCOMPARE(moving.at(0).at(0).toInt(), 902);
        // The second argument is -1 for a band thumb; the Q markers further down send their band
        // index in this place.
        QCOMPARE(moving.at(0).at(1).toInt(), -1);
        const QPoint proposed = moving.at(0).at(2).toPoint();
        QCOMPARE(proposed, start + QPoint(30, -20));
        // The fourth argument is the thumb's position before the drag, which is unchanged.
        QCOMPARE(moving.at(0).at(3).toPoint(), start);
        QCOMPARE(thumb->pos(), start); // the graph does not move it: the owner decides
        // What the proposal means: frequency and gain at the thumb's centre there.
        const NyEQ::Value value = eq.ValueAt(902, proposed);
        // ValueAt reads the proposed top-left as the thumb's centre offset by (9, 9), so the
        // expected values are taken at that centre.
        const QPoint centre = proposed + QPoint(9, 9);
        QCOMPARE(value.frequency, eq.Geometry().FreqFromX(centre.x()));
        QCOMPARE(value.gain, eq.Geometry().GainFromY(centre.y()));
        // The move goes right and up from 1000 Hz at +3 dB, so both values must come out higher.
        QVERIFY(value.frequency > 1000.0 && value.gain > 3.0);
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(9, 9));
        // One press, move and release inside the thumb gives begin, end and then click, in that
        // order.
        QCOMPARE(log, (QStringList {"begin 902", "end 902", "click 902"}));

        // A filter thumb moves only sideways.
        SMoveThumb* hpf = eq.Thumb(NyEQ::kHighPassThumbId);
        // The pointer moves by (+30, +32), but the proposal keeps only the horizontal +30.
        QTest::mousePress(hpf, Qt::LeftButton, {}, QPoint(20, 8));
        QTest::mouseMove(hpf, QPoint(50, 40));
        QCOMPARE(moving.size(), 2);
        QCOMPARE(moving.at(1).at(0).toInt(), NyEQ::kHighPassThumbId);
        QCOMPARE(moving.at(1).at(2).toPoint(), hpf->pos() + QPoint(30, 0));
        // Released away from the thumb: no click.
        QTest::mouseRelease(hpf, Qt::LeftButton, {}, QPoint(200, 200));
        // The gesture still ends, and the high-pass thumb's id, 926, is in the end entry; there is
        // no click after it.
        QCOMPARE(log.last(), QStringLiteral("end 926"));
    }

    void wheelAndDoubleClickOnABandThumb()
    {
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        NyEQ eq;
        Show(eq);
        eq.SetModel(model.get());
        QSignalSpy wheel(&eq, &NyEQ::BandThumbWheel);
        QSignalSpy doubleClick(&eq, &NyEQ::BandThumbDoubleClicked);
        QSignalSpy begin(&eq, &NyEQ::ThumbGestureBegin);
        SMoveThumb* thumb = eq.Thumb(900);
        // One notch up is an angle delta of (0, 120) with no pixel delta. The signal carries the
        // band thumb's id, 900, and the delta of 120.
        QWheelEvent up(QPointF(9, 9), QPointF(thumb->mapToGlobal(QPoint(9, 9))), QPoint(), QPoint(0, 120),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QVERIFY(QCoreApplication::sendEvent(thumb, &up));
        QCOMPARE(wheel.size(), 1);
        QCOMPARE(wheel.at(0), (QList<QVariant> {900, 120}));
        // A double click: press, release, then the second press as a double click, and its release.
        QTest::mouseClick(thumb, Qt::LeftButton, {}, QPoint(9, 9));
        QTest::mouseDClick(thumb, Qt::LeftButton, {}, QPoint(9, 9));
        // Exactly one double-click signal, carrying the band thumb's id.
        QCOMPARE(doubleClick.size(), 1);
        QCOMPARE(doubleClick.at(0).at(0).toInt(), 900);
        QCOMPARE(begin.size(), 1); // the double click's second press starts no second drag
        QVERIFY(!thumb->IsDragging());
        // The wheel over a filter thumb is not a band's.
        QWheelEvent overFilter(QPointF(5, 5), QPointF(), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(eq.Thumb(NyEQ::kHighPassThumbId), &overFilter);
        QCOMPARE(wheel.size(), 1);
    }

    void qMarkersAroundTheSelectedBand()
    {
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        NyEQ eq;
        Show(eq);
        eq.SetModel(model.get());
        model->SetBand(1, Peak(300.0, 4.0, 0.40)); // selects band 1
        // The markers appear only because SetBand selected a band before this call.
        eq.ShowQMarkers();
        QVERIFY(eq.QMarkersOn());
        SMoveThumb* left = eq.Thumb(NyEQ::kLeftQMarkerId);
        SMoveThumb* right = eq.Thumb(NyEQ::kRightQMarkerId);
        QVERIFY(left->isVisibleTo(&eq) && right->isVisibleTo(&eq));
        const EqGeometry& g = eq.Geometry();
        // For the first placement the marker centres come from the truncating conversions, 101
        // pixels to each side of the band's point.
        const QPoint centre(g.XFromFreqTruncated(300.0), g.YFromGainTruncated(4.0));
        QCOMPARE(Centre(left), centre - QPoint(101, 0));
        QCOMPARE(Centre(right), centre + QPoint(101, 0));
        // Both markers report the index of the selected band.
        QCOMPARE(left->GetIndex(), 1);
        QCOMPARE(right->GetIndex(), 1);

        // The markers follow the band on the next refresh (rounded centre).
        model->SetBand(1, Peak(600.0, 4.0, 0.40));
        eq.RefreshThumbsAndCurve();
        // After a refresh, the right marker follows the rounding conversions at the band's new 600
        // Hz.
        QCOMPARE(Centre(right), QPoint(g.XFromFreq(600.0) + 101, g.YFromGain(4.0)));

        // A drag of a marker carries its band index.
        QSignalSpy moving(&eq, &NyEQ::ThumbMoving);
        // A plain drag of 10 pixels to the right: a single ThumbMoving that carries the marker id
        // and band 1.
        QTest::mousePress(right, Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseMove(right, QPoint(16, 8));
        QCOMPARE(moving.size(), 1);
        QCOMPARE(moving.at(0).at(0).toInt(), NyEQ::kRightQMarkerId);
        QCOMPARE(moving.at(0).at(1).toInt(), 1);
        QTest::mouseRelease(right, Qt::LeftButton, {}, QPoint(16, 8));

        // Nothing selected: hidden, band −1.
        model->SelectBand(-1);
        eq.RefreshThumbsAndCurve();
        // With no selection the markers are hidden and their index goes back to -1.
        QVERIFY(!left->isVisibleTo(&eq) && !right->isVisibleTo(&eq));
        QCOMPARE(left->GetIndex(), -1);
    }

    void tinyAndBackAgain()
    {
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        NyEQ eq;
        Show(eq);
        eq.SetModel(model.get());
        model->SetBand(0, Peak(100.0, -6.0, 0.7));
        eq.ShowQMarkers();
        // Three bands, two filters and two Q markers, because SetBand selected band 0 and
        // ShowQMarkers was called.
        QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kRightQMarkerId), 3 + 2 + 2);
        QSignalSpy moving(&eq, &NyEQ::ThumbMoving);
        QSignalSpy begin(&eq, &NyEQ::ThumbGestureBegin);

        // Each size invalidates the geometry: too small, empty, too short, and too narrow. The
        // graph is shown, so each resize reaches it at once.
        for (const QSize tiny : {QSize(20, 20), QSize(0, 0), QSize(1200, 30), QSize(30, 630)}) {
            eq.resize(tiny);
            QVERIFY(!eq.Geometry().IsValid());
            QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kRightQMarkerId), 0);
            // Neither a refresh nor ShowQMarkers may bring thumbs back while the geometry is
            // invalid, and the grid keeps no lines.
            eq.RefreshThumbsAndCurve();
            eq.ShowQMarkers();
            QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kRightQMarkerId), 0);
            QCOMPARE(eq.Grid()->LineCount(), 0);
            // Painting is skipped at 0 x 0, where the image would be null.
            if (!tiny.isEmpty())
                Render(eq); // paints only the background, without dividing by zero
            // Thumb events are dropped.
            emit eq.Thumb(900)->EventGestureBegin();
            emit eq.Thumb(900)->EventThumbMoving(-1, 5, 5, 0, 0);
            QCOMPARE(moving.size(), 0);
            QCOMPARE(begin.size(), 0);
            const NyEQ::Value value = eq.ValueAt(900, QPoint(5, 5));
            // ValueAt still returns finite numbers at invalid sizes.
            QVERIFY(std::isfinite(value.frequency) && std::isfinite(value.gain));
        }

        // Going back to the full size alone must restore all seven thumbs, their positions and the
        // grid.
        eq.resize(kGraphSize);
        QVERIFY(eq.Geometry().IsValid());
        QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kRightQMarkerId), 3 + 2 + 2);
        const EqGeometry& g = eq.Geometry();
        QCOMPARE(Centre(eq.Thumb(901)), QPoint(g.XFromFreq(300.0), g.YFromGain(0.0)));
        QCOMPARE(eq.Grid()->LineCount(), 13 + 29);
    }

    void settingsReshapeThePlot()
    {
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        NyEQ eq;
        Show(eq);
        eq.SetModel(model.get());
        // setProperty returns true only for declared Qt properties, so these checks also confirm
        // the names exist. The plot then narrows to 1200 - 60 - 24 = 1116 pixels.
        QVERIFY(eq.setProperty("ldist", 60));
        QVERIFY(eq.setProperty("rdist", 24));
        QCOMPARE(eq.Geometry().PlotW(), 1200 - 60 - 24);
        QCOMPARE(Centre(eq.Thumb(900)).x(), eq.Geometry().XFromFreq(100.0));
        // nKedu 0 invalidates the geometry and hides every thumb.
        QVERIFY(eq.setProperty("nKedu", 0));
        QVERIFY(!eq.Geometry().IsValid());
        QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kRightQMarkerId), 0);
        QVERIFY(eq.setProperty("nKedu", 12));
        // nKedu is restored first, and then a dbMin of 12 invalidates the geometry again.
        // SetDbMin(-24) makes it valid and shows the band thumbs once more.
        QVERIFY(eq.setProperty("dbMin", 12));
        QVERIFY(!eq.Geometry().IsValid());
        eq.SetDbMin(-24);
        QCOMPARE(VisibleThumbs(eq, NyEQ::kFirstBandThumbId, NyEQ::kLastBandThumbId), 3);
    }

    void gridLabels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << kGraphSize;
        // The graph of a 1024 x 630 window: "20kHz" would reach past the right edge.
        QTest::newRow("narrow") << QSize(712, 139);
    }

    void gridLabels()
    {
        QFETCH(QSize, size);
        NyEQ eq;
        Show(eq, size);
        QStringList texts;
        // The grid's labels are read in its order: dB labels from the top, then frequencies from
        // the left.
        for (const NyEqGrid::Label& label : eq.Grid()->Labels())
            texts << label.text;
        QCOMPARE(texts,
            (QStringList {"12dB", "6dB", "0dB", "-6dB", "-12dB", "-18dB", "-24dB", "20Hz", "50Hz", "100Hz",
                "200Hz", "500Hz", "1kHz", "2kHz", "5kHz", "10kHz", "20kHz"}));
        // The dB labels end 2 pixels left of the plot; every label lies inside the graph.
        const NyEqGrid::Label& top = eq.Grid()->Labels().front();
        // The top label's right edge lands at x 34 at both sizes.
        QCOMPARE(top.topLeft.x() + top.prepared.size().width(), 34.0);
        if (size == kGraphSize)
            QCOMPARE(top.topLeft.y(), 18.0 - 7.0);
        for (const NyEqGrid::Label& label : eq.Grid()->Labels()) {
            const QRectF r(label.topLeft, label.prepared.size());
            QVERIFY2(QRectF(eq.rect()).contains(r), qPrintable(label.text));
        }
    }

    void overlayLeavesOutTheCurrentChannel()
    {
        EqCurveSet set(FactoryDefaultBlock());
        NyEQ eq;
        Show(eq);
        // The overlay is a child of the graph that can be found by this object name.
        NyEqCurveEx* overlay = eq.Overlay();
        QCOMPARE(overlay->objectName(), QStringLiteral("eqshowgraphic"));
        overlay->RegisterOutputCurves(set);
        overlay->SetCurveVisibility({true, true, true, true, true, true});
        overlay->SetCurrentKey(32); // main page, L&R
        overlay->SetDrawing(true);
        overlay->Rebuild();
        // With every curve visible, the current key 32 hides 30 and 31 while the rest stay shown.
        QVERIFY(!overlay->IsCurveShown(30));
        QVERIFY(!overlay->IsCurveShown(31));
        for (const int key : {40, 50, 60, 61})
            QVERIFY(overlay->IsCurveShown(key));

        overlay->SetCurrentKey(61);
        // The six flags, together with the new current key 61, decide which keys are shown, and
        // each key is checked in turn.
        overlay->SetCurveVisibility({true, false, true, false, true, true});
        overlay->Rebuild();
        QVERIFY(overlay->IsCurveShown(30));
        QVERIFY(!overlay->IsCurveShown(31));
        QVERIFY(overlay->IsCurveShown(40));
        QVERIFY(!overlay->IsCurveShown(50));
        QVERIFY(overlay->IsCurveShown(60));
        QVERIFY(!overlay->IsCurveShown(61));
        // A key that was never registered reads as not shown.
        QVERIFY(!overlay->IsCurveShown(0)); // never registered
    }

    void overlayDrawsTheShownCurvesInTheirColours()
    {
        ParamBlock block = FactoryDefaultBlock();
        // Three parameters are stored at consecutive indices from the band's first parameter; the
        // values follow the comment on this line.
        const int band = EqCurveSet::Rows(4, 0)->firstBandMode; // center, band 1: +9 dB at 1000 Hz
        StoreParam(band, 1, block);
        StoreParam(band + 1, 204, block);
        StoreParam(band + 2, kGainZeroValue + 90, block);
        // The set is built after the block is edited, so its models include the +9 dB band.
        EqCurveSet set(block);
        NyEQ eq;
        Show(eq);
        // The black background is what ColumnHasMagentaNear relies on.
        eq.SetColorBkgnd(Qt::black);
        eq.SetModel(set.Model(0, 0));
        NyEqCurveEx* overlay = eq.Overlay();
        overlay->RegisterOutputCurves(set);
        overlay->SetColor3(QColor(0xff, 0x00, 0xff));
        // Only the third flag is on, and the current key 0 does not hide the center curve.
        overlay->SetCurveVisibility({false, false, true, false, false, false});
        overlay->SetCurrentKey(0);
        overlay->SetDrawing(true);
        overlay->Rebuild();
        // On the center curve's point near 1500 Hz, away from the grid lines.
        const EqGeometry& g = eq.Geometry();
        // The curve point index nearest 1500 Hz, truncated, so that x is the exact x of a point on
        // the drawn curve.
        const int i = static_cast<int>((g.XFromFreq(1500.0) - g.PlotLeft()) / g.XStep());
        const int x = static_cast<int>(g.PointX(i));
        const int y = static_cast<int>(g.CurveY(set.Model(4, 0)->Total()[static_cast<size_t>(i)]));
        // A smaller y is higher, so the center curve there is above +3 dB and well clear of the 0
        // dB line.
        QVERIFY(y < g.CurveY(3.0));
        QVERIFY(ColumnHasMagentaNear(Render(eq), x, y));
        overlay->SetCurrentKey(40); // now the channel being edited: left out
        overlay->Rebuild();
        QVERIFY(!ColumnHasMagentaNear(Render(eq), x, y));
        overlay->SetCurrentKey(0);
        overlay->Rebuild();
        // With drawing off, the overlay paints nothing even though the curve is registered and
        // visible.
        overlay->SetDrawing(false);
        QVERIFY(!ColumnHasMagentaNear(Render(eq), x, y));
    }

    void bandInformationAndBypassTexts()
    {
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        NyEQ eq;
        Show(eq);
        eq.SetModel(model.get());
        // The bypass text has id 4004 and starts hidden; once shown it has to lie inside the
        // graph.
        QCOMPARE(eq.BypassText()->property("id").toInt(), 4004);
        QCOMPARE(eq.BypassText()->text(), QStringLiteral("EQ BYPASS"));
        QVERIFY(!eq.BypassText()->isVisibleTo(&eq));
        eq.SetBypassTextVisible(true);
        QVERIFY(eq.BypassText()->isVisibleTo(&eq));
        QVERIFY(eq.rect().contains(eq.BypassText()->geometry()));

        QLabel* info = eq.BandInfoText();
        QCOMPARE(info->property("id").toInt(), 4005);
        eq.ShowBandInfo(901, QStringLiteral("300.0Hz\n0.0dB\nQ:1.00"));
        const QRect thumb = eq.Thumb(901)->geometry();
        QVERIFY(info->isVisibleTo(&eq));
        // The info text is placed 5 pixels left of the thumb and 10 pixels below its bottom.
        QCOMPARE(info->pos(), QPoint(thumb.x() - 5, thumb.y() + thumb.height() + 10));
        // A band at the bottom gets its text above the thumb, inside the graph.
        model->SetBand(0, Peak(100.0, -24.0, 0.7));
        eq.RefreshThumbsAndCurve();
        eq.ShowBandInfo(900, QStringLiteral("100.0Hz\n-24.0dB\nQ:0.70"));
        QVERIFY(eq.rect().contains(info->geometry()));
        // At -24 dB there is no room below the thumb, so the text goes above it instead.
        QVERIFY(info->geometry().bottom() < eq.Thumb(900)->geometry().top());
        eq.HideBandInfo();
        QVERIFY(!info->isVisibleTo(&eq));
    }

    void wideLineCoversItsWidth_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("width");
        QTest::newRow("2 px on a pixel edge") << 50.0 << 2.0;
        QTest::newRow("2 px through a pixel centre") << 50.5 << 2.0;
        QTest::newRow("2 px at a quarter") << 50.25 << 2.0;
        QTest::newRow("3 px") << 50.5 << 3.0;
        QTest::newRow("1 px") << 50.5 << 1.0;
    }

    // A horizontal line drawn as parallel thin lines: in every column the coverage adds up to about
    // its width, and at least one row is solid.
    void wideLineCoversItsWidth()
    {
        QFETCH(double, y);
        QFETCH(double, width);
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        std::vector<QPointF> points;
        for (int i = 0; i <= 100; ++i)
            points.emplace_back(i, y);
        // The line is sized for the 101 points from x 0 to 100.
        EqWideLine line(static_cast<int>(points.size()));
        {
            QPainter p(&image);
            // Antialiasing is on and the pen is a cosmetic 1 px pen; Draw gets the wanted width
            // separately.
            p.setRenderHint(QPainter::Antialiasing);
            QPen pen(Qt::black, 1.0);
            pen.setCosmetic(true);
            p.setPen(pen);
            line.Draw(p, points.data(), static_cast<int>(points.size()), width);
        }
        double coverage = 0.0;
        int solid = 0;
        // Sums alpha down column 50. Full coverage of one row adds 1, so the total should be
        // within 0.6 of the width, and at least one row has to be above 0.95.
        for (int row = 0; row < image.height(); ++row) {
            const double alpha = image.pixelColor(50, row).alphaF();
            coverage += alpha;
            solid += alpha > 0.95 ? 1 : 0;
        }
        QVERIFY2(std::abs(coverage - width) <= 0.6, qPrintable(QString::number(coverage)));
        QVERIFY(solid >= 1);
        // An opaque colour stays opaque in each layer.
        QCOMPARE(EqWideLine::LineAlpha(1.0, width), 1.0);
        // Translucent: the layers together show the colour's own alpha.
        const double a = EqWideLine::LineAlpha(0.2, width);
        // LineCount(width) layers of alpha a have to combine to 0.2. With two layers, for example,
        // a would be 1 - sqrt(0.8), about 0.106.
        QVERIFY(std::abs(1.0 - std::pow(1.0 - a, EqWideLine::LineCount(width)) - 0.2) < 1e-9);
    }

    void accessibleBands()
    {
        const std::unique_ptr<EqCurveModel> model = ThreeBandModel();
        NyEQ eq;
        Show(eq);
        eq.SetModel(model.get());
        // The graph's accessible interface has five children, in the order of the three bands and
        // then the high-pass and low-pass filters.
        QAccessibleInterface* graph = QAccessible::queryAccessibleInterface(&eq);
        QVERIFY(graph);
        QCOMPARE(graph->role(), QAccessible::Chart);
        QCOMPARE(graph->text(QAccessible::Name), QStringLiteral("EQ graph"));
        QCOMPARE(graph->childCount(), 3 + 2); // three bands and the two filters
        QAccessibleInterface* third = graph->child(2);
        QVERIFY(third);
        QCOMPARE(third->text(QAccessible::Name), QStringLiteral("Band 3"));
        QCOMPARE(third->text(QAccessible::Description), QStringLiteral("Band 3: 1000Hz, +3.0dB, Q 1.41"));
        // indexOfChild has to map the third band back to index 2.
        QCOMPARE(graph->indexOfChild(third), 2);
        QCOMPARE(
            graph->child(0)->text(QAccessible::Description), QStringLiteral("Band 1: 100Hz, -6.0dB, Q 0.70"));
        QAccessibleInterface* hpf = graph->child(3);
        QCOMPARE(hpf->text(QAccessible::Name), QStringLiteral("High-pass filter"));
        QCOMPARE(hpf->text(QAccessible::Description), QStringLiteral("High-pass filter: 40Hz"));
        // A high-pass at 0 Hz reads as off. The description reflects the model change without a
        // refresh.
        model->SetHighPass(EqPassQ0707, 0.0, -12.0, 1.0);
        QCOMPARE(hpf->text(QAccessible::Description), QStringLiteral("High-pass filter: off"));
        QCOMPARE(graph->child(4)->text(QAccessible::Description), QStringLiteral("Low-pass filter: 12000Hz"));
        // There is no child past the last filter.
        QCOMPARE(graph->child(5), nullptr);
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestNyEq)
#include "test_nyeq.moc"
