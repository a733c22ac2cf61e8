// Paint cost of the widgets drawn most often: a slider (206 in the main window), a band
// thumb, and the channel tab strip with seven tabs. Each is rendered into an image offscreen.
// Besides the time, the run reports how many heap allocations one repaint makes, compared with
// a widget that only opens a painter (what Qt's paint machinery costs by itself).
//
//   build/bench/widgets/bench_widgets                 (add -iterations N or -tickcounter)

#include "AllocationCounter.h"
#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SChromeTabCtrl.h"
#include "ui/widgets/SMoveThumb.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {
// The baseline: a widget whose paint opens a painter and draws nothing.
class PainterOnly : public QWidget
{
protected:
    void paintEvent(QPaintEvent*) override { QPainter p(this); }
};
} // namespace

class BenchWidgets : public QObject
{
    Q_OBJECT

    static void Render(QWidget& w, QImage& image)
    {
        QPainter p(&image);
        w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }

    static long AllocationsPerRender(QWidget& w, QImage& image)
    {
        if (QTest::currentTestFunction() == s_reported)
            return -1;
        Render(w, image); // warm the caches
        const long before = bench::AllocationCount();
        constexpr int kRuns = 100;
        for (int i = 0; i < kRuns; ++i)
            Render(w, image);
        return (bench::AllocationCount() - before) / kRuns;
    }

    static void Report(const char* what, long widget, long baseline)
    {
        if (widget < 0 || baseline < 0)
            return;
        qInfo("allocations per repaint: %s %ld, painter only %ld", what, widget, baseline);
        s_reported = QTest::currentTestFunction();
    }

    static inline const char* s_reported = nullptr;

private slots:
    void initTestCase() { AnimationTimeline::Instance().SetTimerEnabled(false); }

    void sliderPaint()
    {
        NySlider slider;
        slider.SetRange(0, 360);
        slider.SetValue(180);
        slider.SetSkins(QStringLiteral("skin_slider_bg_png"), QStringLiteral("skin_slider_pos_png"),
            QStringLiteral("skin_slider_thumb_png"));
        slider.resize(200, 26);
        QImage image(slider.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        PainterOnly plain;
        plain.resize(slider.size());
        const long widget = AllocationsPerRender(slider, image);
        Report("slider", widget, AllocationsPerRender(plain, image));
        QBENCHMARK
        {
            Render(slider, image);
        }
    }

    void thumbPaint()
    {
        SMoveThumb thumb;
        thumb.SetCenterColor(QColor(0xf2, 0xa9, 0x3b));
        thumb.SetLayoutSize(QSize(18, 18));
        thumb.SetText(QStringLiteral("12"));
        QImage image(thumb.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        PainterOnly plain;
        plain.resize(thumb.size());
        const long widget = AllocationsPerRender(thumb, image);
        Report("thumb", widget, AllocationsPerRender(plain, image));
        QBENCHMARK
        {
            Render(thumb, image);
        }
    }

    void tabStripPaint()
    {
        SChromeTabCtrl tabs;
        tabs.SetTabDesiredSize(97);
        tabs.resize(800, 30);
        for (const char* name : {"Music", "MIC", "Effect", "Main", "Center", "SUB", "SUR"})
            tabs.InsertTab(QString::fromLatin1(name), -1);
        tabs.SetCurSel(0);
        tabs.Relayout(false);
        QImage image(tabs.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        PainterOnly plain;
        plain.resize(tabs.size());
        const long widget = AllocationsPerRender(tabs, image);
        Report("tab strip with 7 tabs", widget, AllocationsPerRender(plain, image));
        QBENCHMARK
        {
            Render(tabs, image);
        }
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchWidgets bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_widgets.moc"
