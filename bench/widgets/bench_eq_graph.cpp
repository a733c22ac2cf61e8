// Cost of one step of dragging an EQ band on the graph at 1200 × 630: the thumb's mouse move, the
// write of the band's frequency and gain into the parameter model, the one-slot recompute and the
// sum, then the repaint of the whole graph (grid, six overlay curves, the filled band, the sum and
// the thumbs) into an offscreen image. The MIC A page (20 bands) is edited; every band of every
// channel is audible. Besides the time, the run reports the heap allocations of one repaint and of
// one whole step, next to the same widget tree with painters that draw nothing.
//
//   build/bench/widgets/bench_eq_graph -median 9        (median of nine runs)

#include "AllocationCounter.h"
#include "model/EqCurveSet.h"
#include "model/ParamModel.h"
#include "model/ValueScales.h"
#include "model/ValueText.h"
#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NyEqCurve.h"
#include "ui/widgets/NyEqCurveEx.h"
#include "ui/widgets/NyEqGrid.h"
#include "ui/widgets/SMoveThumb.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr QSize kGraphSize(1200, 630);
constexpr int kPage = 1; // MIC
constexpr int kChannel = 0; // MIC A
constexpr int kBand = 7;

class PainterOnly : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter p(this); }
};

// Every band of every channel audible: peaks and shelves between −9 and +9 dB.
void MakeEveryBandAudible(ParamModel& params)
{
    int n = 0;
    for (const EqChannelRows& rows : EqCurveSet::AllRows()) {
        for (int b = 0; b < rows.bands; ++b, ++n) {
            const int mode = rows.firstBandMode + b * kEqBandRows;
            params.SetParam(mode, static_cast<uint16_t>(1 + n % 3));
            params.SetParam(mode + 2, static_cast<uint16_t>(kGainZeroValue - 90 + (n * 37) % 181));
        }
    }
}

void Render(QWidget& w, QImage& image, QWidget::RenderFlags flags = QWidget::DrawChildren)
{
    QPainter p(&image);
    w.render(&p, QPoint(), QRegion(), flags);
}

// The graph wired as the EQ editor will wire it: a thumb's proposed place becomes the band's
// frequency and gain in the parameter model, the curve set recomputes that band, the graph re-places
// its thumbs and repaints.
struct DragRig
{
    ParamModel params;
    std::unique_ptr<EqCurveSet> set;
    NyEQ eq;
    SMoveThumb* thumb = nullptr;
    QImage image {kGraphSize, QImage::Format_ARGB32_Premultiplied};
    int step = 0;

    DragRig()
    {
        MakeEveryBandAudible(params);
        set = std::make_unique<EqCurveSet>(params.Current());
        eq.resize(kGraphSize);
        eq.SetColorBkgnd(QColor(0xfa, 0xfb, 0xfd));
        eq.Curve()->SetColorLine(QColor(0x1e, 0x9e, 0x3a));
        eq.SetModel(set->Model(kPage, kChannel));
        NyEqCurveEx* overlay = eq.Overlay();
        overlay->RegisterOutputCurves(*set);
        overlay->SetCurveVisibility({true, true, true, true, true, true});
        overlay->SetCurrentKey(EqCurveSet::CurveNumber(kPage, kChannel));
        overlay->SetDrawing(true);
        overlay->Rebuild();
        // The band being dragged is the selected one, with its Q markers, from the start.
        set->Model(kPage, kChannel)->SelectBand(kBand);
        eq.ShowQMarkers();
        QObject::connect(&eq, &NyEQ::ThumbMoving, &eq, [this](int id, int, QPoint proposed, QPoint) {
            const NyEQ::Value value = eq.ValueAt(id, proposed);
            const int row = EqCurveSet::Rows(kPage, kChannel)->firstBandMode
                + (id - NyEQ::kFirstBandThumbId) * kEqBandRows;
            params.SetParamDeferred(
                row + 1, static_cast<uint16_t>(FrequencyIndexFromHzTimes10(value.frequency * 10.0)));
            params.SetParam(row + 2,
                static_cast<uint16_t>(
                    GainValueFromDb(std::clamp(value.gain, -24.0, 12.0), GainRounding::TowardZero)));
            if (set->UpdateBand(kPage, kChannel, id - NyEQ::kFirstBandThumbId, params.Current()))
                eq.RefreshThumbsAndCurve();
        });
        thumb = eq.Thumb(NyEQ::kFirstBandThumbId + kBand);
        QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(9, 9));
        image.fill(Qt::white);
    }

    // The mouse moves the thumb between two places 60 px apart, so every step is a real edit.
    void Move()
    {
        const QPoint target = step++ % 2 == 0 ? QPoint(520, 180) : QPoint(580, 240);
        const QPoint local = target - thumb->pos();
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(thumb->mapToGlobal(local)), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(thumb, &move);
    }

    void Step()
    {
        Move();
        Render(eq, image);
    }
};

