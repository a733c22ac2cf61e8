// Undo and redo of the main window's edits, live on the simulated box (USB, in-process backend):
// a drag is one step whose undo sends the value from before the drag and whose redo sends the
// last; an L&R band gesture restores both channels; a typed frequency, a type and "EQ Reset" undo
// to the same bytes; Sing → Disco undoes to Sing with both images; a read-all clears the history
// and a closed link keeps it — an import on the UI thread before the next edit, and a history that
// goes while a worker imports is never called again; the caption bar's buttons, their tooltips and
// the keys follow.

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"

#include "WindowRig.h"

#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "common/Link/Frame.h"
#include "common/Link/LinkFacade.h"
#include "model/EditName.h"
#include "model/ParamCatalogue.h"
#include "model/ParamEditor.h"
#include "ui/commands/EditNameText.h"
#include "ui/commands/UndoHistory.h"
#include "ui/main/MainCaptionBar.h"
#include "ui/main/MainDlg.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/VolumeBar.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/PageBinder.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NySlider.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr int kMusicPage = 0;

// The program's main window (the window rig) over one simulated box on USB, shown.
struct Rig : windowrig::Rig
{
    explicit Rig(const std::function<void(boxsim::SimBoxState&)>& setUp = {})
        : windowrig::Rig({.show = true})
        , box(boxes.front())
    {
        if (setUp)
            box->Edit(setUp);
    }

    UndoHistory& History() const { return Services().history; }
    ParamEditor& Editor() const { return Services().editor; }
    QToolButton* UndoButton() const { return Window()->Caption().UndoButton(); }
    QToolButton* RedoButton() const { return Window()->Caption().RedoButton(); }
    uint16_t OnBox(int row) const { return GetParam(row, box->State().working); }

    // Waits until the sender has nothing left to write.
    bool Flushed() const
    {
        return QTest::qWaitFor([this] { return Model().PendingCount() == 0; }, 5000);
    }

    std::shared_ptr<boxsim::SimBox> box;
};

// The rows of every CMD_SET_PARAMS record the box received since its log was cleared, in order.
std::vector<int> RowsSentTo(const boxsim::SimBox& box)
{
    std::vector<int> rows;
    const ScrambleKey key = box.State().key;
    for (Frame frame : box.Requests(CMD_SET_PARAMS)) {
        ScramblePayload(key, frame); // the USB payload arrives scrambled
        for (int i = 0; i < frame[4]; ++i) {
            const size_t at = 5 + 5 * static_cast<size_t>(i);
            const int offset = frame[at] | (frame[at + 1] << 8);
            for (const ParamDesc& desc : g_ParamDesc) {
                if (desc.offset == offset)
                    rows.push_back(desc.index);
            }
        }
    }
    return rows;
}

long IndexOf(const std::vector<int>& rows, int row)
{
    const auto it = std::find(rows.begin(), rows.end(), row);
    return it == rows.end() ? -1 : static_cast<long>(it - rows.begin());
}

// The music page on L&R with its HPF at 20 (x1), Manual, Sing, the music volume 20 below a limit of 84.
void LeftAndRight(boxsim::SimBoxState& s)
{
    for (ParamBlock* block : {&s.working, &s.sing}) {
        StoreParam(epi_Music_LinkAdjust, 2, *block);
        StoreParam(epi_Musicvolume, 20, *block);
        StoreParam(epi_SysMusicLimterVolume, 84, *block);
        for (int row : {epi_MusicL_HPF_FREQ, epi_MusicR_HPF_FREQ})
            StoreParam(row, 20, *block);
        for (int row : {epi_MusicL_HPF_Multiple, epi_MusicR_HPF_Multiple})
            StoreParam(row, 0, *block); // x1: no x100 snap
        for (int row : kWorkModeRows)
            StoreParam(row, 0, *block);
    }
    s.activeScene = 0;
}

