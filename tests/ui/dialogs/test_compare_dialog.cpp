// The compare window end to end, offscreen, in the program's own main window over the simulated
// box — over USB (in-process HID backend) and over Wi-Fi (TCP and UDP on 127.0.0.1): it lists
// exactly what differs, sends the ticked rows into both scenes of the box through the edit path
// as one undo step, takes the box's values into the PC or a file, marks what the box refused, and
// keeps a snapshot of the box at each connect that can be put back.

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"
#include "sim/SimWifiModule.h"

#include "compare/Compare.h"
#include "compare/SnapshotStore.h"
#include "model/Log.h"
#include "model/ParamEditor.h"
#include "presets/AtomicFile.h"
#include "presets/ModeFile.h"
#include "ui/dialogs/DlgCompare.h"
#include "ui/main/MainDlg.h"
#include "ui/main/SnapshotKeeper.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"
#include "ui_DlgCompare.h"

#include "WindowRig.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTreeWidgetItem>

#include <fstream>
#include <sstream>

using vlxcompare::Scene;
using vlxcompare::Settings;
using vlxcompare::Side;
using windowrig::Rig;

namespace {

constexpr int kTimeoutMs = 15000;

// A text of the window in the interface language.
QString Text(const char* source)
{
    return vlxui::Tr("XML_COMPARE", source);
}

boxsim::SimBox& LinkedBox(Rig& rig, bool wireless)
{
    return wireless ? *rig.wifiBox : rig.Box();
}

// Both scenes as the box holds them: its working block is the active scene's.
Settings BoxSettings(const boxsim::SimBoxState& s)
{
    const bool sing = s.activeScene == 0;
    return vlxcompare::SettingsFromBlocks(sing ? s.working : s.sing, sing ? s.disco : s.working, sing);
}

// The box's working block and the image of the active scene together, as a user's change on the box
// leaves them.
void SetActive(boxsim::SimBoxState& s, int row, uint16_t value)
{
    StoreParam(row, value, s.working);
    StoreParam(row, value, s.activeScene == 0 ? s.sing : s.disco);
}

// The compare window opened (not run) over the main window, as the window opens it.
struct Opened
{
    explicit Opened(Rig& rig, bool history = false)
        : handler(CompareDialogDeps {.model = rig.Model(),
            .facade = rig.Facade(),
            .jobs = rig.Services().jobs,
            .editor = rig.Services().editor,
            .asOneStep =
                [&rig](const std::function<void()>& edits) {
                    rig.Services().history.BeginGesture();
                    edits();
                    rig.Services().history.EndGesture();
                },
            .snapshotFolder = rig.Services().snapshotFolder,
            .openHistory = history})
        , dialog(new CCommonDlg<CompareHandler, Ui::XML_COMPARE>(&handler, rig.Window()))
        , m_rig(rig)
    {
        dialog->open();
    }
    ~Opened() { delete dialog.data(); }

    Ui::XML_COMPARE& Ui() const { return dialog->Ui(); }
    bool Idle() const
    {
        return QTest::qWaitFor([&] { return !m_rig.Services().jobs.IsBusy(); }, kTimeoutMs);
    }
    std::vector<std::pair<Scene, int>> Listed() const
    {
        std::vector<std::pair<Scene, int>> rows;
        for (const vlxcompare::DiffRow& r : handler.Rows())
            rows.emplace_back(r.scene, r.row);
        return rows;
    }

    CompareHandler handler;
    QPointer<CCommonDlg<CompareHandler, Ui::XML_COMPARE>> dialog;

private:
    Rig& m_rig;
};

// Three changes on the box after the PC has read it: one common row, one row in each scene.
void ChangeTheBox(boxsim::SimBox& box)
{
    box.Edit([](boxsim::SimBoxState& s) {
        SetActive(s, epi_EchoRepeat, 70);
        SetActive(s, epi_MainDelay_L, 100);
        StoreParam(epi_MainDelay_R, 55, s.disco);
    });
}

const std::vector<std::pair<Scene, int>> kChangedRows
    = {{Scene::Common, epi_EchoRepeat}, {Scene::Sing, epi_MainDelay_L}, {Scene::Disco, epi_MainDelay_R}};

} // namespace

