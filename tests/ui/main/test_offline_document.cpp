// The offline document end to end, offscreen, in the program's own main window: settings opened
// with no box attached are edited through the in-process simulated box that holds them (the real
// edit path, sender and undo), saved as a PC-mode file the presets read back byte for byte, and a
// connect with unsaved changes never overwrites them silently — it sends them, takes the box's,
// compares first or is dropped, over USB (in-process HID backend) and over Wi-Fi (TCP and UDP on
// 127.0.0.1); a connect that fails gives the document back.

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"

#include "compare/Compare.h"
#include "presets/AtomicFile.h"
#include "presets/ModeFile.h"
#include "ui/main/DocumentCommands.h"
#include "ui/main/MainCaptionBar.h"
#include "ui/main/MainMenu.h"
#include "ui/main/OfflineDocument.h"
#include "ui/main/StatusStrip.h"
#include "ui/main/UIEventHandler.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/PageBinder.h"

#include "WindowRig.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

using vlxcompare::Settings;
using vlxdoc::ConnectChoice;
using vlxdoc::SaveChoice;
using windowrig::Rig;

// Registers ConnectChoice as a Qt meta-type so that QTest::addColumn<ConnectChoice> and QFETCH can
// carry it as a column of the data-driven connect test.
Q_DECLARE_METATYPE(ConnectChoice)

namespace {

// This is the upper bound for every QTRY wait in the file. Edits, scene switches, sends and
// dialogs reach the model, the simulated box and the window only after the event loop runs, so the
// checks poll for them.
constexpr int kTimeoutMs = 15000;

// Opens in binary mode so that the text reaches ReadModeFileText exactly as it sits on disk, with
// no newline translation. The whole buffer is streamed into one string.
std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Both scenes as the box holds them: its working block is the active scene's.
Settings BoxSettings(const boxsim::SimBoxState& s)
{
    // The box's working block holds whichever scene is live, and the stored block of that scene is
    // not used. With Sing active (scene 0), Sing comes from working and Disco from the disco
    // block. With Disco active, Disco comes from working and Sing from the sing block.
    const bool sing = s.activeScene == 0;
    return vlxcompare::SettingsFromBlocks(sing ? s.working : s.sing, sing ? s.disco : s.working, sing);
}

// Turning settings into PC-mode data lets whole settings be checked with a single QCOMPARE, in the
// same form the file writer takes.
PcModeData Bytes(const Settings& settings)
{
    return vlxcompare::PcModeFromSettings(settings);
}

// A PC-mode file that differs from the factory settings in a common row and in one row of each scene.
std::filesystem::path WriteStageFile(const Rig& rig)
{
    // The file starts from factory values and changes three rows: echo repeat 66 and sub delay 12
    // are stored in Sing, and sub delay 34 in Disco. Because the two sub-delay values differ, the
    // scene test can tell from the saved file which scene each value came from.
    Settings file = vlxcompare::FactorySettings();
    StoreParam(epi_EchoRepeat, 66, file.sing);
    StoreParam(epi_SubDelay, 12, file.sing);
    StoreParam(epi_SubDelay, 34, file.disco);
    const std::filesystem::path path = std::filesystem::path(rig.path.toStdString()) / "Stage.vxm";
    WriteFileAtomically(path, WriteModeFileText(Bytes(file)));
    return path;
}

// The caption subtitle carries the document's name, followed by " *" while the document differs
// from what was last opened or saved.
QString Subtitle(const Rig& rig)
{
    return rig.Window()->Caption().Subtitle()->text();
}

QString LinkText(const Rig& rig)
{
    return rig.Window()->Status().Label(StatusStrip::Link)->text();
}

// The leaf rows of the compare window: one per difference.
QStringList ComparedRows(QDialog* dialog)
{
    // Only the children of the top-level items are counted, so group headers never count as
    // differences. A dialog whose tree is missing or still empty gives an empty list, which keeps
    // the compare watcher waiting.
    QStringList rows;
    auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("tree_rows"));
    for (int g = 0; tree != nullptr && g < tree->topLevelItemCount(); ++g) {
        for (int r = 0; r < tree->topLevelItem(g)->childCount(); ++r)
            rows << tree->topLevelItem(g)->child(r)->text(0);
    }
    return rows;
}

} // namespace