// With VELVOX_SHOT set to a file name, a picture of the caption bar with the undo button's tooltip
// is saved there (a screen grab: run the test under xvfb-run with QT_QPA_PLATFORM=xcb).
void SaveCaptionShot(MainCaptionBar& caption, QToolButton* button)
{
    const QString file = qEnvironmentVariable("VELVOX_SHOT");
    if (file.isEmpty())
        return;
    caption.window()->activateWindow();
    QTest::mouseMove(button);
    QToolTip::showText(button->mapToGlobal(button->rect().center()), button->toolTip(), button);
    QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    QVERIFY(QTest::qWaitForWindowExposed(caption.window()));
    QApplication::processEvents();
    const QPoint topLeft = caption.mapToGlobal(QPoint(caption.width() / 2, 0));
    const QPixmap shot
        = QGuiApplication::primaryScreen()->grabWindow(0, topLeft.x(), topLeft.y(), caption.width() / 2, 110);
    QVERIFY(shot.save(file));
}

QString UndoTipOf(int control)
{
    return vlxui::Tr("mainWindow", "Undo %1").arg(EditNameText(NameOfControl(control)));
}

} // namespace

class TestUndoHistory : public QObject
{
    Q_OBJECT

private slots:
    void aDragIsOneStepAndTheBoxFollowsUndoAndRedo()
    {
        Rig rig(LeftAndRight);
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        QCOMPARE(rig.History().Count(), 0);
        rig.Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rig.Window()));

        // A one-second drag of the music volume: forty moves 25 ms apart, driven by a timer.
        NySlider* slider = rig.Window()->Volumes().Slider(0);
        const QPoint start = slider->GetPartRect(NySlider::PartThumb).center();
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        int moves = 0;
        QTimer drag;
        drag.setInterval(25);
        connect(&drag, &QTimer::timeout, slider, [&] {
            ++moves;
            QTest::mouseMove(slider, start + QPoint(moves * 2, 0));
            if (moves == 40) {
                drag.stop();
                QTest::mouseRelease(slider, Qt::LeftButton, {}, start + QPoint(moves * 2, 0));
            }
        });
        drag.start();
        QTRY_VERIFY_WITH_TIMEOUT(moves == 40 && !slider->IsInGesture(), 10000);
        const int last = slider->GetValue();
        QVERIFY(last > 20);
        QCOMPARE(rig.History().Count(), 1);
        QTRY_COMPARE(int(rig.OnBox(epi_Musicvolume)), last);
        QVERIFY(rig.box->CountRequests(CMD_SET_PARAMS) > 1); // the box followed the drag

        // Ctrl+Z: the value from before the drag, on the box and on the slider.
        QTest::keyClick(rig.Window(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(rig.Model().GetParam(epi_Musicvolume)), 20);
        QTRY_COMPARE(int(rig.OnBox(epi_Musicvolume)), 20);
        QTRY_COMPARE(slider->GetValue(), 20);
        QCOMPARE(rig.Window()->Volumes().ValueText(0)->text(), QString("20"));

        // Ctrl+Y and Ctrl+Shift+Z redo: the last value of the drag.
        QTest::keyClick(rig.Window(), Qt::Key_Y, Qt::ControlModifier);
        QTRY_COMPARE(int(rig.OnBox(epi_Musicvolume)), last);
        QTest::keyClick(rig.Window(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(int(rig.OnBox(epi_Musicvolume)), 20);
        QTest::keyClick(rig.Window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_COMPARE(int(rig.OnBox(epi_Musicvolume)), last);
        QTRY_COMPARE(slider->GetValue(), last);
        QCOMPARE(rig.History().Count(), 1);
    }

    void aPageSliderBurstOnLAndRIsOneStepForBothChannels()
    {
        Rig rig(LeftAndRight);
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        auto* hpf = rig.Window()->Channels().Binder().ControlAs<NySlider>(2120);
        QVERIFY(hpf != nullptr);
        const uint16_t before = rig.OnBox(epi_MusicL_HPF_FREQ);
        QCOMPARE(rig.OnBox(epi_MusicR_HPF_FREQ), before);
        hpf->SetGestureIdleMs(20);
        QSignalSpy ended(hpf, &NySlider::EventGestureEnd);
        for (int step = 1; step <= 12; ++step)
            hpf->UserSetValue(before + 3 * step); // a held arrow key
        QVERIFY(ended.wait(5000));
        QCOMPARE(rig.History().Count(), 1);
        QCOMPARE(rig.History().UndoTip(), UndoTipOf(2120));
        QTRY_COMPARE(int(rig.OnBox(epi_MusicR_HPF_FREQ)), before + 36);

        rig.History().Undo();
        QTRY_COMPARE(rig.OnBox(epi_MusicL_HPF_FREQ), before);
        QTRY_COMPARE(rig.OnBox(epi_MusicR_HPF_FREQ), before);
        QTRY_COMPARE(hpf->GetValue(), int(before));
        rig.History().Redo();
        QTRY_COMPARE(int(rig.OnBox(epi_MusicL_HPF_FREQ)), before + 36);
        QTRY_COMPARE(int(rig.OnBox(epi_MusicR_HPF_FREQ)), before + 36);
    }

    void aBandGestureOnLAndRUndoesBothChannelsInWriteOrder()
    {
        Rig rig(LeftAndRight);
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        const PageInfo& page = PageAt(kMusicPage);
        const int band = 2;
        const int gainL = page.channels[0].band0 + band * kEqBandRows + 2;
        const int gainR = page.channels[1].band0 + band * kEqBandRows + 2;
        const uint16_t beforeL = rig.OnBox(gainL);
        const uint16_t beforeR = rig.OnBox(gainR);
        const ParamBlock before = rig.box->State().working;

        rig.History().BeginGesture();
        for (int step = 1; step <= 20; ++step) {
            rig.Editor().WriteBand(kMusicPage, band, {{BandField::Gain, 180 + 6 * step}});
            QCoreApplication::processEvents(); // the sender's timer runs between the moves
        }
        rig.History().EndGesture();
        QCOMPARE(rig.History().Count(), 1);
        QTRY_COMPARE(int(rig.OnBox(gainL)), 300);
        QTRY_COMPARE(int(rig.OnBox(gainR)), 300);
        QVERIFY(rig.Flushed());

        rig.box->ClearLog();
        rig.History().Undo();
        QTRY_COMPARE(rig.OnBox(gainL), beforeL);
        QTRY_COMPARE(rig.OnBox(gainR), beforeR);
        QVERIFY(rig.Flushed());
        QTRY_VERIFY(rig.box->State().working == before);
        const std::vector<int> sent = RowsSentTo(*rig.box);
        QVERIFY(IndexOf(sent, gainL) >= 0);
        QVERIFY(IndexOf(sent, gainL) < IndexOf(sent, gainR)); // L then R, as the gesture wrote them

        rig.History().Redo();
        QTRY_COMPARE(int(rig.OnBox(gainL)), 300);
        QTRY_COMPARE(int(rig.OnBox(gainR)), 300);
    }

    void aTypedFrequencyATypeAndAnEqResetUndoToTheSameBytes()
    {
        Rig rig(LeftAndRight);
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        // Bands away from the factory ones first (not recorded), so that the reset has work to do.
        rig.Editor().WriteBand(kMusicPage, 0, {{BandField::Gain, 100}});
        rig.Editor().WriteBand(kMusicPage, 4, {{BandField::Frequency, 40}, {BandField::Gain, 250}});
        rig.History().Clear();
        QVERIFY(rig.Flushed());
        QTRY_VERIFY(rig.box->State().working == rig.Model().Current());
        const ParamBlock before = rig.Model().Current();

        rig.Editor().WriteBand(kMusicPage, 1, {{BandField::Frequency, 200}}); // a typed field
        rig.Editor().WriteBand(kMusicPage, 1, {{BandField::Type, 2}}); // a type radio
        rig.Editor().ResetEq(kMusicPage); // "EQ Reset"
        QCOMPARE(rig.History().Count(), 3);
        QVERIFY(rig.Flushed());
        QTRY_VERIFY(rig.box->State().working == rig.Model().Current());
        QVERIFY(!(rig.Model().Current() == before));

        for (int i = 0; i < 3; ++i)
            rig.History().Undo();
        QVERIFY(!rig.History().CanUndo());
        QVERIFY(rig.Model().Current() == before);
        QVERIFY(rig.Flushed());
        QTRY_VERIFY(rig.box->State().working == before);
    }

    void singToDiscoUndoesToSingWithBothImages()
    {
        Rig rig(LeftAndRight);
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        const ParamBlock sing = rig.Model().SingImage();
        const ParamBlock disco = rig.Model().DiscoImage();
        const ParamBlock current = rig.Model().Current();

        rig.Editor().SelectScene(true);
        QTRY_COMPARE(rig.box->State().activeScene, 1);
        QCOMPARE(rig.History().UndoTip(), UndoTipOf(14600));

        rig.History().Undo();
        QCOMPARE(rig.Model().GetParam(epi_MainWorkMode) & 0x7F, 0);
        QVERIFY(rig.Model().SingImage() == sing);
        QVERIFY(rig.Model().DiscoImage() == disco);
        QVERIFY(rig.Model().Current() == current);
        QTRY_COMPARE(rig.box->State().activeScene, 0);
        QVERIFY(rig.Flushed());
        QTRY_VERIFY(rig.box->State().working == current);
        // The box's own images keep the work-mode bytes of the moments it switched, as after any
        // switch back and forth; what it works with is the PC's block again.
        QCOMPARE(rig.box->State().activeScene, 0);

        rig.History().Redo();
        QTRY_COMPARE(rig.box->State().activeScene, 1);
        QCOMPARE(rig.Model().GetParam(epi_MainWorkMode) & 0x7F, 1);
    }

    void aReadAllClearsTheHistoryAndAClosedLinkKeepsIt()
    {
        Rig rig(LeftAndRight);
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        rig.Editor().SetControl(2000, 30);
        rig.Editor().SetControl(2001, 5);
        QCOMPARE(rig.History().Count(), 2);
        QTRY_COMPARE(int(rig.OnBox(epi_Musicvolume)), 30);

        // The box closes the link: the history stays; an undo then changes the PC's block only.
        rig.box->SendUsbState(1);
        QTRY_VERIFY(!rig.stack->Facade().IsLinkOpen());
        QCOMPARE(rig.History().Count(), 2);
        rig.History().Undo();
        rig.History().Undo();
        QCOMPARE(int(rig.Model().GetParam(epi_Musicvolume)), 20);
        QCOMPARE(int(rig.OnBox(epi_Musicvolume)), 30);
        rig.History().Redo();
        QVERIFY(rig.RedoButton()->isEnabled());

        // Connecting again reads the box: its values are the truth, the history is gone.
        QVERIFY(rig.Connect());
        QTRY_VERIFY(!rig.History().CanUndo());
        QVERIFY(!rig.History().CanRedo());
        QVERIFY(!rig.UndoButton()->isEnabled());
        QVERIFY(!rig.RedoButton()->isEnabled());
        QCOMPARE(int(rig.Model().GetParam(epi_Musicvolume)), 30);

        // A recall imported on a worker thread clears it too.
        rig.Editor().SetControl(2000, 31);
        QVERIFY(rig.History().CanUndo());
        const ParamBlock recalled = rig.box->State().working;
        std::thread([&] { rig.Model().ImportScenes(recalled, nullptr, true); }).join();
        QTRY_VERIFY(!rig.History().CanUndo());
    }

    // An import on the history's own thread (a USB read-all) clears it inside the import, so the
    // edit that follows is a step of the new history; one on another thread clears it on the next
    // turn of the event loop.
    void anImportClearsTheHistoryBeforeTheNextEdit_data()
    {
        QTest::addColumn<bool>("fromAnotherThread");
        QTest::newRow("on the UI thread") << false;
        QTest::newRow("on a worker") << true;
    }
    void anImportClearsTheHistoryBeforeTheNextEdit()
    {
        QFETCH(bool, fromAnotherThread);
        ParamModel model;
        ParamEditor editor(model);
        UndoHistory history(editor, model);
        const int factory = GetParam(epi_Musicvolume, FactoryDefaultBlock());
        editor.SetControl(2000, factory + 1);
        editor.SetControl(2000, factory + 2);
        QCOMPARE(history.Count(), 2);
        auto import = [&] { model.ImportScenes(FactoryDefaultBlock(), nullptr, true); };
        if (fromAnotherThread) {
            std::thread(import).join();
            QCOMPARE(history.Count(), 2); // not inside the worker's call
            QTRY_COMPARE(history.Count(), 0);
        } else {
            import();
            QCOMPARE(history.Count(), 0);
        }
        editor.SetControl(2000, factory + 3);
        QCoreApplication::processEvents();
        QCOMPARE(history.Count(), 1);
        QVERIFY(history.CanUndo());
        // A scene switch changes every row but is no import: the history keeps its step.
        model.SwitchScene(true);
        QCoreApplication::processEvents();
        QCOMPARE(history.Count(), 1);
    }

    // The history hears of imports through its watch: one destroyed while the wireless worker keeps
    // importing is never called afterwards (its buttons, which outlive it, are not touched again)
    // and nothing crashes.
    void aHistoryGoingWhileAnotherThreadImportsIsNotCalledAgain()
    {
        ParamModel model;
        ParamEditor editor(model);
        QToolButton undo;
        QToolButton redo;
        const uint16_t factory = GetParam(epi_Musicvolume, FactoryDefaultBlock());
        std::atomic<bool> stop = false;
        std::atomic<int> imports = 0;
        std::thread importer([&] {
            while (!stop.load()) {
                model.ImportScenes(FactoryDefaultBlock(), nullptr, true);
                ++imports;
            }
        });
        int clearedWhileAlive = 0;
        for (int round = 0; round < 300; ++round) {
            auto history = std::make_unique<UndoHistory>(editor, model);
            history->AttachButtons(&undo, &redo);
            editor.SetControl(2000, factory + 1 + round % 2); // a step for the imports to clear
            if (round % 2 == 0) {
                // Some rounds let the worker's imports reach the living history first.
                QTRY_VERIFY(!history->CanUndo());
                ++clearedWhileAlive;
            }
            history.reset();
            undo.setToolTip(QStringLiteral("gone"));
            undo.setEnabled(true);
            QCoreApplication::processEvents();
            QCOMPARE(undo.toolTip(), QStringLiteral("gone"));
            QVERIFY(undo.isEnabled());
        }
        stop = true;
        importer.join();
        QVERIFY(imports.load() > 0);
        QCOMPARE(clearedWhileAlive, 150);
    }

    void theButtonsFollowTheHistory()
    {
        Rig rig(LeftAndRight);
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        QToolButton* undo = rig.UndoButton();
        QToolButton* redo = rig.RedoButton();
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->toolTip(), vlxui::Tr("mainWindow", "Undo"));
        QCOMPARE(redo->toolTip(), vlxui::Tr("mainWindow", "Redo"));
        QVERIFY(!undo->accessibleName().isEmpty());
        QVERIFY(!redo->accessibleName().isEmpty());
        QVERIFY(undo->accessibleName() != redo->accessibleName());

        // A key burst on the music volume: one step named after the slider.
        NySlider* slider = rig.Window()->Volumes().Slider(0);
        slider->SetGestureIdleMs(20);
        QSignalSpy ended(slider, &NySlider::EventGestureEnd);
        slider->UserSetValue(25);
        slider->UserSetValue(26);
        QVERIFY(ended.wait(5000));
        QCOMPARE(rig.History().Count(), 1);
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->toolTip(), UndoTipOf(2000));
        QVERIFY(undo->toolTip() != vlxui::Tr("mainWindow", "Undo"));
        QCOMPARE(undo->accessibleDescription(), undo->toolTip());
        SaveCaptionShot(rig.Window()->Caption(), undo);

        QTest::mouseClick(undo, Qt::LeftButton);
        QTRY_COMPARE(slider->GetValue(), 20);
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        QCOMPARE(redo->toolTip(), vlxui::Tr("mainWindow", "Redo %1").arg(EditNameText(NameOfControl(2000))));
        QTest::mouseClick(redo, Qt::LeftButton);
        QTRY_COMPARE(slider->GetValue(), 26);

        // A burst that comes back to where it began leaves no step.
        slider->UserSetValue(30);
        slider->UserSetValue(26);
        QVERIFY(ended.wait(5000));
        QCOMPARE(rig.History().Count(), 1);

        // The oldest steps go beyond the limit.
        for (int i = 0; i < UndoHistory::kStepLimit + 5; ++i)
            rig.Editor().SetControl(2001, i % 2 == 0 ? 3 : 4);
        QCOMPARE(rig.History().Count(), UndoHistory::kStepLimit);
        QVERIFY(rig.History().HeapBytes() > 0);
    }
};

QTEST_MAIN(TestUndoHistory)
#include "test_undo_history.moc"
