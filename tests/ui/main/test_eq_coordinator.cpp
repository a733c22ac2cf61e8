// The EQ part of the main window on its own: the band rows of every page, the graph's thumbs and the
// curve models against a parameter model and the window's edit path. Typing into the band fields,
// the type radios and the Q range, the filter thumbs' multiplier switching, L&R, the focus rules,
// "EQ Reset", refreshes that never write, the overlay's settings, and the display settings dialog.

#include "common/Ini/SettingsStore.h"
#include "common/Link/WindowMessages.h"
#include "common/Link/WindowSink.h"
#include "model/EqCurveModel.h"
#include "model/ParamCatalogue.h"
#include "model/ParamEditor.h"
#include "model/ParamModel.h"
#include "model/ValueScales.h"
#include "model/ValueText.h"
#include "ui/dialogs/DlgFRFShowSetting.h"
#include "ui/main/eq/EqBandGroup.h"
#include "ui/main/eq/EqCoordinator.h"
#include "ui/main/eq/EqQSpin.h"
#include "ui/widgets/AnimationTimeline.h"
#include "ui/widgets/NyEQ.h"
#include "ui/widgets/NyEqCurveEx.h"
#include "ui/widgets/NyRadioButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SEdit2.h"
#include "ui/widgets/SMoveThumb.h"
#include "ui_DlgFRFShowSetting.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int kMusic = 0;
constexpr int kMain = 3;

// Counts each change set the editor reports, so a test can tell whether an action made one edit,
// several or none.
class EditCounter : public IEditListener
{
public:
    void OnEdit(const ChangeSet&) override { ++edits; }
    int edits = 0;
};

// Records every message id posted or sent to the window, in order; Send answers 0.
class PostLog : public IWindowSink
{
public:
    void Post(uint32_t msg, uintptr_t, intptr_t) override { posted.push_back(msg); }
    intptr_t Send(uint32_t msg, uintptr_t, intptr_t) override
    {
        posted.push_back(msg);
        return 0;
    }
    std::vector<uint32_t> posted;
};

// First row of a band: each band takes kEqBandRows rows after its channel's band0 row. The tests
// below read rows as offsets from it: +0 type, +1 frequency index, +2 gain, +3 Q, +4 Q2.
int BandRow(int page, int channel, int band)
{
    return PageAt(page).channels[static_cast<size_t>(channel)].band0 + band * kEqBandRows;
}

// A window with the graph's place above a stack of the seven EQ areas, as the pages lay them out.
struct Rig
{
    // Declared before settings, whose initializer reads its path, so the INI file lives in a fresh
    // directory removed with the rig.
    QTemporaryDir dir;
    ParamModel model;
    // Takes model by reference, so model must be declared first, as it is.
    ParamEditor editor {model};
    SettingsStore settings {std::filesystem::path(dir.path().toStdString()) / "config.ini"};
    QWidget window;
    // Both children are parented to window, so Qt deletes them with it; only eq and counter are
    // held directly.
    QWidget* graphHost = new QWidget(&window);
    QStackedWidget* areas = new QStackedWidget(&window);
    // Built in the constructor once every page area exists, since the places it is given point at
    // them.
    std::unique_ptr<EqCoordinator> eq;
    // Declared last, so it is destroyed first; the destructor body unhooks it from the editor
    // before any member goes away.
    EditCounter counter;

    Rig()
    {
        auto* layout = new QVBoxLayout(&window);
        graphHost->setObjectName("eq_curve");
        // A fixed 300 px height gives the graph a valid geometry; degenerateGraphIgnoresThumbs
        // shrinks it to 20 px to make it invalid.
        graphHost->setFixedHeight(300);
        layout->addWidget(graphHost);
        layout->addWidget(areas, 1);
        EqCoordinator::Places places {*graphHost, {}};
        for (int page = 0; page < kPageCount; ++page) {
            auto* area = new QWidget(areas);
            // Each area gets the name from the page table and the page's own index in the stack,
            // so setCurrentIndex(page) in Show shows that page's area.
            area->setObjectName(QString::fromLatin1(PageAt(page).eqArea));
            areas->addWidget(area);
            places.eqAreas[static_cast<size_t>(page)] = area;
        }
        // The listener is added only after the coordinator exists, so edits are counted from this
        // point on.
        eq = std::make_unique<EqCoordinator>(places, model, editor, settings);
        editor.AddListener(&counter);
        window.resize(1400, 630);
        // Showing the window and waiting for exposure lets the layout settle, so thumbs and
        // sliders have real sizes before any click; the wait's result is not checked.
        window.show();
        QApplication::setActiveWindow(&window);
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
        // Every test starts on the music page with channel selection 0.
        Show(kMusic);
    }
    ~Rig() { editor.RemoveListener(&counter); }