// Each slot builds its own Rig, and that Rig goes away when the slot returns, so no slot depends
// on another slot's window, box or document.
class TestOfflineDocument : public QObject
{
    Q_OBJECT

private slots:
    void aFileIsEditedThroughItsBoxAndSavedByteForByte()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        // The watcher records the text of every message shown while it lives. At the end of the
        // save it must still be empty, because opening, editing, undoing and saving a valid file
        // should show no message.
        windowrig::ModalWatcher watcher;
        DocumentCommands& documents = rig.Window()->Documents();
        OfflineDocument& document = rig.Services().document;
        const std::filesystem::path file = WriteStageFile(rig);
        PcModeData stored;
        // The file is parsed on its own first, so the model is compared with what disk actually
        // holds rather than with what the test meant to write.
        QCOMPARE(ReadModeFileText(ReadText(file), stored), ModeFileError::Ok);

        QVERIFY(documents.Open(file));
        QVERIFY(document.IsOpen());
        QCOMPARE(PcModeFromModel(rig.Model()), stored);
        QCOMPARE(Subtitle(rig), QString("Stage.vxm"));
        QVERIFY2(LinkText(rig).contains("Stage.vxm"), qPrintable(LinkText(rig)));
        // Opening a document neither checks the USB mode button nor opens a real connection. The
        // edits that follow go to the document's in-process box.
        QVERIFY(!rig.Modes().UsbButton()->isChecked()); // no box is connected
        QVERIFY(!rig.Window()->Connection().IsConnected());

        // An edit takes the real path: the document's box receives it through the sender.
        rig.Services().editor.WriteRows({{epi_EchoRepeat, 80}});
        // The modified mark and the box's new value both appear only after the sender has run,
        // hence the polling. Echo repeat goes from 66 in the file to 80 here.
        QTRY_COMPARE_WITH_TIMEOUT(Subtitle(rig), QString("Stage.vxm *"), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            GetParam(epi_EchoRepeat, document.Box()->State().working), uint16_t(80), kTimeoutMs);
        // Undone, the document is as it was opened; redone, it is changed again.
        rig.Services().history.Undo();
        QTRY_VERIFY_WITH_TIMEOUT(!document.IsModified(), kTimeoutMs);
        QCOMPARE(Subtitle(rig), QString("Stage.vxm"));
        rig.Services().history.Redo();
        QTRY_VERIFY_WITH_TIMEOUT(document.IsModified(), kTimeoutMs);

        // Save is checked without waiting. On return the file is written, the flag is cleared and
        // the subtitle has lost its mark.
        QVERIFY(documents.Save());
        QVERIFY(!document.IsModified());
        QCOMPARE(Subtitle(rig), QString("Stage.vxm"));
        PcModeData saved;
        QCOMPARE(ReadModeFileText(ReadText(file), saved), ModeFileError::Ok);
        QCOMPARE(saved, PcModeFromModel(rig.Model()));
        // The redone 80, not the file's 66, is what reached disk.
        QCOMPARE(GetParam(epi_EchoRepeat, BlocksForWrite(saved).sing), uint16_t(80));
        QCOMPARE(GetParam(epi_SubDelay, BlocksForWrite(saved).disco), uint16_t(34)); // Disco kept its own
        QVERIFY(watcher.messages.empty());

