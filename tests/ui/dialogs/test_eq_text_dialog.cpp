// The EQ text import report in the program's window against the simulated box over USB: "Apply"
// sends the bands to the box as one undo step, "Cancel" sends nothing; the report's lines, the two
// curves and another channel's mapping; the window's commands (context menu, main menu, a file
// exported and read back).

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"

#include "common/Link/Frame.h"
#include "eqtext/EqText.h"
#include "model/ParamCatalogue.h"
#include "ui/commands/UndoHistory.h"
#include "ui/dialogs/DlgEqTextImport.h"
#include "ui/dialogs/EqTextCurveView.h"
#include "ui/main/MainMenu.h"
#include "ui/main/eq/EqCoordinator.h"
#include "ui/main/eq/EqTextCommands.h"
#include "ui/widgets/NyEQ.h"
#include "ui_DlgEqTextImport.h"

#include "WindowRig.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using EqTextDialog = CCommonDlg<EqTextImportHandler, Ui::EqTextImport>;

const QByteArray kAutoEq = "Preamp: -6.2 dB\n"
                           "Filter 1: ON LSC Fc 105 Hz Gain 5.9 dB Q 0.70\n"
                           "Filter 2: ON PK Fc 161 Hz Gain -2.5 dB Q 0.46\n"
                           "Filter 3: ON PK Fc 1283 Hz Gain 1.9 dB Q 1.52\n"
                           "Filter 4: ON PK Fc 2947 Hz Gain -3.1 dB Q 2.63\n"
                           "Filter 5: ON PK Fc 5452 Hz Gain 4.6 dB Q 4.00\n"
                           "Filter 6: ON PK Fc 6270 Hz Gain -3.5 dB Q 2.21\n"
                           "Filter 7: ON PK Fc 7590 Hz Gain 2.2 dB Q 4.38\n"
                           "Filter 8: ON PK Fc 8760 Hz Gain -1.4 dB Q 3.09\n"
                           "Filter 9: ON PK Fc 19685 Hz Gain -2.8 dB Q 0.59\n"
                           "Filter 10: ON HSC Fc 10000 Hz Gain -1.2 dB Q 0.70\n";

// REW's form, with a comment in German and Chinese, an unknown type and a high-pass.
const QByteArray kRew = "Filter Settings file\r\n"
                        "# Hörraum 低音\r\n"
                        "Equaliser: Generic\r\n"
                        "Filter  1: ON  PK       Fc   42.50 Hz  Gain  -8.30 dB  Q  6.250\r\n"
                        "Filter  2: ON  LS 12dB  Fc   35.00 Hz  Gain   3.00 dB\r\n"
                        "Filter  3: ON  XYZ      Fc   100 Hz\r\n"
                        "Filter  4: ON  HP       Fc   25.00 Hz\r\n"
                        "Filter  5: ON  None\r\n";

struct Rig : windowrig::Rig
{
    Rig()
        : windowrig::Rig({.show = true})
    { }

    UndoHistory& History() const { return Services().history; }
    uint16_t OnBox(int row) { return GetParam(row, Box().State().working); }
    EqTextImportDialogDeps Deps(const QByteArray& bytes, eqtext::Channel channel) const
    {
        return {Model(), Services().editor, bytes, QStringLiteral("ParametricEQ.txt"), channel};
    }
    // Every row of the import on the box as the model holds it.
    bool BoxHolds(const eqtext::ImportResult& result)
    {
        return QTest::qWaitFor(
            [&] {
                for (const RowValue& v : result.rows) {
                    if (OnBox(v.index) != v.value)
                        return false;
                }
                return Model().PendingCount() == 0;
            },
            5000);
    }
};

} // namespace

