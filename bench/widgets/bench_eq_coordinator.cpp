// The EQ part of the main window in the path of a drag: one step of dragging a band thumb at
// 1200 × 630 goes from the thumb's mouse move through the page's EQ controller, the edit path
// (ParamEditor::WriteBand: the select row and the band's frequency and gain), the one-band curve
// sync, the band's fields and the graph's re-placing, to the repaint of the whole graph (grid, six
// overlay curves, the filled band, the sum and the thumbs) into an offscreen image. The MIC A page
// (20 bands) is edited; every band of every channel is audible. Also: recomputing every curve after
// a read-in, as the EQ part does it (all twelve models and their filters).
//
//   build/bench/widgets/bench_eq_coordinator -median 9        (median of nine runs)

#include "AllocationCounter.h"
#include "common/Ini/SettingsStore.h"
#include "model/EqCurveSet.h"
#include "model/ParamCatalogue.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "model/ValueScales.h"
#include "ui/main/eq/EqCoordinator.h"
#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NyEqCurve.h"
#include "ui/widgets/NyEqCurveEx.h"
#include "ui/widgets/SMoveThumb.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

constexpr QSize kGraphSize(1200, 630);
constexpr int kPage = 1; // MIC
constexpr int kBand = 7;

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

struct EditorRig
{
    QTemporaryDir dir;
    ParamModel params;
    ParamEditor editor {params};
    SettingsStore settings {std::filesystem::path(dir.path().toStdString()) / "config.ini"};
    QWidget graphHost;
    std::array<std::unique_ptr<QWidget>, kPageCount> areas;
    std::unique_ptr<EqCoordinator> eq;
    SMoveThumb* thumb = nullptr;
    QImage image {kGraphSize, QImage::Format_ARGB32_Premultiplied};
    int step = 0;

    EditorRig()
    {
        MakeEveryBandAudible(params);
        for (const char* key : {"30", "31", "40", "50", "60", "61"})
            settings.WriteBool("EQCurveShowSetting", key, true);
        EqCoordinator::Places places {graphHost, {}};
        for (int page = 0; page < kPageCount; ++page) {
            areas[static_cast<size_t>(page)] = std::make_unique<QWidget>();
            places.eqAreas[static_cast<size_t>(page)] = areas[static_cast<size_t>(page)].get();
        }
        eq = std::make_unique<EqCoordinator>(places, params, editor, settings);
        graphHost.resize(kGraphSize);
        eq->Graph().resize(kGraphSize);
        eq->Graph().SetColorBkgnd(QColor(0xfa, 0xfb, 0xfd));
        // The MIC page shown with the six output curves overlaid (as an output page would draw them).
        EqPageView view;
        view.page = kPage;
        eq->ShowView(view, EqViewChange::PageShown);
        NyEqCurveEx* overlay = eq->Graph().Overlay();
        overlay->SetCurrentKey(EqCurveSet::CurveNumber(kPage, 0));
        overlay->SetDrawing(true);
        overlay->Rebuild();
        thumb = eq->Graph().Thumb(NyEQ::kFirstBandThumbId + kBand);
        QTest::mouseClick(thumb, Qt::LeftButton, {}, QPoint(9, 9)); // selected, with its Q markers
        QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(9, 9));
        image.fill(Qt::white);
    }
    ~EditorRig() { QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(9, 9)); }

    void Move()
    {
        const QPoint target = step++ % 2 == 0 ? QPoint(520, 180) : QPoint(580, 240);
        const QPoint local = target - thumb->pos();
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(thumb->mapToGlobal(local)), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(thumb, &move);
    }
    void Render()
    {
        QPainter p(&image);
        eq->Graph().render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
};

long AllocationsPer(const std::function<void()>& work, int runs = 50)
{
    work();
    const long before = bench::AllocationCount();
    for (int i = 0; i < runs; ++i)
        work();
    return (bench::AllocationCount() - before) / runs;
}

} // namespace

class BenchEqCoordinator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AnimationTimeline::Instance().SetTimerEnabled(false); }

    void dragStepThroughTheController()
    {
        EditorRig rig;
        qInfo("allocations per repaint %ld; per drag step without the repaint %ld",
            AllocationsPer([&] { rig.Render(); }), AllocationsPer([&] { rig.Move(); }));
        QBENCHMARK
        {
            rig.Move();
            rig.Render();
        }
    }

    void controllerStepWithoutRepaint()
    {
        EditorRig rig;
        QBENCHMARK
        {
            rig.Move();
        }
    }

    void recomputeAllCurvesAfterARead()
    {
        EditorRig rig;
        QBENCHMARK
        {
            rig.eq->RecomputeAllCurves();
        }
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEqCoordinator bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_eq_coordinator.moc"