        // After closing, the caption falls back to the window's own title and the facade has no
        // link open, so nothing of the document's box is left attached.
        documents.CloseDocument();
        QVERIFY(!document.IsOpen());
        QCOMPARE(Subtitle(rig), windowrig::Translated("System Setting"));
        QVERIFY(!rig.Facade().IsLinkOpen());
    }

    void eachSceneIsEditedAndSavedApart()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        DocumentCommands& documents = rig.Window()->Documents();
        const std::filesystem::path file = WriteStageFile(rig); // SUB delay: Sing 12, Disco 34
        QVERIFY(documents.Open(file));
        // A freshly opened file has Sing live, so the model reads Sing's sub delay of 12.
        QCOMPARE(rig.Model().GetParam(epi_SubDelay), uint16_t(12));

        // The scene switch goes through the document's box, which swaps the scenes as a box does.
        windowrig::Press(rig.Window()->Channels().Binder().ControlAs<QAbstractButton>(14600)); // Disco
        QTRY_COMPARE_WITH_TIMEOUT(rig.Model().GetParam(epi_SubDelay), uint16_t(34), kTimeoutMs);
        rig.Services().editor.WriteRows({{epi_SubDelay, 40}});
        QTRY_COMPARE_WITH_TIMEOUT(
            GetParam(epi_SubDelay, rig.Services().document.Box()->State().working), uint16_t(40), kTimeoutMs);
        QVERIFY(documents.Save());

        PcModeData saved;
        QCOMPARE(ReadModeFileText(ReadText(file), saved), ModeFileError::Ok);
        // Saved while Disco is live, the file records singActive as false. Reading the blocks back
        // gives Disco 40, and Sing keeps the 12 it was opened with.
        QVERIFY(!saved.singActive);
        QCOMPARE(GetParam(epi_SubDelay, BlocksForWrite(saved).disco), uint16_t(40));
        QCOMPARE(GetParam(epi_SubDelay, BlocksForWrite(saved).sing), uint16_t(12)); // Sing untouched
    }

    void aConnectedBoxIsNeverHiddenByADocument()
    {
        Rig rig({.show = true});
        // Both document commands are refused while a box is connected, and each refusal shows a
        // message, so two messages are shown in all. The first one advises disconnecting the box.
        QVERIFY(rig.started && rig.Connect());
        windowrig::ModalWatcher watcher;
        QVERIFY(!rig.Window()->Documents().Open(WriteStageFile(rig)));
        QVERIFY(!rig.Window()->Documents().NewFromFactory());
        QVERIFY(!rig.Services().document.IsOpen());
        QVERIFY(rig.Facade().IsLinkOpen()); // still the box's link
        QCOMPARE(watcher.messages.size(), size_t(2));
        QCOMPARE(watcher.messages[0],
            windowrig::Translated("A box is connected: disconnect it to work on settings without the box"));
    }

    void theMenuOffersTheDocumentsCommands()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        MainMenu& menu = rig.Window()->Menu();
        // A document is open here so that the menu holds the document commands. aboutToShow is
        // emitted by hand because the test never pops the menu up, and the menu's actions are read
        // only after it.
        QVERIFY(rig.Window()->Documents().NewFromFactory());
        emit menu.aboutToShow();
        QList<int> ids;
        for (const QAction* action : menu.actions())
            ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
        // Each entry is an action's data id, with 0 standing for a separator. The list pins both
        // which commands appear and their order.
        const QList<int> expected {5, 0, 16, 0, 70, 90, 0, 95, 96, 97, 98, 99, 0, 100, 93, 94, 63};
        QCOMPARE(ids, expected);
        rig.Window()->Documents().CloseDocument();
        emit menu.aboutToShow();
        // Once the document is closed, the same refresh drops Save but keeps the key-lock command.
        QVERIFY(menu.Action(vlxdoc::CmdSave) == nullptr);
        QVERIFY(menu.Action(vlxmenu::CmdKeyLock) != nullptr);
    }

    void saveAsWritesANewFileAndNamesTheDocumentAfterIt()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        DocumentCommands& documents = rig.Window()->Documents();
        const std::filesystem::path file = std::filesystem::path(rig.path.toStdString()) / "Club";
        // The asker replaces the file dialog. It answers with a path that has no extension, and
        // the saved file and the document's name both end in .vxm, so the save adds the extension
        // itself.
        documents.SetAsker(
            {.saveFile = [&file](const QString&) { return QString::fromStdString(file.string()); }});
        QVERIFY(documents.NewFromFactory());
        rig.Services().editor.WriteRows({{epi_MainDelay_L, 9}});
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().document.IsModified(), kTimeoutMs);
        QVERIFY(documents.Save()); // no file yet: Save asks where, as Save as does
        QCOMPARE(rig.Services().document.Name(), QString("Club.vxm"));
        PcModeData saved;
        QCOMPARE(ReadModeFileText(ReadText(file.string() + ".vxm"), saved), ModeFileError::Ok);
        QCOMPARE(GetParam(epi_MainDelay_L, BlocksForWrite(saved).sing), uint16_t(9));
    }

    void aFileThatFailsItsCheckOpensNothing()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        windowrig::ModalWatcher watcher;
        const std::filesystem::path file = std::filesystem::path(rig.path.toStdString()) / "Broken.vxm";
        // The file is written without trouble, but its contents fail the mode-file check, so the
        // failure under test is in reading it, not in finding it.
        QVERIFY(WriteFileAtomically(file, "[data]\nversion = 9\n"));
        QVERIFY(!rig.Window()->Documents().Open(file));
        QVERIFY(!rig.Services().document.IsOpen());
        // After the refused open, the USB transport is still present in the facade.
        QCOMPARE(rig.Facade().TransportOf(LinkKind::Usb) != nullptr, true);
        QCOMPARE(watcher.messages.size(), size_t(1));
        // Exactly one message is shown, and it names the file so the user knows which one was
        // rejected.
        QVERIFY2(watcher.messages[0].contains("Broken.vxm"), qPrintable(watcher.messages[0]));
    }

    void connectingWithUnsavedWorkDoesWhatTheUserChose_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<ConnectChoice>("choice");
        // Four choices over two links make eight rows, named such as "usb send" or "wifi compare
        // first".
        for (const bool wireless : {false, true}) {
            const char* link = wireless ? "wifi" : "usb";
            QTest::addRow("%s send", link) << wireless << ConnectChoice::Send;
            QTest::addRow("%s take", link) << wireless << ConnectChoice::Take;
            QTest::addRow("%s compare first", link) << wireless << ConnectChoice::CompareFirst;
            QTest::addRow("%s cancel", link) << wireless << ConnectChoice::Cancel;
        }
    }
    void connectingWithUnsavedWorkDoesWhatTheUserChose()
    {
        QFETCH(bool, wireless);
        QFETCH(ConnectChoice, choice);
        Rig rig({.wireless = wireless, .show = true});
        QVERIFY(rig.started);
        windowrig::ModalWatcher watcher;
        // A Wi-Fi rig reaches its simulated box through wifiBox, and a USB rig through Box().
        boxsim::SimBox& box = wireless ? *rig.wifiBox : rig.Box();
        // The box gets echo repeat 70 both in its working block and in its stored Sing block, so
        // BoxSettings reads the same value from either. 70 also differs from the document's 80 and
        // 85, so any write would show.
        box.Edit([](boxsim::SimBoxState& s) {
            StoreParam(epi_EchoRepeat, 70, s.working);
            StoreParam(epi_EchoRepeat, 70, s.sing);
        });
        const Settings boxBefore = BoxSettings(box.State());

        DocumentCommands& documents = rig.Window()->Documents();
        int asked = 0;
        // The counter proves the connect question is asked exactly once per attempt.
        documents.SetAsker({.connect = [&](const QString&) {
            ++asked;
            return choice;
        }});
        QStringList compared;
        // The compare window can appear before its rows are filled, so the handler waits for rows,
        // keeps them and then rejects the window so that nothing is written from it.
        watcher.OnShown("XML_COMPARE", [&compared](QDialog* dialog) {
            QTRY_VERIFY_WITH_TIMEOUT(!ComparedRows(dialog).isEmpty(), kTimeoutMs);
            compared = ComparedRows(dialog);
            dialog->reject();
        });
        QVERIFY(documents.NewFromFactory());
        rig.Services().editor.WriteRows({{epi_EchoRepeat, 80}, {epi_MainDelay_L, 9}});
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().document.IsModified(), kTimeoutMs);
        // One more edit the sender's throttle has not written yet: it belongs to the document, and
        // the box connected next must never receive it (unless the user sends the document).
        rig.Model().SetParamDeferred(epi_EchoRepeat, 85);
        QVERIFY(rig.Model().PendingCount() > 0);
        // The snapshot is taken after the deferred edit, so it is the document as it stands when
        // the connect begins. The Send case expects the box to end up holding exactly this.
        const Settings document = rig.Services().document.Current();

        NyCheckButton* button = wireless ? rig.Modes().WirelessButton() : rig.Modes().UsbButton();
        // Cancel makes no connection. It only presses the mode button, waits for the question, and
        // then checks that the document, its pending edit and the box all stayed as they were
        // before returning early.
        if (choice == ConnectChoice::Cancel) {
            windowrig::Press(button);
            QTRY_COMPARE_WITH_TIMEOUT(asked, 1, kTimeoutMs);
            QVERIFY(rig.Services().document.IsOpen());
            QVERIFY(rig.Services().document.IsModified());
            QCOMPARE(PcModeFromModel(rig.Model()), Bytes(document));
            QCOMPARE(Bytes(BoxSettings(box.State())), Bytes(boxBefore)); // nothing was written
            return;
        }
        // For every other choice the connection succeeds, and the document is closed whatever the
        // user chose.
        QVERIFY(rig.Connect(wireless));
        QCOMPARE(asked, 1);
        QVERIFY(!rig.Services().document.IsOpen());
        switch (choice) {
        case ConnectChoice::Send:
            // Send runs as a job, so the test waits until the queue is idle and the box holds the
            // document. Then the model must show the same settings, and a single message confirms
            // the send.
            QTRY_VERIFY_WITH_TIMEOUT(
                !rig.Services().jobs.IsBusy() && Bytes(BoxSettings(box.State())) == Bytes(document),
                kTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(PcModeFromModel(rig.Model()), Bytes(document), kTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(watcher.messages.size(), size_t(1), kTimeoutMs);
            QCOMPARE(watcher.messages[0], windowrig::Translated("The box holds your settings"));
            break;
        case ConnectChoice::Take:
            // Take is checked without waiting. The model already shows the box's settings, and the
            // box still holds them unchanged, pending 85 included.
            QCOMPARE(PcModeFromModel(rig.Model()), Bytes(boxBefore));
            QCOMPARE(Bytes(BoxSettings(box.State())), Bytes(boxBefore));
            break;
        case ConnectChoice::CompareFirst: {
            // The rows arrive through the watcher's handler once the compare window has filled.
            QTRY_VERIFY_WITH_TIMEOUT(!compared.isEmpty(), kTimeoutMs);
            // Exactly the rows where the document and the box differ, and nothing written yet.
            QCOMPARE(compared.size(), int(vlxcompare::Compare(document, boxBefore).size()));
            QCOMPARE(compared.size(), 2); // the common echo row and the Sing scene's delay
            QCOMPARE(Bytes(BoxSettings(box.State())), Bytes(boxBefore));
            break;
        }
        case ConnectChoice::Cancel:
            break;
        }
    }

    // The question as the user sees it: four choices, and Enter compares first (writes nothing).
    void theConnectQuestionComparesFirstOnEnter()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        const Settings boxBefore = BoxSettings(rig.Box().State());
        QVERIFY(rig.Window()->Documents().NewFromFactory());
        rig.Services().editor.WriteRows({{epi_MainDelay_L, 9}});
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().document.IsModified(), kTimeoutMs);
        QString defaultText;
        int buttons = 0;
        bool compared = false;
        // A 10 ms timer walks the top-level windows. It answers the connect question with its
        // default button, recording that button's text and the number of buttons, and it rejects
        // the compare window. The click is queued to the event loop instead of being made inside
        // the walk.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (testwait::TakeUnansweredBox(box)) {
                    defaultText = box->defaultButton()->text();
                    buttons = int(box->buttons().size());
                    QTimer::singleShot(0, box->defaultButton(), &QPushButton::click);
                }
                auto* dialog = qobject_cast<QDialog*>(window);
                if (dialog != nullptr && dialog->isVisible() && dialog->objectName() == "XML_COMPARE") {
                    compared = true;
                    dialog->reject();
                }
            }
        });
        poll.start();
        QVERIFY(rig.Connect());
        QTRY_VERIFY_WITH_TIMEOUT(compared, kTimeoutMs);
        QCOMPARE(buttons, 4);
        QCOMPARE(defaultText, windowrig::Translated("Compare first"));
        // The default choice compares first, and the compare window was rejected, so the box still
        // holds what it had before.
        QCOMPARE(Bytes(BoxSettings(rig.Box().State())), Bytes(boxBefore));
    }

    void aRefusedSendSaysSoAndThePcShowsWhatTheBoxHolds()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        windowrig::ModalWatcher watcher;
        const Settings boxBefore = BoxSettings(rig.Box().State());
        // Every write-chunk command is refused, from the first one on, so the Send choice cannot
        // place anything on the box.
        rig.Box().AddFault({.kind = boxsim::FaultKind::Refuse,
            .command = CMD_WRITE_CHUNK,
            .nth = 1,
            .count = boxsim::kAlways});
        DocumentCommands& documents = rig.Window()->Documents();
        documents.SetAsker({.connect = [](const QString&) { return ConnectChoice::Send; }});
        QVERIFY(documents.NewFromFactory());
        rig.Services().editor.WriteRows({{epi_MainDelay_L, 9}});
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().document.IsModified(), kTimeoutMs);

        QVERIFY(rig.Connect(false));
        QTRY_COMPARE_WITH_TIMEOUT(watcher.messages.size(), size_t(1), kTimeoutMs);
        QVERIFY2(watcher.messages[0].contains("Main"), qPrintable(watcher.messages[0])); // names the row
        // The model is read only after the job queue is idle. By then the PC shows the box's own
        // settings rather than the unsent document, and the box itself is unchanged.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.Services().jobs.IsBusy(), kTimeoutMs);
        QCOMPARE(PcModeFromModel(rig.Model()), Bytes(boxBefore));
        QCOMPARE(Bytes(BoxSettings(rig.Box().State())), Bytes(boxBefore));
    }

    void aConnectThatFailsGivesTheDocumentBack()
    {
        // With no simulated box, the USB connect fails.
        Rig rig({.boxCount = 0, .show = true});
        QVERIFY(rig.started);
        DocumentCommands& documents = rig.Window()->Documents();
        documents.SetAsker({.connect = [](const QString&) { return ConnectChoice::Take; }});
        QVERIFY(documents.NewFromFactory());
        rig.Services().editor.WriteRows({{epi_MainDelay_L, 9}});
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().document.IsModified(), kTimeoutMs);

        windowrig::Press(rig.Modes().UsbButton()); // no box on USB
        // After the failed connect the document comes back, so the test waits until it is open and
        // no job is running.
        QTRY_VERIFY_WITH_TIMEOUT(
            rig.Services().document.IsOpen() && !rig.Services().jobs.IsBusy(), kTimeoutMs);
        // The document returns as it was left: still modified, with the edited 9, and with the
        // factory name marked " *".
        QVERIFY(rig.Services().document.IsModified());
        QCOMPARE(rig.Model().GetParam(epi_MainDelay_L), uint16_t(9));
        QCOMPARE(Subtitle(rig), windowrig::Translated("Factory settings") + " *");
    }

    // An edit the sender's throttle has not written when the document closes is written to the
    // document's box then: nothing is left pending for the link that opens next, which would send
    // the document's value to whatever box it reaches.
    void anEditNotYetWrittenIsNotLeftForTheNextLink()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        QVERIFY(rig.Window()->Documents().NewFromFactory());
        rig.Model().SetParamDeferred(epi_EchoRepeat, 85);
        QVERIFY(rig.Model().PendingCount() > 0);
        // Closing the document flushes the edit the throttle was still holding. The model ends
        // with 85 applied and nothing left pending for a later link.
        rig.Services().document.Close();
        QCOMPARE(rig.Model().PendingCount(), size_t(0));
        QCOMPARE(rig.Model().GetParam(epi_EchoRepeat), uint16_t(85));
    }

    void closingAnUnchangedDocumentDoesNotAsk()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        DocumentCommands& documents = rig.Window()->Documents();
        int asked = 0;
        documents.SetAsker({.save = [&asked](const QString&) {
            ++asked;
            return SaveChoice::Cancel;
        }});
        QVERIFY(documents.NewFromFactory());
        // With no change since the new document was made, the save question is never asked and the
        // window closes.
        rig.Window()->CloseHandler(); // nothing changed: no question
        QCOMPARE(asked, 0);
        QVERIFY(rig.Window()->Handler().IsClosed());
    }

    void closingWithUnsavedChangesAsks()
    {
        Rig rig({.show = true});
        QVERIFY(rig.started);
        DocumentCommands& documents = rig.Window()->Documents();
        SaveChoice answer = SaveChoice::Cancel;
        documents.SetAsker({.save = [&answer](const QString&) { return answer; }});
        QVERIFY(documents.NewFromFactory());
        rig.Services().editor.WriteRows({{epi_MainDelay_L, 9}});
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().document.IsModified(), kTimeoutMs);
        // The first close is answered Cancel, so the window and the document both stay open. The
        // second close is answered Discard, and the window closes.
        rig.Window()->CloseHandler();
        QVERIFY(!rig.Window()->Handler().IsClosed());
        QVERIFY(rig.Services().document.IsOpen());
        answer = SaveChoice::Discard;
        rig.Window()->CloseHandler();
        QVERIFY(rig.Window()->Handler().IsClosed());
    }
};

QTEST_MAIN(TestOfflineDocument)
#include "test_offline_document.moc"