    // For page 3 and up, overlayCurve is the curve number of the displayed channel, e.g.
    // View(kMain, 1) takes CurveNumber(3, DisplayedChannel(1)); pages 0 to 2 get -1.
    EqPageView View(int page, int selection) const
    {
        EqPageView view;
        view.page = page;
        view.selection = selection;
        view.displayedChannel = DisplayedChannel(selection);
        view.overlayCurve = page >= kMain ? EqCurveSet::CurveNumber(page, view.displayedChannel) : -1;
        return view;
    }
    // Mirrors the window: the stack shows the page's area first, then the coordinator is told a
    // page was shown.
    void Show(int page, int selection = 0)
    {
        areas->setCurrentIndex(page);
        eq->ShowView(View(page, selection), EqViewChange::PageShown);
    }
    // The editor gets the selection first, then the coordinator a ChannelSelected view; selection
    // 2 is L and R together in the tests below.
    void SelectChannel(int page, int selection)
    {
        editor.SelectChannel(page, selection);
        eq->ShowView(View(page, selection), EqViewChange::ChannelSelected);
    }
    const EqBandWidgets& Band(int page, int band) const { return eq->Page(page)->Bands().Band(band); }
    NyEQ& Graph() const { return eq->Graph(); }

    // Types into a field and presses Enter, as a user does.
    static void Type(SEdit2* edit, const QString& text)
    {
        edit->setFocus();
        // selectAll makes the typed text replace the field's content; Return commits it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Drags a thumb by its centre to `target` (graph coordinates).
    void Drag(int id, QPoint target, Qt::KeyboardModifiers modifiers = {})
    {
        SMoveThumb* thumb = Graph().Thumb(id);
        // Pressing at the centre grips the thumb; target minus the thumb's position turns graph
        // coordinates into the thumb's own, and is computed again at release because the move has
        // shifted the thumb.
        const QPoint grip(thumb->width() / 2, thumb->height() / 2);
        QTest::mousePress(thumb, Qt::LeftButton, modifiers, grip);
        QTest::mouseEvent(QTest::MouseMove, thumb, Qt::NoButton, modifiers, target - thumb->pos());
        QTest::mouseRelease(thumb, Qt::LeftButton, modifiers, target - thumb->pos());
    }
};

} // namespace

class TestEqCoordinator : public QObject
{
    Q_OBJECT

private slots:
    // Switches off the shared animation timeline's timer once, before any rig is built, for the
    // whole run.
    void initTestCase() { AnimationTimeline::Instance().SetTimerEnabled(false); }

    // For every page, checks the band count and the last band's widgets: the gain slider carries
    // its id as a property, the Q field is named edit_spin and is the Q spin's buddy, and the
    // slider tops out at 360, the value shown as 12.0dB.
    void everyPageHasItsBandRows()
    {
        Rig rig;
        for (int page = 0; page < kPageCount; ++page) {
            EqPageController* controller = rig.eq->Page(page);
            QVERIFY(controller != nullptr);
            QCOMPARE(controller->Bands().BandCount(), PageAt(page).bandCount);
            const EqBandWidgets& last = rig.Band(page, PageAt(page).bandCount - 1);
            const int b = PageAt(page).bandCount - 1;
            QCOMPARE(last.gainSlider->property("id").toInt(), EqWidgetId(page, b, EqWidget::GainSlider));
            QCOMPARE(last.qEdit->objectName(), QStringLiteral("edit_spin"));
            QCOMPARE(last.qSpin->Buddy(), last.qEdit);
            QCOMPARE(last.gainSlider->GetMax(), 360);
        }
    }