class TestEqTextDialog : public QObject
{
    Q_OBJECT

private slots:
    void applySendsTheBandsAsOneUndoStep()
    {
        Rig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        const ParamBlock before = rig.Model().Current();
        const int steps = rig.History().Count();
        rig.Box().ClearLog();

        EqTextImportHandler handler(rig.Deps(kAutoEq, eqtext::Channel::MicA));
        EqTextDialog dialog(&handler, rig.Window());
        dialog.open();
        const eqtext::ImportResult result = handler.Result();
        QCOMPARE(result.bandsUsed, 10);
        QCOMPARE(result.bypassedBands.size(), size_t(10));
        QVERIFY(!result.rows.empty());
        // Nothing is written before "Apply".
        QCOMPARE(rig.Model().Current(), before);
        QCOMPARE(rig.Box().CountRequests(CMD_SET_PARAMS), 0);
        QVERIFY(dialog.Ui().btnOK->isEnabled());

        QTest::mouseClick(dialog.Ui().btnOK, Qt::LeftButton);
        QCOMPARE(dialog.result(), 1);
        QVERIFY(handler.Applied());
        QCOMPARE(rig.Model().Current(), eqtext::WithRows(before, result.rows));
        QVERIFY(rig.BoxHolds(result));
        // Every band row of the import reached the box.
        std::set<int> sent;
        for (const std::vector<int>& frame : windowrig::ParamFramesReceived(rig.Box()))
            sent.insert(frame.begin(), frame.end());
        for (const RowValue& v : result.rows)
            QVERIFY2(sent.count(v.index) == 1, qPrintable(QString::number(v.index)));
        // One step, and undoing it puts the model and the box back.
        QCOMPARE(rig.History().Count(), steps + 1);
        rig.History().Undo();
        QCOMPARE(rig.Model().Current(), before);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const RowValue& v : result.rows) {
                    if (rig.OnBox(v.index) != GetParam(v.index, before))
                        return false;
                }
                return true;
            }(),
            5000);
    }

    void cancelAndCloseSendNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cancel") << "btnCancel";
        QTest::newRow("caption close") << "btn_close";
    }
    void cancelAndCloseSendNothing()
    {
        QFETCH(QString, button);
        Rig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        const ParamBlock before = rig.Model().Current();
        const int steps = rig.History().Count();
        rig.Box().ClearLog();

        EqTextImportHandler handler(rig.Deps(kRew, eqtext::Channel::Sub));
        EqTextDialog dialog(&handler, rig.Window());
        dialog.open();
        QVERIFY(!handler.Result().rows.empty());
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(button), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!handler.Applied());
        QCOMPARE(rig.Model().Current(), before);
        QCOMPARE(rig.Model().PendingCount(), size_t(0));
        QCoreApplication::processEvents();
        QCOMPARE(rig.Box().CountRequests(CMD_SET_PARAMS), 0);
        QCOMPARE(rig.History().Count(), steps);
    }

    void reportShowsEveryLineAndBothCurves()
    {
        Rig rig;
        QVERIFY(rig.started);
        EqTextImportHandler handler(rig.Deps(kRew, eqtext::Channel::MainL));
        EqTextDialog dialog(&handler, rig.Window());
        dialog.open();
        QTableWidget* table = dialog.Ui().tbl_lines;
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(table->columnCount(), 6);
        // Text from the file is shown as it is, non-ASCII included.
        QCOMPARE(table->item(1, 1)->text(), QString::fromUtf8("# Hörraum 低音"));
        QCOMPARE(table->item(3, 1)->toolTip(), QString::fromLatin1(kRew.split('\r').at(3).mid(1)));
        QCOMPARE(table->item(3, 2)->text(), vlxui::Tr("EqTextImport", "Band %1").arg(1));
        QCOMPARE(table->item(6, 2)->text(), vlxui::Tr("EqTextImport", "HPF"));
        QVERIFY(table->item(5, 5)->text().contains(QLatin1String("XYZ")));
        QVERIFY(table->item(3, 4)->text().contains(QLatin1String("Hz")));
        // The summary says what the box cannot take and what the import leaves alone.
        const QString summary = dialog.Ui().txt_summary->text();
        QVERIFY(summary.contains(vlxui::Tr("EqTextImport", "LPF not in the file: left as it is.")));
        QVERIFY(summary.contains(vlxui::Tr("EqTextImport", "Bands set to BYPASS: %1.").arg("3, 4, 5, 6, 7")));
        // The file's −8.3 dB dip at 42.5 Hz shows in the curves' range.
        QVERIFY(dialog.Ui().graph->RangeDb() >= 12.0);
    }

    void anotherChannelMapsTheFileAgain()
    {
        Rig rig;
        QVERIFY(rig.started);
        EqTextImportHandler handler(rig.Deps(kAutoEq, eqtext::Channel::Center));
        EqTextDialog dialog(&handler, rig.Window());
        dialog.open();
        QCOMPARE(dialog.Ui().cmb_channel->currentIndex(), static_cast<int>(eqtext::Channel::Center));
        QCOMPARE(handler.Result().bandsUsed, 7);
        dialog.Ui().cmb_channel->setCurrentIndex(static_cast<int>(eqtext::Channel::MusicR));
        emit dialog.Ui().cmb_channel->activated(static_cast<int>(eqtext::Channel::MusicR));
        QCOMPARE(handler.Channel(), eqtext::Channel::MusicR);
        QCOMPARE(handler.Result().bandCount, 11);
        QCOMPARE(handler.Result().bandsUsed, 10);
        const int firstMusicR = eqtext::RowsOf(eqtext::Channel::MusicR).firstBandMode;
        for (const RowValue& v : handler.Result().rows)
            QVERIFY(v.index >= firstMusicR && v.index < firstMusicR + 11 * kEqBandRows);
    }

    void windowCommandsExportAndImportAFile()
    {
        Rig rig;
        QVERIFY(rig.started);
        QVERIFY(rig.Connect());
        CMainDlg* window = rig.Window();
        // Both entries: the graph's context menu and the main menu.
        QCOMPARE(window->Eq().Graph().contextMenuPolicy(), Qt::CustomContextMenu);
        window->Menu().Rebuild();
        QVERIFY(window->Menu().Action(vlxmenu::CmdEqTextImport) != nullptr);
        QVERIFY(window->Menu().Action(vlxmenu::CmdEqTextExport) != nullptr);

        // Export the shown channel, change it, and import the file back with "Apply".
        EqTextCommands& commands = window->EqText();
        const eqtext::Channel channel = commands.CurrentChannel();
        const int band0 = eqtext::RowsOf(channel).firstBandMode;
        QTemporaryDir dir;
        const QString path = dir.filePath("exported.txt");
        const ParamBlock before = rig.Model().Current();
        QVERIFY(commands.ExportFile(path));
        rig.Services().editor.WriteRows(
            {{band0 + 2, static_cast<uint16_t>(GetParam(band0 + 2, before) == 300 ? 200 : 300)}});
        QVERIFY(rig.Model().Current() != before);

        windowrig::ModalWatcher watcher;
        watcher.OnShown(
            "EqTextImportWindow", [](QDialog* dialog) { dialog->findChild<QPushButton*>("btnOK")->click(); });
        QCOMPARE(commands.ImportFile(path), 1);
        QCOMPARE(rig.Model().Current(), before);
        QTRY_COMPARE_WITH_TIMEOUT(rig.OnBox(band0 + 2), GetParam(band0 + 2, before), 5000);

        // A file that is not there, or too large, is said and opens nothing.
        QCOMPARE(commands.ImportFile(dir.filePath("missing.txt")), 0);
        QFile large(dir.filePath("large.txt"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        large.write(QByteArray(static_cast<qsizetype>(eqtext::kMaxTextBytes) + 1, '#'));
        large.close();
        QCOMPARE(commands.ImportFile(large.fileName()), 0);
        QTRY_COMPARE(watcher.messages.size(), size_t(2));
        QCOMPARE(watcher.shown["EqTextImportWindow"], 1);
    }
};

QTEST_MAIN(TestEqTextDialog)
#include "test_eq_text_dialog.moc"
