// Pictures of the EQ part for the README and for review (not a test): the main window connected to
// a simulated box over the in-process USB backend, showing an output page with a few bands, both
// filters, the selected band with its Q markers and the overlay of the other output curves; and
// the "Frequency Response Setting" dialog, in Chinese and in English.
//
//   build/tests/ui/main/eq_screenshots OUTPUT_FOLDER     (offscreen unless QT_QPA_PLATFORM is set)

#include "WindowRig.h"

#include "model/ParamCatalogue.h"
#include "ui/main/eq/EqBandGroup.h"
#include "ui/main/eq/EqCoordinator.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/OutputExtras.h"
#include "ui/main/pages/PageBinder.h"
#include "ui/main/pages/PageForm.h"
#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/SMoveThumb.h"

#include <QDir>
#include <QPushButton>
#include <QStackedWidget>

using namespace windowrig;

namespace {

constexpr int kMain = 3;

int BandRow(int page, int channel, int band)
{
    return PageAt(page).channels[static_cast<size_t>(channel)].band0 + band * kEqBandRows;
}

// Main L: a low shelf, two peaks, a cut and a high shelf, the HPF at 61 Hz x1 and the LPF at
// 15.7 kHz x100; main R, center, SUB and SUR a little different each, so the overlay shows.
ParamBlock DemoBlock()
{
    ParamBlock block = FactoryDefaultBlock();
    struct Band
    {
        int band, mode, freq, gain, q;
    };
    const Band left[] = {{0, 2, 60, 300, 16}, {1, 1, 130, 195, 20}, {2, 1, 205, 280, 12},
        {3, 1, 260, 215, 30}, {5, 3, 300, 270, 16}};
    for (const Band& b : left) {
        const int row = BandRow(kMain, 0, b.band);
        StoreParam(row, static_cast<uint16_t>(b.mode), block);
        StoreParam(row + 1, static_cast<uint16_t>(b.freq), block);
        StoreParam(row + 2, static_cast<uint16_t>(b.gain), block);
        StoreParam(row + 3, static_cast<uint16_t>(b.q), block);
    }
    for (int page = 3; page <= 6; ++page) {
        for (int channel = 0; channel < 2; ++channel) {
            if (PageAt(page).channels[static_cast<size_t>(channel)].selectRow == kNoParam
                || (page == kMain && channel == 0))
                continue;
            const int row = BandRow(page, channel, 1 + channel);
            StoreParam(row, 1, block);
            StoreParam(row + 1, static_cast<uint16_t>(120 + 40 * (page - 3) + 20 * channel), block);
            StoreParam(row + 2, static_cast<uint16_t>(200 + 25 * (page - 3) + 15 * channel), block);
        }
    }
    const ChannelEq& main = PageAt(kMain).channels[0];
    StoreParam(main.highPassRow + 1, 60, block); // HPF FREQ
    StoreParam(main.lowPassRow + 1, 120, block); // LPF FREQ
    StoreParam(main.lowPassRow + 2, 2, block); // x100
    return block;
}

bool Shoot(const QString& folder, const char* language, int languageIndex)
{
    const QByteArray config = QByteArray("[Config]\nLang=") + QByteArray::number(languageIndex)
        + "\n[EQCurveShowSetting]\n31=true\n40=true\n50=true\n60=true\n61=false\n";
    Rig rig(RigOptions {config});
    const ParamBlock block = DemoBlock();
    rig.Box().Edit([&](boxsim::SimBoxState& s) {
        s.working = block;
        s.sing = block;
    });
    if (!rig.Show())
        return false;
    rig.Window()->resize(1200, 630);
    Press(rig.Modes().UsbButton());
    if (!Connected(rig, rig.Modes().UsbButton()))
        return false;
    QCoreApplication::processEvents();
    rig.Tabs().Strip()->SetCurSel(kMain);
    QCoreApplication::processEvents();
    // The page's band rows lie at the end of its row of groups.
    if (QWidget* area = rig.Window()->Pages()->findChild<QWidget*>(QLatin1String(PageAt(kMain).eqArea)))
        rig.Window()->Channels().PageView(kMain)->ensureWidgetVisible(area, 0, 0);
    NyEQ& graph = rig.Window()->Eq().Graph();
    SMoveThumb* thumb = graph.Thumb(NyEQ::kFirstBandThumbId + 2);
    QTest::mouseClick(thumb, Qt::LeftButton, {}, QPoint(thumb->width() / 2, thumb->height() / 2));
    graph.ShowQMarkers();
    QCoreApplication::processEvents();
    const QString suffix = QString::fromLatin1(language);
    bool ok = rig.Window()->grab().save(folder + "/main-window-eq-" + suffix + ".png");
    ok = graph.grab().save(folder + "/eq-graph-" + suffix + ".png") && ok;

    // "FRF Setting" as the user opens it, pictured from inside its modal loop.
    bool saved = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(window);
            if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != "XML_FRFSHOWSETTING")
                continue;
            saved = dialog->grab().save(folder + "/frf-setting-" + suffix + ".png");
            dialog->reject();
        }
    });
    rig.Window()->Channels().Extras()->FrfSettingButton()->click();
    return saved && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnimationTimeline::Instance().SetTimerEnabled(false);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    const bool cn = Shoot(folder, "cn", 0);
    const bool en = Shoot(folder, "en", 1);
    return cn && en ? 0 : 1;
}