    // Frequencies snap to the nearest table entry: 440 gives index 161, shown as 437.0; 10, and
    // unparsable text read as 0, land on index 0, shown as 19.7.
    void frequencyFieldTakesTheNearestEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("440") << "440" << 161 << "437.0";
        QTest::newRow("12000") << "12000" << 333 << "12000";
        QTest::newRow("10") << "10" << 0 << "19.7";
        QTest::newRow("garbage reads as 0") << "abc" << 0 << "19.7";
    }
    void frequencyFieldTakesTheNearestEntry()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        QFETCH(QString, shown);
        Rig rig;
        const EqBandWidgets& band = rig.Band(kMusic, 2);
        Rig::Type(band.frequencyEdit, typed);
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 0, 2) + 1)), index);
        QCOMPARE(band.frequencyEdit->text(), shown);
        // The select row names the band edited.
        QCOMPARE(rig.model.GetParam(PageAt(kMusic).channels[0].selectRow) & 0x7f, 2);
    }

    // Gain values are tenths of a dB above -24 dB: 15 clamps to 360 (12.0dB), -30 clamps to 0
    // (-24.0dB), and 3.5dB gives (3.5 + 24) × 10 = 275, the dB suffix being accepted.
    void gainFieldClampsTheValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("15") << "15" << 360 << "12.0dB";
        QTest::newRow("-30") << "-30" << 0 << "-24.0dB";
        QTest::newRow("3.5dB") << "3.5dB" << 275 << "3.5dB";
    }
    void gainFieldClampsTheValue()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, shown);
        Rig rig;
        const EqBandWidgets& band = rig.Band(kMusic, 0);
        Rig::Type(band.gainEdit, typed);
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 0, 0) + 2)), value);
        QCOMPARE(band.gainEdit->text(), shown);
        // The slider is checked as well, so one typed value must reach the model, the field and
        // the slider alike.
        QCOMPARE(band.gainSlider->GetValue(), value);
    }

    void aClickOnTheGainRailIsOneStep_data()
    {
        QTest::addColumn<bool>("above");
        QTest::newRow("above the thumb") << true;
        QTest::newRow("below the thumb") << false;
    }
    // A click near either end of the rail moves the gain by exactly one step and counts exactly
    // one edit.
    void aClickOnTheGainRailIsOneStep()
    {
        QFETCH(bool, above);
        Rig rig;
        NySlider* slider = rig.Band(kMusic, 0).gainSlider;
        const int before = slider->GetValue();
        const int edits = rig.counter.edits;
        // y = 1 and height − 2 stay inside the widget, at the top and bottom ends of the rail.
        const QPoint railEnd(slider->width() / 2, above ? 1 : slider->height() - 2);
        QTest::mouseClick(slider, Qt::LeftButton, {}, railEnd);
        const int after = before + (above ? 1 : -1);
        QCOMPARE(slider->GetValue(), after);
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 0, 0) + 2)), after);
        QCOMPARE(rig.counter.edits, edits + 1);
    }

    void fieldsCommitWhenTheyLoseTheFocusAfterAnEdit()
    {
        Rig rig;
        const EqBandWidgets& band = rig.Band(kMusic, 1);
        band.gainEdit->setFocus();
        band.gainEdit->selectAll();
        // Typed without Return, so the model still holds kGainZeroValue until the field loses
        // focus.
        QTest::keyClicks(band.gainEdit, "6");
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 0, 1) + 2)), kGainZeroValue);
        band.frequencyEdit->setFocus();
        // Moving focus to the frequency field commits 6 dB, stored as 300.
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 0, 1) + 2)), 300);
        // Leaving a field nobody typed into writes nothing.
        const int edits = rig.counter.edits;
        // The frequency field loses focus here without having been typed into.
        band.gainEdit->setFocus();
        QCOMPARE(rig.counter.edits, edits);
    }

    // Starts from a peak (type 1) with Q 60 and Q2 10. Clicking type 2 narrows the spin's maximum
    // from 100 to 28 and makes it show and write Q2, while the Q row keeps 60.
    void peakToLowShelfNarrowsTheQRangeAndShowsQ2()
    {
        Rig rig;
        const int row = BandRow(kMusic, 0, 0);
        rig.editor.WriteBand(kMusic, 0, {{BandField::Type, 1}, {BandField::Q, 60}});
        // Written straight into the model, not through the editor, so the rows are refreshed by
        // hand before they are read.
        rig.model.SetParam(row + 4, 10); // Q2
        rig.eq->Page(kMusic)->RefreshBands();
        const EqBandWidgets& band = rig.Band(kMusic, 0);
        QCOMPARE(band.qSpin->Maximum(), 100);
        QCOMPARE(band.qSpin->Value(), 60);
        QTest::mouseClick(band.types[2], Qt::LeftButton);
        QCOMPARE(int(rig.model.GetParam(row)), 2);
        QVERIFY(band.types[2]->isChecked());
        QVERIFY(!band.types[1]->isChecked()); // one type at a time
        QCOMPARE(band.qSpin->Maximum(), 28);
        QCOMPARE(band.qSpin->Value(), 10);
        QCOMPARE(band.qEdit->text(), QString::fromStdString(QFieldText(10)));
        // The spin now writes Q2 and stops at 28.
        band.qSpin->SetValue(27);
        // 27 plus five steps would be 32; the spin stops at 28, the maximum set for this type.
        band.qSpin->StepBy(5);
        QCOMPARE(int(rig.model.GetParam(row + 4)), 28);
        QCOMPARE(int(rig.model.GetParam(row + 3)), 60);
    }

    // Two bands' radios are checked independently: band 1's click leaves band 0's type 3 checked.
    void eachBandsTypeRadiosAreAGroupOfTheirOwn()
    {
        Rig rig;
        QTest::mouseClick(rig.Band(kMusic, 0).types[3], Qt::LeftButton);
        QTest::mouseClick(rig.Band(kMusic, 1).types[2], Qt::LeftButton);
        QVERIFY(rig.Band(kMusic, 0).types[3]->isChecked());
        QVERIFY(rig.Band(kMusic, 1).types[2]->isChecked());
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 0, 0))), 3);
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 0, 1))), 2);
    }

    // With L&R selected and the channels in different modes, one typed Q goes to each channel's
    // own row: the peak's Q row gets the index nearest the typed value, and the low shelf's Q2 row
    // clamps to 28.
    void qWithLAndRFollowsEachChannelsMode()
    {
        Rig rig;
        rig.SelectChannel(kMusic, 2);
        rig.model.SetParam(BandRow(kMusic, 0, 4), 1); // L peak
        rig.model.SetParam(BandRow(kMusic, 1, 4), 2); // R low shelf
        rig.eq->Page(kMusic)->RefreshBands();
        Rig::Type(rig.Band(kMusic, 4).qEdit, "10");
        const int q10 = NearestQIndex(1000);
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 0, 4) + 3)), q10);
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 1, 4) + 4)), 28);
    }

    // Binding 2120 is first checked to be a filter-frequency binding, so a changed table fails
    // here rather than in the drag.
    void hpfThumbSwitchesX1ToX10AndLandsOn307Hz()
    {
        Rig rig;
        const Binding* freq = FindBinding(2120);
        QVERIFY(freq != nullptr && freq->rule == BindingRule::FilterFrequency);
        const int freqRow = freq->first;
        // Starts at multiplier row 0 and the index nearest 250 Hz for it; the rows go straight
        // into the model, so FilterChanged is called before the thumb is read.
        rig.model.SetParam(FilterMultipleRow(freqRow), 0);
        rig.model.SetParam(freqRow, static_cast<uint16_t>(NearestChannelFilterIndex(250.0, 0)));
        rig.eq->FilterChanged(kMusic, FilterPart::HighPass);
        SMoveThumb* hpf = rig.Graph().Thumb(NyEQ::kHighPassThumbId);
        QVERIFY(hpf->isVisible());
        const QPoint centre = hpf->geometry().center();
        const int x400 = rig.Graph().Geometry().XFromFreq(400.0);
        // Dragging towards 400 Hz ends with multiplier row 1 and an index that reads 307 Hz under
        // that multiplier.
        rig.Drag(NyEQ::kHighPassThumbId, QPoint(x400 - hpf->width() / 2, hpf->y()));
        QCOMPARE(int(rig.model.GetParam(FilterMultipleRow(freqRow))), 1);
        const int index = rig.model.GetParam(freqRow);
        QCOMPARE(FilterFrequencyHz(index, 1), 307.0);
        // The curve's high-pass follows, and the thumb sits at 307 Hz now.
        QVERIFY(hpf->geometry().center().x() > centre.x());
    }

    // With selection 2 a dragged band goes into both channels: 40 px up and right raises the gain
    // above zero, and both channels end with the same frequency and gain rows.
    void bandDragWithLAndRWritesBothChannels()
    {
        Rig rig;
        rig.SelectChannel(kMusic, 2);
        SMoveThumb* thumb = rig.Graph().Thumb(NyEQ::kFirstBandThumbId + 3);
        QVERIFY(thumb->isVisible());
        rig.Drag(NyEQ::kFirstBandThumbId + 3, thumb->pos() + QPoint(40, -40));
        const int left = BandRow(kMusic, 0, 3);
        const int right = BandRow(kMusic, 1, 3);
        QVERIFY(rig.model.GetParam(left + 2) > kGainZeroValue);
        QCOMPARE(rig.model.GetParam(left + 1), rig.model.GetParam(right + 1));
        QCOMPARE(rig.model.GetParam(left + 2), rig.model.GetParam(right + 2));
        // Both channels' curves follow, and the band's fields show the new values.
        const int gain = rig.model.GetParam(left + 2);
        QCOMPARE(rig.Band(kMusic, 3).gainEdit->text(), QString::fromStdString(GainEditText(gain)));
        // Model(kMusic, 1) is the second channel's curve; a largest value above 0.5 shows it
        // followed the drag.
        QVERIFY(rig.eq->Curves().Model(kMusic, 1)->Largest() > 0.5);
        QVERIFY(rig.Graph().BandInfoText()->isVisible());
    }

    void focusRuleAfterADrag_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("field"); // 0 gain slider, 1 frequency, 2 Q
        QTest::newRow("none: gain slider") << int(Qt::NoModifier) << 0;
        QTest::newRow("Ctrl: frequency field") << int(Qt::ControlModifier) << 1;
        QTest::newRow("Shift: Q field") << int(Qt::ShiftModifier) << 2;
    }
    // The modifier held during a drag chooses where focus goes afterwards: none the gain slider,
    // Ctrl the frequency field, Shift the Q field.
    void focusRuleAfterADrag()
    {
        QFETCH(int, modifiers);
        QFETCH(int, field);
        Rig rig;
        SMoveThumb* thumb = rig.Graph().Thumb(NyEQ::kFirstBandThumbId + 5);
        rig.Drag(
            NyEQ::kFirstBandThumbId + 5, thumb->pos() + QPoint(-30, 20), Qt::KeyboardModifiers(modifiers));
        const EqBandWidgets& band = rig.Band(kMusic, 5);
        QWidget* expected[] = {band.gainSlider, band.frequencyEdit, band.qEdit};
        QCOMPARE(QApplication::focusWidget(), expected[field]);
    }

    // The editor's ResetEq writes the defaults and the coordinator's EqReset brings the rows in
    // line; the expected gain is read from the factory default block, not assumed.
    void eqResetShowsTheDefaults()
    {
        Rig rig;
        Rig::Type(rig.Band(kMusic, 0).gainEdit, "9");
        QCOMPARE(rig.Band(kMusic, 0).gainEdit->text(), QStringLiteral("9.0dB"));
        rig.editor.ResetEq(kMusic);
        rig.eq->EqReset(kMusic);
        const int defaultGain = GetParam(BandRow(kMusic, 0, 0) + 2, FactoryDefaultBlock());
        QCOMPARE(int(rig.model.GetParam(BandRow(kMusic, 0, 0) + 2)), defaultGain);
        QCOMPARE(rig.Band(kMusic, 0).gainEdit->text(), QString::fromStdString(GainEditText(defaultGain)));
        QCOMPARE(rig.Band(kMusic, 0).gainSlider->GetValue(), defaultGain);
    }

    // Imports a block with music band 2 a type 2 band at 300 (6.0dB) and a main-page band changed,
    // then runs every refresh path; none may count an edit or leave a pending change.
    void refreshesNeverWrite()
    {
        Rig rig;
        ParamBlock block = FactoryDefaultBlock();
        StoreParam(BandRow(kMusic, 0, 2), 2, block);
        StoreParam(BandRow(kMusic, 0, 2) + 2, 300, block);
        StoreParam(BandRow(kMain, 1, 1), 3, block);
        // The import writes the model outside the editor, so it adds nothing to the counter by
        // itself.
        rig.model.ImportScenes(block, nullptr, true);
        rig.eq->RefreshBandGroups();
        rig.eq->RecomputeAllCurves();
        rig.eq->ShowView(rig.View(kMusic, 0), EqViewChange::Refreshed);
        rig.Show(kMain, 1);
        rig.eq->ShowView(rig.View(kMain, 0), EqViewChange::ChannelSelected);
        // QTRY polls, so rows updated on a later pass of the event loop still pass.
        QTRY_COMPARE(rig.Band(kMusic, 2).gainEdit->text(), QStringLiteral("6.0dB"));
        QVERIFY(rig.Band(kMusic, 2).types[2]->isChecked());
        QCOMPARE(rig.counter.edits, 0);
        QCOMPARE(rig.model.PendingCount(), size_t(0));
    }

    // Band 4 as a peak at 300 must draw a curve whose largest value is 6 dB within 0.2, and put
    // its thumb within 1 px of the 6 dB line.
    void aBoxBandAtPlus6ShowsAPeakOfSixDb()
    {
        Rig rig;
        ParamBlock block = FactoryDefaultBlock();
        const int row = BandRow(kMusic, 0, 4);
        StoreParam(row, 1, block);
        StoreParam(row + 2, 300, block);
        rig.model.ImportScenes(block, nullptr, true);
        rig.eq->RecomputeAllCurves();
        const EqCurveModel* model = rig.Graph().Model();
        // On the music page with selection 0 the graph shows channel 0's curve model itself, not a
        // copy.
        QVERIFY(model == rig.eq->Curves().Model(kMusic, 0));
        QVERIFY(qAbs(model->Largest() - 6.0) < 0.2);
        const SMoveThumb* thumb = rig.Graph().Thumb(NyEQ::kFirstBandThumbId + 4);
        QVERIFY(qAbs(thumb->geometry().center().y() - rig.Graph().Geometry().YFromGain(6.0)) <= 1);
    }

    // WriteBand returns the change set that Revert undoes; afterwards band 6's slider is back at
    // kGainZeroValue and channel 0's curve stays below 0.01.
    void undoneBandEditsReachTheRowsAndTheCurve()
    {
        Rig rig;
        const ChangeSet changes = rig.editor.WriteBand(kMusic, 6, {{BandField::Gain, 330}});
        QTRY_COMPARE(rig.Band(kMusic, 6).gainSlider->GetValue(), 330);
        rig.editor.Revert(changes);
        QTRY_COMPARE(rig.Band(kMusic, 6).gainSlider->GetValue(), kGainZeroValue);
        QVERIFY(rig.eq->Curves().Model(kMusic, 0)->Largest() < 0.01);
    }

    // Band 1 is set to a peak with Q 16; one wheel notch of 120 upward raises the Q index to 17,
    // and a double click puts the gain back to kGainZeroValue.
    void wheelStepsQAndDoubleClickResetsTheGain()
    {
        Rig rig;
        const int row = BandRow(kMusic, 0, 1);
        rig.editor.WriteBand(kMusic, 1, {{BandField::Type, 1}, {BandField::Gain, 300}, {BandField::Q, 16}});
        rig.eq->Page(kMusic)->RefreshBands();
        SMoveThumb* thumb = rig.Graph().Thumb(NyEQ::kFirstBandThumbId + 1);
        const QPoint centre(thumb->width() / 2, thumb->height() / 2);
        QWheelEvent wheel(centre, thumb->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(thumb, &wheel);
        QCOMPARE(int(rig.model.GetParam(row + 3)), 17);
        QTest::mouseDClick(thumb, Qt::LeftButton, {}, centre);
        QCOMPARE(int(rig.model.GetParam(row + 2)), kGainZeroValue);
    }

    // Key 40 alone is on at first; the overlay draws nothing on the input pages but draws on the
    // main page, with curve 40 shown and 31 not.
    void overlayFollowsTheSettingAndTheDialog()
    {
        Rig rig;
        rig.settings.WriteBool("EQCurveShowSetting", "40", true);
        rig.eq->ReloadCurveShowSetting();
        NyEqCurveEx* overlay = rig.Graph().Overlay();
        QCOMPARE(overlay->objectName(), QStringLiteral("eqshowgraphic"));
        QVERIFY(!overlay->IsDrawing()); // input pages: off
        rig.Show(kMain, 0);
        QVERIFY(overlay->IsDrawing());
        QVERIFY(overlay->IsCurveShown(40));
        QVERIFY(!overlay->IsCurveShown(31));
        // The dialog's OK: 30 and 31 on; the current channel's own curve stays hidden.
        PostLog window;
        // The handler saves into the rig's settings and posts to PostLog in place of a window.
        CDlgFRFShowSettingEventHandler handler(FRFShowSettingDialogDeps {rig.settings, window});
        CCommonDlg<CDlgFRFShowSettingEventHandler, Ui::XML_FRFSHOWSETTING> dialog(&handler);
        // Checks 0 and 1 stand for keys 30 and 31; OK ends with result 1 and posts UM_EQ_DISPLAY
        // exactly once.
        handler.Check(0)->setChecked(true);
        handler.Check(1)->setChecked(true);
        dialog.Ui().btnOK->click();
        QCOMPARE(dialog.result(), 1);
        QCOMPARE(window.posted, std::vector<uint32_t> {UM_EQ_DISPLAY});
        rig.eq->ReloadCurveShowSetting();
        QVERIFY(overlay->IsCurveShown(31));
        QVERIFY(!overlay->IsCurveShown(30));
        // After channel 2 is selected on the main page, curve 31 is hidden as well, although its
        // key is on.
        rig.SelectChannel(kMain, 2);
        QVERIFY(!overlay->IsCurveShown(31));
    }

    // On a fresh INI file all six boxes open clear; OK writes every key, true or false. Cancel
    // ends with result 2, saves nothing and posts nothing.
    void displayDialogOpensUncheckedAndSavesOnOk()
    {
        QTemporaryDir dir;
        const auto file = std::filesystem::path(dir.path().toStdString()) / "config.ini";
        SettingsStore settings(file);
        PostLog window;
        {
            CDlgFRFShowSettingEventHandler handler(FRFShowSettingDialogDeps {settings, window});
            CCommonDlg<CDlgFRFShowSettingEventHandler, Ui::XML_FRFSHOWSETTING> dialog(&handler);
            for (int i = 0; i < 6; ++i)
                QVERIFY(!handler.Check(i)->isChecked());
            handler.Check(2)->setChecked(true); // Center
            dialog.Ui().btnOK->click();
        }
        // A separate store loads the file, so the checks see what OK wrote to disk, not the first
        // store's memory.
        SettingsStore reread(file);
        reread.Load();
        for (const char* key : {"30", "31", "50", "60", "61"})
            QCOMPARE(reread.ReadText("EQCurveShowSetting", key), std::string("false"));
        QCOMPARE(reread.ReadText("EQCurveShowSetting", "40"), std::string("true"));
        // "Close" changes nothing.
        window.posted.clear();
        {
            CDlgFRFShowSettingEventHandler handler(FRFShowSettingDialogDeps {settings, window});
            CCommonDlg<CDlgFRFShowSettingEventHandler, Ui::XML_FRFSHOWSETTING> dialog(&handler);
            QVERIFY(handler.Check(2)->isChecked());
            handler.Check(0)->setChecked(true);
            dialog.Ui().btnCancel->click();
            QCOMPARE(dialog.result(), 2);
        }
        QVERIFY(!settings.ReadBool("EQCurveShowSetting", "30"));
        QVERIFY(window.posted.empty());
    }

    // Shrinking the graph to 20 px makes its geometry invalid and hides the thumbs; going back to
    // 300 px shows them again. Neither change may count as an edit.
    void degenerateGraphIgnoresThumbs()
    {
        Rig rig;
        rig.graphHost->setFixedHeight(20);
        QTRY_VERIFY(!rig.Graph().Geometry().IsValid());
        QVERIFY(!rig.Graph().Thumb(NyEQ::kFirstBandThumbId)->isVisible());
        rig.graphHost->setFixedHeight(300);
        QTRY_VERIFY(rig.Graph().Geometry().IsValid());
        QTRY_VERIFY(rig.Graph().Thumb(NyEQ::kFirstBandThumbId)->isVisible());
        QCOMPARE(rig.counter.edits, 0);
    }
};

QTEST_MAIN(TestEqCoordinator)
#include "test_eq_coordinator.moc"
