// The EQ part in the main window against the simulated box over the in-process USB backend: what the
// box holds shows on the graph and the band rows after connecting, and what the technician does to
// the band fields, the graph's thumbs, "EQ Reset", "FRF Setting" and Ctrl+Tab reaches the box and the
// screen.

#include "WindowRig.h"

#include "../../unit/link/LinkRig.h"
#include "common/Link/Frame.h"
#include "model/EqCurveModel.h"
#include "model/EqThumbEdits.h"
#include "model/ParamCatalogue.h"
#include "model/ParamEditor.h"
#include "model/ValueScales.h"
#include "model/ValueText.h"
#include "ui/commands/UndoHistory.h"
#include "ui/dialogs/DlgFRFShowSetting.h"
#include "ui/main/eq/EqBandGroup.h"
#include "ui/main/eq/EqCoordinator.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/OutputExtras.h"
#include "ui/main/pages/PageBinder.h"
#include "ui/main/pages/PageSwitch.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NyEqCurveEx.h"
#include "ui/widgets/NyRadioButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SEdit2.h"
#include "ui/widgets/SMoveThumb.h"

#include <QCheckBox>
#include <QPushButton>

using namespace windowrig;

namespace {

// Page 0 is the music page and page 3 the main page, the one whose overlay the tests below turn
// on.
constexpr int kMusic = 0;
constexpr int kMain = 3;

ParamModel& Model(const Rig& rig)
{
    return rig.app->Model();
}

EqCoordinator& Eq(const Rig& rig)
{
    return rig.Window()->Eq();
}

// Shows the window, presses the USB button and checks it reports connected; processEvents then
// runs what was queued by the connect before the test goes on.
void ConnectUsb(Rig& rig)
{
    QVERIFY(rig.Show());
    Press(rig.Modes().UsbButton());
    QVERIFY(Connected(rig, rig.Modes().UsbButton()));
    QCoreApplication::processEvents();
}

// Same row layout as the model: from a band's first row, +0 mode, +1 frequency, +2 gain, +3 Q.
int BandRow(int page, int channel, int band)
{
    return PageAt(page).channels[static_cast<size_t>(channel)].band0 + band * kEqBandRows;
}

// Reads a row from the simulated box's working block, the values the box holds now.
uint16_t InBox(Rig& rig, int row)
{
    return GetParam(row, rig.Box().State().working);
}

const EqBandWidgets& Band(const Rig& rig, int page, int band)
{
    return Eq(rig).Page(page)->Bands().Band(band);
}

// Replaces the field's text and presses Return to commit it.
void Type(SEdit2* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Presses at the thumb's centre and moves to target, turned into the thumb's coordinates; the
// release point is computed again since the thumb has moved.
void Drag(NyEQ& graph, int id, QPoint target)
{
    SMoveThumb* thumb = graph.Thumb(id);
    const QPoint grip(thumb->width() / 2, thumb->height() / 2);
    QTest::mousePress(thumb, Qt::LeftButton, {}, grip);
    QTest::mouseMove(thumb, target - thumb->pos());
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, target - thumb->pos());
}

// What the graph says of a band: its fields' texts, as the band row shows them.
QString Described(const Rig& rig, int page, int band)
{
    // The expected accessible description: the band's number counted from 1 and its three fields'
    // texts, e.g. band index 2 gives "Band 3: …".
    const EqBandWidgets& w = Band(rig, page, band);
    return Translated("Band %1: %2Hz, %3, Q %4")
        .arg(band + 1)
        .arg(w.frequencyEdit->text(), w.gainEdit->text(), w.qEdit->text());
}

// Music band 2 a peak at frequency index 200, +6 dB, Q index 20, clicked on the graph; no history.
constexpr int kKeyBand = 2;
// Gain 300 is +6 dB; the key tests step from these three values.
constexpr int kKeyFrequency = 200;
constexpr int kKeyGain = 300;
constexpr int kKeyQ = 20;

// Writes the band through the editor, lets events run, then presses and releases the thumb without
// moving it so the graph's keys act on this band; clearing the history lets each test count only
// its own steps.
void PrepareKeyBand(Rig& rig)
{
    rig.Window()->Services().editor.WriteBand(kMusic, kKeyBand,
        {{BandField::Type, 1}, {BandField::Frequency, kKeyFrequency}, {BandField::Gain, kKeyGain},
            {BandField::Q, kKeyQ}});
    QCoreApplication::processEvents();
    NyEQ& graph = Eq(rig).Graph();
    SMoveThumb* thumb = graph.Thumb(NyEQ::kFirstBandThumbId + kKeyBand);
    QVERIFY(thumb->isVisible());
    const QPoint grip(thumb->width() / 2, thumb->height() / 2);
    QTest::mousePress(thumb, Qt::LeftButton, {}, grip);
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, grip);
    rig.Window()->Services().history.Clear();
}