class TestCompareDialog : public QObject
{
    Q_OBJECT

private slots:
    void links_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::newRow("usb") << false;
        QTest::newRow("wifi") << true;
    }

    // --- sending -----------------------------------------------------------------------------------

    void sendMakesTheBoxHoldThePcsSettingsInBothScenes_data() { links_data(); }
    void sendMakesTheBoxHoldThePcsSettingsInBothScenes()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless, .show = true});
        QVERIFY(rig.started && rig.Connect(wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        ChangeTheBox(box);
        const int stepsBefore = rig.Services().history.Count();

        Opened window(rig);
        QVERIFY(window.Idle());
        QCOMPARE(window.Listed(), kChangedRows);
        QVERIFY(window.Ui().btn_send->isEnabled());
        window.Ui().btn_send->click();
        QVERIFY(window.Idle());

        const boxsim::SimBoxState after = box.State();
        QCOMPARE(after.activeScene, 0);
        QVERIFY(vlxcompare::Compare(BoxSettings(after), vlxcompare::SettingsFromModel(rig.Model())).empty());
        QCOMPARE(GetParam(epi_MainDelay_R, after.disco), uint16_t(0));
        QCOMPARE(GetParam(epi_MainDelay_L, after.working), uint16_t(0));
        QVERIFY(window.handler.Failed().empty());
        // One step: the PC held these values, but undoing goes through the same scene switches.
        QCOMPARE(rig.Services().history.Count(), stepsBefore + 1);
    }

    void aSnapshotOrFileIsSentAsOneUndoStep_data() { links_data(); }
    void aSnapshotOrFileIsSentAsOneUndoStep()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless, .show = true});
        QVERIFY(rig.started && rig.Connect(wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        // A file that differs from the PC and the box in one row of each scene and one common row.
        Settings file = vlxcompare::SettingsFromModel(rig.Model());
        StoreParam(epi_EchoRepeat, 66, file.sing);
        StoreParam(epi_SubDelay, 12, file.sing);
        StoreParam(epi_SubDelay, 34, file.disco);
        const std::filesystem::path path = std::filesystem::path(rig.path.toStdString()) / "Stage.vxm";
        QVERIFY(WriteFileAtomically(path, WriteModeFileText(vlxcompare::PcModeFromSettings(file))));

        Opened window(rig);
        QVERIFY(window.Idle());
        window.handler.AddFile(path, Side::A);
        window.handler.Refresh();
        QVERIFY(window.Idle());
        const std::vector<std::pair<Scene, int>> expected
            = {{Scene::Common, epi_EchoRepeat}, {Scene::Sing, epi_SubDelay}, {Scene::Disco, epi_SubDelay}};
        QCOMPARE(window.Listed(), expected);
        const int stepsBefore = rig.Services().history.Count();
        window.handler.SendTicked();
        QVERIFY(window.Idle());
        QVERIFY(window.handler.Failed().empty());
        const boxsim::SimBoxState after = box.State();
        QCOMPARE(GetParam(epi_EchoRepeat, after.working), uint16_t(66));
        QCOMPARE(GetParam(epi_SubDelay, after.working), uint16_t(12));
        QCOMPARE(GetParam(epi_SubDelay, after.disco), uint16_t(34)); // Disco's value went to Disco only
        QCOMPARE(after.activeScene, 0);
        QVERIFY(vlxcompare::Compare(BoxSettings(after), vlxcompare::SettingsFromModel(rig.Model())).empty());
        QCOMPARE(rig.Services().history.Count(), stepsBefore + 1);

        // Undone in one step: the PC and the box go back together.
        rig.Services().history.Undo();
        QTRY_COMPARE_WITH_TIMEOUT(GetParam(epi_SubDelay, box.State().working), uint16_t(0), kTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!rig.Services().jobs.IsBusy(), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            rig.Model().GetParam(epi_EchoRepeat), ParamFactoryDefault(epi_EchoRepeat), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(GetParam(epi_SubDelay, rig.Model().DiscoImage()), uint16_t(0), kTimeoutMs);
    }

    void aRefusedWriteMarksItsRowsFailedAndThePcKeepsTheBoxs_data() { links_data(); }
    void aRefusedWriteMarksItsRowsFailedAndThePcKeepsTheBoxs()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless, .show = true});
        QVERIFY(rig.started && rig.Connect(wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        ChangeTheBox(box);
        const boxsim::SimBoxState before = box.State();
        Opened window(rig);
        QVERIFY(window.Idle());
        QCOMPARE(window.Listed().size(), size_t(3));
        box.AddFault({boxsim::FaultKind::Refuse, CMD_SET_PARAMS, 1, boxsim::kAlways});
        window.handler.SendTicked();
        QVERIFY(window.Idle());
        box.ClearFaults();

        QCOMPARE(window.handler.Failed(), (std::set<size_t> {0, 1, 2}));
        QCOMPARE(window.handler.ItemOf(0)->background(0).color(), QColor(0xF6, 0xC7, 0xC7));
        QVERIFY(window.Ui().txt_status->text().contains(QLatin1String("3")));
        const boxsim::SimBoxState after = box.State();
        QVERIFY(vlxcompare::Compare(BoxSettings(after), BoxSettings(before)).empty());
        // Nothing on the PC that the box does not hold.
        QVERIFY(vlxcompare::Compare(vlxcompare::SettingsFromModel(rig.Model()), BoxSettings(after)).empty());
    }

    void nothingIsSentWhileTheBoxIsInTheOtherScene()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started && rig.Connect());
        // The box went to Disco on its own after the PC had read it.
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            s.sing = s.working;
            s.working = s.disco;
            s.activeScene = 1;
            StoreParam(epi_MainDelay_L, 5, s.working);
        });
        const boxsim::SimBoxState before = rig.Box().State();
        Opened window(rig);
        QVERIFY(window.Idle());
        QVERIFY(!window.handler.Rows().empty());
        rig.Box().ClearLog();
        window.handler.SendTicked();
        window.handler.TakeTicked();
        QVERIFY(window.Idle());
        QCOMPARE(window.Ui().txt_status->text(),
            Text("The box and this PC are in different scenes: connect again first"));
        QCOMPARE(rig.Box().CountRequests(CMD_SET_PARAMS), 0);
        QVERIFY(vlxcompare::Compare(BoxSettings(rig.Box().State()), BoxSettings(before)).empty());
    }

    void twoHundredRowsGoInFramesOfEleven()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started && rig.Connect());
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            for (int row = epi_MicEQInfo0mode; row < epi_MicEQInfo0mode + 200; ++row)
                SetActive(s, row, static_cast<uint16_t>(GetParam(row, s.working) ^ 1));
        });
        Opened window(rig);
        QVERIFY(window.Idle());
        std::set<int> rows;
        for (const vlxcompare::DiffRow& r : window.handler.Rows())
            rows.insert(r.row);
        QCOMPARE(rows.size(), size_t(200));
        rig.Box().ClearLog();
        window.handler.SendTicked();
        QVERIFY(window.Idle());
        QVERIFY(window.handler.Failed().empty());
        const std::vector<std::vector<int>> frames = windowrig::ParamFramesReceived(rig.Box());
        QCOMPARE(frames.size(), size_t(19)); // 18 × 11 + 2
        for (size_t f = 0; f + 1 < frames.size(); ++f)
            QCOMPARE(frames[f].size(), size_t(11));
    }

    // --- taking ------------------------------------------------------------------------------------

    void takeMakesThePcHoldTheBoxsSettings_data() { links_data(); }
    void takeMakesThePcHoldTheBoxsSettings()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless, .show = true});
        QVERIFY(rig.started && rig.Connect(wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        ChangeTheBox(box);
        Opened window(rig);
        QVERIFY(window.Idle());
        QCOMPARE(window.Listed(), kChangedRows);
        QCOMPARE(window.Ui().btn_take->text(), Text("Take ticked from box"));
        window.Ui().btn_take->click();
        QVERIFY(window.Idle());
        QVERIFY(vlxcompare::Compare(vlxcompare::SettingsFromModel(rig.Model()), BoxSettings(box.State()))
                    .empty());
        QVERIFY(window.handler.Rows().empty());
    }

    void takeIntoAFileWithoutABox()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        rig.Services().editor.WriteRows({{epi_EchoRepeat, 80}, {epi_MainDelay_L, 9}});
        const std::filesystem::path path = std::filesystem::path(rig.path.toStdString()) / "Venue.vxm";
        QVERIFY(WriteFileAtomically(
            path, WriteModeFileText(vlxcompare::PcModeFromSettings(vlxcompare::FactorySettings()))));

        Opened window(rig);
        QVERIFY(window.Idle());
        window.handler.AddFile(path, Side::B);
        window.handler.Refresh();
        QVERIFY(!window.Ui().btn_send->isVisible());
        QCOMPARE(window.Ui().btn_take->text(), Text("Take ticked into the file"));
        QVERIFY(window.Ui().btn_take->isEnabled());
        window.Ui().btn_take->click();
        QVERIFY(window.handler.Rows().empty());

        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        PcModeData read;
        QCOMPARE(ReadModeFileText(text.str(), read), ModeFileError::Ok);
        QCOMPARE(read, PcModeFromModel(rig.Model()));
    }

    void aDamagedFileOpensNothingAndSaysWhy()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        const std::filesystem::path path = std::filesystem::path(rig.path.toStdString()) / "Broken.vxm";
        QVERIFY(WriteFileAtomically(path, "[data]\nversion = 7\n"));
        Opened window(rig);
        window.handler.AddFile(path, Side::A);
        window.handler.Refresh();
        QVERIFY(window.handler.Rows().empty());
        QVERIFY(window.Ui().txt_status->text().contains(QLatin1String("Broken.vxm")));
        QVERIFY(window.Ui().txt_status->text().contains(Text("not a mode file: no version 1 or 2")));
        QVERIFY(!window.Ui().btn_take->isEnabled());
    }

    // --- the window ----------------------------------------------------------------------------------

    void ticksFilterAndVolumeLimits()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        rig.Services().editor.WriteRows(
            {{epi_EchoRepeat, 80}, {epi_MusicL_HPF_FREQ, 60}, {epi_SysMusicLimterVolume, 50}});
        Opened window(rig); // this PC against the factory settings
        QCOMPARE(window.handler.Rows().size(), size_t(3));
        QTreeWidget* tree = window.Ui().tree_rows;
        QCOMPARE(tree->topLevelItemCount(), 3); // Music, Effect, General
        const vlxcompare::DiffRow& limit = window.handler.Rows()[2];
        QCOMPARE(limit.row, int(epi_SysMusicLimterVolume));
        QCOMPARE(window.handler.ItemOf(2)->checkState(0), Qt::Unchecked);
        QCOMPARE(window.handler.ItemOf(0)->checkState(0), Qt::Checked);
        QCOMPARE(window.handler.ItemOf(0)->text(2), windowrig::Translated("OFF"));
        // A page's tick ticks its rows.
        tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(window.handler.ItemOf(0)->checkState(0), Qt::Unchecked);
        window.Ui().txt_filter->setText(QStringLiteral("repeat"));
        QVERIFY(tree->topLevelItem(0)->isHidden());
        QVERIFY(!window.handler.ItemOf(1)->isHidden());
        QVERIFY(window.handler.ItemOf(2)->isHidden());
        window.Ui().txt_filter->clear();
        QVERIFY(!window.handler.ItemOf(2)->isHidden());
    }

    void everyRowOfBothScenesFillsAndFiltersQuickly()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        Settings inverted = vlxcompare::FactorySettings();
        for (ParamBlock* block : {&inverted.sing, &inverted.disco}) {
            for (int i = 0; i < kCatalogueBytes; ++i)
                block->bytes[static_cast<size_t>(i)]
                    = static_cast<uint8_t>(~block->bytes[static_cast<size_t>(i)]);
        }
        inverted.hasSystemRows = false; // as a file: every parameter byte, no system rows
        const std::filesystem::path path = std::filesystem::path(rig.path.toStdString()) / "All.vxm";
        QVERIFY(WriteFileAtomically(path, WriteModeFileText(vlxcompare::PcModeFromSettings(inverted))));
        Opened window(rig);
        window.handler.AddFile(path, Side::A);
        window.handler.Choose(Side::B, CompareHandler::SourceKind::Factory);
        QElapsedTimer fill;
        fill.start();
        window.handler.Refresh();
        const qint64 fillMs = fill.elapsed();
        QVERIFY(window.handler.Rows().size() > 1400);
        QElapsedTimer filter;
        filter.start();
        window.Ui().txt_filter->setText(QStringLiteral("gain"));
        const qint64 filterMs = filter.elapsed();
        qInfo("%zu rows: compared and shown in %lld ms, filtered in %lld ms", window.handler.Rows().size(),
            static_cast<long long>(fillMs), static_cast<long long>(filterMs));
        QVERIFY(filterMs < 500); // 50 ms on a quiet machine; this only catches a fault
    }

    // --- snapshots ---------------------------------------------------------------------------------

    void aSnapshotIsKeptAtConnectAndCanBePutBack_data() { links_data(); }
    void aSnapshotIsKeptAtConnectAndCanBePutBack()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless, .show = true});
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        box.Edit([](boxsim::SimBoxState& s) { SetActive(s, epi_ReverbTime, 44); });
        QVERIFY(rig.started && rig.Connect(wireless));
        const vlxcompare::SnapshotStore& store = rig.Window()->Snapshots().Store();
        const std::vector<vlxcompare::SnapshotInfo> kept = store.ListAll();
        QCOMPARE(kept.size(), size_t(1));
        // The box is known by the address it connected from on Wi-Fi, by the link on USB.
        QVERIFY2(kept[0].box.rfind(wireless ? "127.0.0.1|" : "usb|", 0) == 0, kept[0].box.c_str());
        Settings last;
        QCOMPARE(store.Load(kept[0], last), vlxcompare::StoreResult::Ok);
        QVERIFY(vlxcompare::Compare(last, BoxSettings(box.State())).empty());

        // Someone changes the box during the night; the snapshot puts it back.
        ChangeTheBox(box);
        Opened window(rig, true);
        QVERIFY(window.Idle());
        QCOMPARE(window.Ui().lst_history->count(), 1);
        QCOMPARE(window.Listed(), kChangedRows);
        window.handler.SendTicked();
        QVERIFY(window.Idle());
        QVERIFY(window.handler.Failed().empty());
        QVERIFY(vlxcompare::Compare(BoxSettings(box.State()), last).empty());
    }

    void aStoreThatCannotBeWrittenNeverHoldsUpConnecting()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        std::vector<std::string> warnings;
        vlxlog::SetSink([&warnings](const vlxlog::Record& r) {
            if (r.level == vlxlog::Warn && r.text.find("snapshot") != std::string::npos)
                warnings.push_back(r.text);
        });
        // A file where the snapshot folder should be: nothing can be kept under it.
        std::ofstream(rig.Services().snapshotFolder) << "x";
        for (int i = 0; i < 2; ++i) {
            QVERIFY(rig.Connect());
            windowrig::Press(rig.Modes().UsbButton()); // closes the link
            QTRY_VERIFY_WITH_TIMEOUT(!rig.Facade().IsLinkOpen(), kTimeoutMs);
        }
        QCOMPARE(warnings.size(), size_t(1));
        vlxlog::SetSink({});
    }

    // The window's picture for the documentation, written only when VELVOX_SHOTS names a folder: a
    // snapshot of last night against the box, in English, with one row the box refused.
    void pictures()
    {
        const QString dir = qEnvironmentVariable("VELVOX_SHOTS");
        if (dir.isEmpty())
            QSKIP("pictures are written on demand (VELVOX_SHOTS=<folder>)");
        Rig rig({.show = true});
        QVERIFY(rig.started);
        rig.Window()->Commands().Execute(vlxshell::CmdLanguageEnglish);
        QVERIFY(rig.Connect());
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            SetActive(s, epi_EchoRepeat, 70);
            SetActive(s, epi_MusicL_HPF_FREQ, 96);
            SetActive(s, epi_MusicEQInfo2gain, 300);
            SetActive(s, epi_Main_MU, 0x8000 | 100);
            SetActive(s, epi_MainDelay_L, 100);
            SetActive(s, epi_SysMusicLimterVolume, 60);
            StoreParam(epi_MainDelay_R, 55, s.disco);
            StoreParam(epi_SubMute, 1, s.disco);
        });
        Opened window(rig, true);
        QVERIFY(window.Idle());
        window.dialog->resize(900, 560);
        QVERIFY(window.dialog->grab().save(dir + "/compare-window.png"));
    }
};

QTEST_MAIN(TestCompareDialog)
#include "test_compare_dialog.moc"