long AllocationsPer(const std::function<void()>& work, int runs = 50)
{
    work(); // warm the caches
    const long before = bench::AllocationCount();
    for (int i = 0; i < runs; ++i)
        work();
    return (bench::AllocationCount() - before) / runs;
}

// The same tree as the graph: a parent and, for every shown child (the grid, overlay and curve
// layers, the thumbs), a child of the same geometry, each opening a painter and drawing nothing.
long BaselineAllocations(const NyEQ& eq)
{
    PainterOnly root;
    root.resize(kGraphSize);
    for (QObject* object : eq.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && child->isVisibleTo(&eq))
            (new PainterOnly(&root))->setGeometry(child->geometry());
    }
    QImage image(kGraphSize, QImage::Format_ARGB32_Premultiplied);
    return AllocationsPer([&] { Render(root, image); });
}

} // namespace

class BenchEqGraph : public QObject
{
    Q_OBJECT

    static inline bool s_reported = false;
    static inline int s_reportedLayer = -1;

private slots:
    void initTestCase() { AnimationTimeline::Instance().SetTimerEnabled(false); }

    void dragStep()
    {
        DragRig rig;
        if (!s_reported) {
            s_reported = true;
            const long paint = AllocationsPer([&] { Render(rig.eq, rig.image); });
            const long step = AllocationsPer([&] { rig.Step(); });
            const long baseline = BaselineAllocations(rig.eq);
            qInfo("allocations per repaint: graph %ld, same tree of empty painters %ld; per drag step %ld",
                paint, baseline, step);
        }
        QBENCHMARK
        {
            rig.Step();
        }
    }

    void repaintOnly()
    {
        DragRig rig;
        QBENCHMARK
        {
            Render(rig.eq, rig.image);
        }
    }

    // Where a repaint's time goes: each layer drawn alone.
    void layerPaint_data()
    {
        QTest::addColumn<int>("layer");
        QTest::newRow("grid") << 0;
        QTest::newRow("overlay, six curves") << 1;
        QTest::newRow("curve: filled band and sum") << 2;
        QTest::newRow("band thumb") << 3;
        QTest::newRow("Q marker") << 4;
        QTest::newRow("graph's background, no children") << 5;
    }

    void layerPaint()
    {
        QFETCH(int, layer);
        DragRig rig;
        QWidget* widgets[] = {rig.eq.Grid(), rig.eq.Overlay(), rig.eq.Curve(),
            rig.eq.Thumb(NyEQ::kFirstBandThumbId), rig.eq.Thumb(NyEQ::kLeftQMarkerId), &rig.eq};
        QWidget* w = widgets[layer];
        const QWidget::RenderFlags flags = layer == 5 ? QWidget::RenderFlags() : QWidget::DrawChildren;
        if (s_reportedLayer != layer) {
            s_reportedLayer = layer;
            PainterOnly plain;
            plain.resize(w->size());
            qInfo("allocations per repaint: %ld, an empty painter of that size %ld",
                AllocationsPer([&] { Render(*w, rig.image, flags); }),
                AllocationsPer([&] { Render(plain, rig.image, flags); }));
        }
        QBENCHMARK
        {
            Render(*w, rig.image, flags);
        }
    }

    void recomputeOnly()
    {
        DragRig rig;
        QBENCHMARK
        {
            rig.Move();
        }
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEqGraph bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_eq_graph.moc"