// Selects the page through the tab strip and checks the coordinator followed.
void SelectPage(Rig& rig, int page)
{
    rig.Tabs().Strip()->SetCurSel(page);
    QCOMPARE(Eq(rig).CurrentPage(), page);
}

} // namespace

class TestEqWindow : public QObject
{
    Q_OBJECT

private slots:
    // The box's working and sing blocks both hold band 3 as a peak at 300; after connecting, the
    // graph, the band row and the thumb must show a 6 dB peak. QTRY allows for the values arriving
    // over several event loop passes.
    void aBandOfPlus6DbInTheBoxShowsAsAPeakAfterConnecting()
    {
        Rig rig;
        ParamBlock block = FactoryDefaultBlock();
        StoreParam(BandRow(kMusic, 0, 3), 1, block);
        StoreParam(BandRow(kMusic, 0, 3) + 2, 300, block);
        rig.Box().Edit([&](boxsim::SimBoxState& s) {
            s.working = block;
            s.sing = block;
        });
        ConnectUsb(rig);
        NyEQ& graph = Eq(rig).Graph();
        QTRY_VERIFY(graph.Model() != nullptr && qAbs(graph.Model()->Largest() - 6.0) < 0.2);
        QCOMPARE(Band(rig, kMusic, 3).gainEdit->text(), QStringLiteral("6.0dB"));
        QVERIFY(Band(rig, kMusic, 3).types[1]->isChecked());
        const int y = graph.Thumb(NyEQ::kFirstBandThumbId + 3)->geometry().center().y();
        QVERIFY(qAbs(y - graph.Geometry().YFromGain(6.0)) <= 1);
    }

    // Same snapping and clamping as the coordinator test: 440 → index 161 (437.0), 12000 → 333, 10
    // → 0 (19.7), 15 dB → 360 (12.0dB), −30 dB → 0 (−24.0dB).
    void typedBandValuesReachTheBox_data()
    {
        QTest::addColumn<int>("field"); // 0 frequency, 1 gain
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("440 Hz") << 0 << "440" << 161 << "437.0";
        QTest::newRow("12000 Hz") << 0 << "12000" << 333 << "12000";
        QTest::newRow("10 Hz") << 0 << "10" << 0 << "19.7";
        QTest::newRow("15 dB") << 1 << "15" << 360 << "12.0dB";
        QTest::newRow("-30 dB") << 1 << "-30" << 0 << "-24.0dB";
    }
    void typedBandValuesReachTheBox()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        Rig rig;
        ConnectUsb(rig);
        const EqBandWidgets& band = Band(rig, kMusic, 1);
        SEdit2* edit = field == 0 ? band.frequencyEdit : band.gainEdit;
        Type(edit, typed);
        // Field 0 is checked on the frequency row (+1), field 1 on the gain row (+2).
        const int row = BandRow(kMusic, 0, 1) + (field == 0 ? 1 : 2);
        // Allows up to 5 s for the value to reach the simulated box.
        QTRY_COMPARE_WITH_TIMEOUT(int(InBox(rig, row)), stored, 5000);
        QCOMPARE(edit->text(), shown);
    }

    // Binding 2120's rows are set to multiplier 0 and the index nearest 250 Hz; once the box has
    // the index and the thumb sits within 1 px of that frequency, a drag towards 400 Hz must give
    // the box multiplier 1 and an index reading 307 Hz, and the page's slider follows the index.
    void aDraggedHpfSwitchesToX10AndTheBoxGetsBoth()
    {
        Rig rig;
        ConnectUsb(rig);
        const Binding* freq = FindBinding(2120);
        QVERIFY(freq != nullptr && freq->filter == FilterPart::HighPass);
        Model(rig).SetParam(FilterMultipleRow(freq->first), 0);
        Model(rig).SetParam(freq->first, static_cast<uint16_t>(NearestChannelFilterIndex(250.0, 0)));
        QTRY_COMPARE_WITH_TIMEOUT(int(InBox(rig, freq->first)), NearestChannelFilterIndex(250.0, 0), 5000);
        NyEQ& graph = Eq(rig).Graph();
        SMoveThumb* hpf = graph.Thumb(NyEQ::kHighPassThumbId);
        QTRY_VERIFY(hpf->isVisible());
        QTRY_VERIFY(qAbs(hpf->geometry().center().x()
                        - graph.Geometry().XFromFreq(FilterFrequencyHz(InBox(rig, freq->first), 0)))
            <= 1);
        Drag(graph, NyEQ::kHighPassThumbId,
            QPoint(graph.Geometry().XFromFreq(400.0) - hpf->width() / 2, hpf->y()));
        QTRY_COMPARE_WITH_TIMEOUT(int(InBox(rig, FilterMultipleRow(freq->first))), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(FilterFrequencyHz(InBox(rig, freq->first), 1), 307.0, 5000);
        // The page's slider and its text follow.
        auto* slider = rig.Window()->Channels().Binder().ControlAs<NySlider>(2120);
        QTRY_COMPARE(slider->GetValue(), int(Model(rig).GetParam(freq->first)));
    }

    // The channels start with different multipliers and the drag follows the left one's: 500→900
    // Hz stays at 1, 250→400 Hz goes from 0 to 1, and 5000→8000 Hz stays at 2; both channels end
    // with that multiplier and the same index.
    void aDraggedFilterWithLAndRGivesBothChannelsTheShownMultiplier_data()
    {
        QTest::addColumn<int>("leftMultiple");
        QTest::addColumn<int>("rightMultiple");
        QTest::addColumn<double>("fromHz");
        QTest::addColumn<double>("toHz");
        QTest::addColumn<int>("multiple"); // both channels' after the drag
        QTest::newRow("x10, R x1: within the range") << 1 << 0 << 500.0 << 900.0 << 1;
        QTest::newRow("x1, R x100: on to x10") << 0 << 2 << 250.0 << 400.0 << 1;
        QTest::newRow("x100, R x10: within the range") << 2 << 1 << 5000.0 << 8000.0 << 2;
    }
    void aDraggedFilterWithLAndRGivesBothChannelsTheShownMultiplier()
    {
        QFETCH(int, leftMultiple);
        QFETCH(int, rightMultiple);
        QFETCH(double, fromHz);
        QFETCH(double, toHz);
        QFETCH(int, multiple);
        const Binding* freq = FindBinding(2120);
        // The binding needs a second row, the right channel's, for L&R to write two.
        QVERIFY(freq != nullptr && freq->filter == FilterPart::HighPass && freq->second != kNoParam);
        const int left = freq->first;
        const int right = freq->second;
        const int fromIndex = NearestChannelFilterIndex(fromHz, leftMultiple);
        ParamBlock block = FactoryDefaultBlock();
        // Selection 2 is L&R, stored in the block so the connect brings it to the editor, as
        // checked below.
        StoreParam(PageAt(kMusic).selectionRow, 2, block); // L&R
        StoreParam(FilterMultipleRow(left), static_cast<uint16_t>(leftMultiple), block);
        StoreParam(FilterMultipleRow(right), static_cast<uint16_t>(rightMultiple), block);
        StoreParam(left, static_cast<uint16_t>(fromIndex), block);
        // The right channel's index starts at 10; after the drag it must equal the left's.
        StoreParam(right, 10, block);
        // Declared before the rig, so both outlive it while the sender points at them.
        linktest::ManualClock clock;
        linktest::ManualTimerHost timers {clock};
        Rig rig;
        rig.Box().Edit([&](boxsim::SimBoxState& s) {
            s.working = block;
            s.sing = block;
        });
        ConnectUsb(rig);
        QCOMPARE(rig.Services().editor.Selection(kMusic), 2);
        // The throttle waits for a timer that runs only when told: a frame sent ahead of it shows apart.
        rig.Facade().Sender().Configure(&timers, 50, TIMER_PARAM_THROTTLE, true);
        rig.Facade().Sender().SetClock(&clock);
        NyEQ& graph = Eq(rig).Graph();
        SMoveThumb* hpf = graph.Thumb(NyEQ::kHighPassThumbId);
        QTRY_VERIFY(hpf->isVisible());
        QTRY_VERIFY(qAbs(hpf->geometry().center().x()
                        - graph.Geometry().XFromFreq(FilterFrequencyHz(fromIndex, leftMultiple)))
            <= 1);
        // Cleared after the thumb has settled, so the frame log holds only what the drag sends.
        rig.Box().ClearLog();

        Drag(graph, NyEQ::kHighPassThumbId,
            QPoint(graph.Geometry().XFromFreq(toHz) - hpf->width() / 2, hpf->y()));
        timers.Advance(100);

        const int index = Model(rig).GetParam(left);
        // The index or the multiplier must have changed, or the checks below would pass without a
        // drag.
        QVERIFY(index != fromIndex || multiple != leftMultiple);
        QCOMPARE(int(Model(rig).GetParam(FilterMultipleRow(left))), multiple);
        const ParamBlock box = rig.Box().State().working;
        QCOMPARE(int(GetParam(FilterMultipleRow(left), box)), multiple);
        QCOMPARE(int(GetParam(FilterMultipleRow(right), box)), multiple);
        QCOMPARE(int(GetParam(left, box)), index);
        QCOMPARE(int(GetParam(right, box)), index);
        // The second channel's multiplier reached the box in a frame before its index.
        const std::vector<std::vector<int>> frames = ParamFramesReceived(rig.Box());
        const int multiplierFrame = FirstFrameWith(frames, FilterMultipleRow(right));
        QVERIFY(multiplierFrame >= 0);
        QVERIFY(FirstFrameWith(frames, right) > multiplierFrame);
        // Puts the sender back on the window's timers and on no manual clock.
        rig.Facade().Sender().Configure(rig.Window());
        rig.Facade().Sender().SetClock(nullptr);
    }

    // Pressing the page's L&R radio, then dragging band 4 up and right, must put the same gain and
    // frequency into both channels in the box.
    void aBandDragWithLAndRReachesBothChannelsInTheBox()
    {
        Rig rig;
        ConnectUsb(rig);
        Press(rig.Window()->Channels().Binder().Control(PageAt(kMusic).channelRadios[2]));
        QTRY_COMPARE(rig.Window()->Services().editor.Selection(kMusic), 2);
        NyEQ& graph = Eq(rig).Graph();
        SMoveThumb* thumb = graph.Thumb(NyEQ::kFirstBandThumbId + 4);
        Drag(graph, NyEQ::kFirstBandThumbId + 4, thumb->pos() + QPoint(50, -30));
        const int left = BandRow(kMusic, 0, 4);
        const int right = BandRow(kMusic, 1, 4);
        QVERIFY(Model(rig).GetParam(left + 2) > kGainZeroValue);
        QTRY_COMPARE_WITH_TIMEOUT(InBox(rig, left + 2), Model(rig).GetParam(left + 2), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(InBox(rig, right + 2), Model(rig).GetParam(left + 2), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(InBox(rig, right + 1), Model(rig).GetParam(left + 1), 5000);
        QCOMPARE(InBox(rig, left + 1), Model(rig).GetParam(left + 1));
    }

    // Six small moves between one press and one release make one gesture: one history entry, and
    // one Undo restores both channels in the model and in the box.
    void aBandDragInManyMovesIsOneUndoStepForBothChannels()
    {
        Rig rig;
        ConnectUsb(rig);
        Press(rig.Window()->Channels().Binder().Control(PageAt(kMusic).channelRadios[2]));
        QTRY_COMPARE(rig.Window()->Services().editor.Selection(kMusic), 2);
        UndoHistory& history = rig.Window()->Services().history;
        history.Clear();
        const int left = BandRow(kMusic, 0, 3);
        const int right = BandRow(kMusic, 1, 3);
        const uint16_t gainBefore = Model(rig).GetParam(left + 2);
        const uint16_t frequencyBefore = Model(rig).GetParam(left + 1);
        const uint16_t rightGainBefore = Model(rig).GetParam(right + 2);

        NyEQ& graph = Eq(rig).Graph();
        SMoveThumb* thumb = graph.Thumb(NyEQ::kFirstBandThumbId + 3);
        const QPoint grip(thumb->width() / 2, thumb->height() / 2);
        const QPoint start = thumb->pos();
        QTest::mousePress(thumb, Qt::LeftButton, {}, grip);
        // Each move is given relative to where the thumb is now plus the grip, so the pointer
        // steps 8 px right and 5 px up from the start each time, ending 48 px right and 30 px up.
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(thumb, start + QPoint(8 * step, -5 * step) - thumb->pos() + grip);
        QTest::mouseRelease(thumb, Qt::LeftButton, {}, start + QPoint(48, -30) - thumb->pos() + grip);
        QVERIFY(Model(rig).GetParam(left + 2) != gainBefore);
        QCOMPARE(history.Count(), 1);

        history.Undo();
        QCOMPARE(Model(rig).GetParam(left + 2), gainBefore);
        QCOMPARE(Model(rig).GetParam(left + 1), frequencyBefore);
        QTRY_COMPARE_WITH_TIMEOUT(InBox(rig, left + 2), gainBefore, 5000);
        QCOMPARE(Model(rig).GetParam(right + 2), rightGainBefore);
        QTRY_COMPARE_WITH_TIMEOUT(InBox(rig, right + 2), rightGainBefore, 5000);
    }

    // On the main page, typing 7 gives 310 in the box ((7 + 24) × 10); with the log cleared, the
    // page's EQ Reset button must send exactly one CMD_EQ_RESET, and model, field and slider must
    // show the factory default.
    void eqResetTellsTheBoxAndShowsTheDefaults()
    {
        Rig rig;
        ConnectUsb(rig);
        SelectPage(rig, kMain);
        Type(Band(rig, kMain, 2).gainEdit, "7");
        QTRY_COMPARE_WITH_TIMEOUT(int(InBox(rig, BandRow(kMain, 0, 2) + 2)), 310, 5000);
        rig.Box().ClearLog();
        rig.Window()->Channels().Switch()->EqResetButton(kMain)->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.Box().CountRequests(CMD_EQ_RESET), 1, 5000);
        const int defaultGain = GetParam(BandRow(kMain, 0, 2) + 2, FactoryDefaultBlock());
        QCOMPARE(int(Model(rig).GetParam(BandRow(kMain, 0, 2) + 2)), defaultGain);
        QCOMPARE(Band(rig, kMain, 2).gainEdit->text(), QString::fromStdString(GainEditText(defaultGain)));
        QCOMPARE(Band(rig, kMain, 2).gainSlider->GetValue(), defaultGain);
    }

    void theOverlayFollowsTheSettingAndTheDialog()
    {
        // The rig starts from an INI with keys 30 and 40 on and 31 off.
        Rig rig(RigOptions {"[EQCurveShowSetting]\n30=true\n31=false\n40=true\n"});
        QVERIFY(rig.Show());
        NyEqCurveEx* overlay = Eq(rig).Graph().Overlay();
        QVERIFY(!overlay->IsDrawing());
        SelectPage(rig, kMain);
        QVERIFY(overlay->IsDrawing());
        QVERIFY(overlay->IsCurveShown(40));
        QVERIFY(!overlay->IsCurveShown(30)); // the page's own channel
        // Key 50 is absent from the file and reads as off.
        QVERIFY(!overlay->IsCurveShown(50));
        // "FRF Setting": check "SUB output", OK. The document is saved at once; the overlay follows.
        bool seen = false;
        // click() below returns only after the dialog has closed, so a zero-delay timer does the
        // work inside it: it finds the visible dialog by name among top-level widgets, ticks
        // check_1050 and presses OK.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<CommonDlgBase*>(w);
                if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != "XML_FRFSHOWSETTING")
                    continue;
                seen = true;
                dialog->findChild<QCheckBox*>("check_1050")->setChecked(true);
                dialog->findChild<QPushButton*>("btnOK")->click();
            }
        });
        rig.Window()->Channels().Extras()->FrfSettingButton()->click();
        QVERIFY(seen);
        QTRY_VERIFY(overlay->IsCurveShown(50));
        // Either spacing around the equals sign is accepted.
        QVERIFY(rig.Config().contains("50 = true") || rig.Config().contains("50=true"));
    }

    // Each key moves one field of the chosen band by one step: Right/Left the frequency index by
    // 1, Up/Down the gain by 5 (0.5 dB), Page Up/Down the Q index as a wheel notch of ±120 would,
    // Home the gain to kGainZeroValue.
    void theGraphsKeysStepTheClickedBandThroughTheEditPath_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("field"); // the row after the band's mode row: 1 frequency, 2 gain, 3 Q
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("Right: one frequency step up")
            << int(Qt::Key_Right) << 1 << kKeyFrequency << kKeyFrequency + 1;
        QTest::newRow("Left: one frequency step down")
            << int(Qt::Key_Left) << 1 << kKeyFrequency << kKeyFrequency - 1;
        QTest::newRow("Up: +0.5 dB") << int(Qt::Key_Up) << 2 << kKeyGain << kKeyGain + 5;
        QTest::newRow("Down: -0.5 dB") << int(Qt::Key_Down) << 2 << kKeyGain << kKeyGain - 5;
        QTest::newRow("Page Up: one Q step, narrower")
            << int(Qt::Key_PageUp) << 3 << kKeyQ << WheelQIndex(kKeyQ, 120, true);
        QTest::newRow("Page Down: one Q step, wider")
            << int(Qt::Key_PageDown) << 3 << kKeyQ << WheelQIndex(kKeyQ, -120, true);
        QTest::newRow("Home: 0 dB") << int(Qt::Key_Home) << 2 << kKeyGain << int(kGainZeroValue);
    }

    void theGraphsKeysStepTheClickedBandThroughTheEditPath()
    {
        QFETCH(int, key);
        QFETCH(int, field);
        QFETCH(int, before);
        QFETCH(int, after);
        // A row where the key changes nothing would pass without testing anything, so it is
        // refused.
        QVERIFY(before != after);
        Rig rig;
        ConnectUsb(rig);
        PrepareKeyBand(rig);
        UndoHistory& history = rig.Window()->Services().history;
        NyEQ& graph = Eq(rig).Graph();
        const int row = BandRow(kMusic, 0, kKeyBand) + field;
        QCOMPARE(int(Model(rig).GetParam(row)), before);
        QCOMPARE(graph.accessibleDescription(), Described(rig, kMusic, kKeyBand));

        // The key goes to the graph, which acts on the band chosen in PrepareKeyBand.
        QTest::keyClick(&graph, Qt::Key(key));
        QCOMPARE(int(Model(rig).GetParam(row)), after);
        QTRY_COMPARE_WITH_TIMEOUT(int(InBox(rig, row)), after, 5000);
        QCOMPARE(history.Count(), 1);
        // The band's fields, the thumb and the graph's description follow.
        const QString described = graph.accessibleDescription();
        QCOMPARE(described, Described(rig, kMusic, kKeyBand));
        if (field == 1)
            QVERIFY(described.contains(QString::fromStdString(FrequencyEditText(after)) + "Hz"));
        else if (field == 2)
            QVERIFY(described.contains(QString::fromStdString(GainEditText(after))));
        else
            QVERIFY(described.contains("Q " + QString::fromStdString(QFieldText(after))));
        // The thumb must sit within 1 px of the frequency and gain that the curve model holds for
        // the band.
        const EqBand& slot = graph.Model()->Slots()[kKeyBand];
        const QPoint centre = graph.Thumb(NyEQ::kFirstBandThumbId + kKeyBand)->geometry().center();
        QVERIFY(qAbs(centre.x() - graph.Geometry().XFromFreq(slot.frequency)) <= 1);
        QVERIFY(qAbs(centre.y() - graph.Geometry().YFromGain(slot.gain)) <= 1);

        // Undo restores the model, the box and the description.
        history.Undo();
        QCOMPARE(int(Model(rig).GetParam(row)), before);
        QTRY_COMPARE_WITH_TIMEOUT(int(InBox(rig, row)), before, 5000);
        QCOMPARE(graph.accessibleDescription(), Described(rig, kMusic, kKeyBand));
    }

    // Tab is pressed, at most 400 times, until the graph has focus; arrow keys then edit the band
    // and keep focus there, and five quick keys are one undo step: three Right (+3 index) and two
    // Up (+10, 1 dB).
    void tabReachesTheGraphAndAKeyBurstIsOneUndoStep()
    {
        Rig rig;
        ConnectUsb(rig);
        PrepareKeyBand(rig);
        QApplication::setActiveWindow(rig.Window());
        QVERIFY(QTest::qWaitForWindowActive(rig.Window()));
        NyEQ& graph = Eq(rig).Graph();
        rig.Modes().UsbButton()->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 400 && QApplication::focusWidget() != &graph; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&graph));

        UndoHistory& history = rig.Window()->Services().history;
        const int row = BandRow(kMusic, 0, kKeyBand);
        // Left and Right move the band on the graph, not the focus.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Up})
            QTest::keyClick(&graph, key);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&graph));
        QCOMPARE(int(Model(rig).GetParam(row + 1)), kKeyFrequency + 3);
        QCOMPARE(int(Model(rig).GetParam(row + 2)), kKeyGain + 10);
        QCOMPARE(history.Count(), 1);
        // A pause ends the burst: the next key is a step of its own.
        QTRY_VERIFY_WITH_TIMEOUT(!history.InGesture(), 5000);
        // After waiting for the gesture to close, Page Down is a second entry; the two Undos then
        // take back the Q first and the whole burst next.
        QTest::keyClick(&graph, Qt::Key_PageDown);
        QCOMPARE(history.Count(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!history.InGesture(), 5000);

        history.Undo();
        QCOMPARE(int(Model(rig).GetParam(row + 3)), kKeyQ);
        QCOMPARE(int(Model(rig).GetParam(row + 2)), kKeyGain + 10);
        history.Undo();
        QCOMPARE(int(Model(rig).GetParam(row + 1)), kKeyFrequency);
        QCOMPARE(int(Model(rig).GetParam(row + 2)), kKeyGain);
        QTRY_COMPARE_WITH_TIMEOUT(int(InBox(rig, row + 1)), kKeyFrequency, 5000);
        QCOMPARE(graph.accessibleDescription(), Described(rig, kMusic, kKeyBand));
    }

    // Ctrl+Tab on the window moves away from the music page and puts focus on the new page's band
    // 0 gain slider.
    void ctrlTabFocusesBandZerosGainSliderOfTheNextPage()
    {
        Rig rig;
        QVERIFY(rig.Show());
        QApplication::setActiveWindow(rig.Window());
        QVERIFY(QTest::qWaitForWindowActive(rig.Window()));
        rig.Modes().UsbButton()->setFocus();
        QTest::keyClick(rig.Window(), Qt::Key_Tab, Qt::ControlModifier);
        const int page = rig.Window()->Channels().CurrentPage();
        QVERIFY(page != kMusic);
        QTRY_COMPARE_WITH_TIMEOUT(
            QApplication::focusWidget(), static_cast<QWidget*>(Band(rig, page, 0).gainSlider), 3000);
    }
};

QTEST_MAIN(TestEqWindow)
#include "test_eq_window.moc"
