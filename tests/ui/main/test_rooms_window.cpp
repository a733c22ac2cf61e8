// Venue mode and the Rooms window against simulated boxes on loopback: the main menu's "Venue
// mode" kept in config.ini, "Wireless" refused while it is on, nothing changed while it is off, a
// taken port said with venue mode left off; the Rooms window listing every box of a SimVenue
// (127.0.0.2 on) with its values, room names kept by address, the filter, the sorting and the
// interface language; one action on ten rooms with one box refusing and one going away mid-way,
// "Retry failed", an action on the selected rooms only, and Cancel; the volume limits set on four
// rooms with one refusing.

#include "sim/SimBox.h"
#include "sim/SimVenue.h"

#include "VenueFixtures.h"
#include "WindowRig.h"

#include "model/ParamBlock.h"
#include "model/ParamCatalogue.h"
#include "model/ParamFacts.h"
#include "presets/ModeFile.h"
#include "ui/dialogs/DlgRooms.h"
#include "ui/main/MainDlg.h"
#include "ui/main/MainMenu.h"
#include "ui/main/VenueCommands.h"
#include "ui/shell/ShellIds.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <fstream>

using namespace std::chrono_literals;

using namespace windowrig;

namespace {

// Upper bound, in milliseconds, for every polled wait below; a wait whose condition already holds
// returns at once, so this bound only lengthens a run that is failing.
constexpr int kTimeoutMs = 30000;

// Looks the source text up in the XML_ROOMS context, so each expected string matches whatever
// language the Rooms window is speaking, not only the English source.
QString Text(const char* source)
{
    return vlxui::Tr("XML_ROOMS", source);
}

} // namespace

// Drives venue mode and the Rooms window through the real main window built by Rig, with simulated
// boxes on loopback; each slot builds its own rig and venue, so no state carries from one test to
// the next.
class TestRoomsWindow : public QObject
{
    Q_OBJECT

private slots:
    // With venue mode off, the menu offers it unchecked, there is no Rooms entry and no Rooms
    // window, config.ini gets no VenueMode key, and the one-box Wi-Fi link still works.
    void venueModeOffChangesNothing()
    {
        Rig rig({.config = "[Config]\nLang=1\n", .wireless = true, .show = true});
        QVERIFY(rig.started);
        MainMenu& menu = rig.Window()->Menu();
        // Emitted by hand so the menu's actions reflect the current state before they are read, as
        // opening the menu would.
        emit menu.aboutToShow();
        QAction* venue = menu.Action(vlxvenuemenu::CmdVenueMode);
        QVERIFY(venue != nullptr && venue->isCheckable());
        QVERIFY(!venue->isChecked());
        QVERIFY(menu.Action(vlxvenuemenu::CmdRooms) == nullptr);
        QVERIFY(!rig.Services().venue.IsOn());
        QVERIFY(rig.Window()->Venue().OpenRooms() == nullptr);
        // Off is the default and writes nothing: the key is absent, not written as zero.
        QVERIFY(!rig.Config().contains("VenueMode"));
        // "Wireless" works as ever.
        QVERIFY(rig.Connect(true));
        // The one-box link's server is up after the wireless connect, which shows nothing of venue
        // mode got in its way.
        QVERIFY(rig.Wireless().Server().IsServerStarted());
    }

    void venueModeIsKeptAndRefusesTheOneBoxWifiLink()
    {
        // Collects the text of each message box shown while the test runs; the refusal of
        // "Wireless" below is checked against it.
        ModalWatcher watcher;
        Rig rig({.config = "[Config]\nLang=1\n", .wireless = true, .show = true});
        QVERIFY(rig.started);
        QVERIFY(rig.Connect(true)); // the one-box link is up: venue mode ends it first
        MainMenu& menu = rig.Window()->Menu();
        emit menu.aboutToShow();
        // Turning venue mode on while the one-box link is open must close that link, stop its
        // server and stop its announcer, as the next lines check.
        menu.Action(vlxvenuemenu::CmdVenueMode)->trigger();
        QVERIFY(rig.Services().venue.IsOn());
        QVERIFY(!rig.Facade().IsLinkOpen());
        QVERIFY(!rig.Wireless().Server().IsServerStarted());
        QVERIFY(!rig.Wireless().Announcer().IsRunning());
        // The choice is saved to config.ini at once, not only when the program exits.
        QVERIFY(rig.Config().contains("VenueMode = 1"));
        emit menu.aboutToShow();
        QVERIFY(menu.Action(vlxvenuemenu::CmdVenueMode)->isChecked());
        QVERIFY(menu.Action(vlxvenuemenu::CmdRooms) != nullptr);

        // "Wireless" is refused with the reason, and nothing listens for the one box.
        Press(rig.Modes().WirelessButton());
        // Exactly one message: the refusal raises one box, and the button below stays unchecked.
        QTRY_COMPARE_WITH_TIMEOUT(watcher.messages.size(), size_t(1), kTimeoutMs);
        QVERIFY2(watcher.messages[0].contains("Venue mode"), qPrintable(watcher.messages[0]));
        QVERIFY(!rig.Wireless().Server().IsServerStarted());
        QVERIFY(!rig.Modes().WirelessButton()->isChecked());

        emit menu.aboutToShow();
        // Turning it off again writes an explicit 0 rather than removing the key.
        menu.Action(vlxvenuemenu::CmdVenueMode)->trigger();
        QVERIFY(!rig.Services().venue.IsOn());
        QVERIFY(rig.Config().contains("VenueMode = 0"));
        QVERIFY(rig.Connect(true)); // and the one-box link works again
    }

    // When the venue port is taken, SetVenueMode(true) fails and a message names the port; venue
    // mode stays off in the server, in config.ini and in the menu.
    void venueModeSaysSoWhenThePortIsTaken()
    {
        // Another program holds the port the venue would listen on.
        FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
        VenueServer::Options other;
        // Port 0 lets the system pick free ports, so the holder gets some free TCP port, read back
        // with Port() and handed to the rig's venue options.
        other.tcpPort = 0;
        other.announcePort = 0;
        VenueServer holder(addresses, other);
        QVERIFY(holder.Start());
        ModalWatcher watcher;
        Rig rig({.config = "[Config]\nLang=1\n", .show = true});
        QVERIFY(rig.started);
        VenueServer::Options taken = rig.Services().venue.Options();
        taken.tcpPort = holder.Port();
        rig.Services().venue.SetOptions(taken);
        // Returns false rather than leaving a half-started venue on.
        QVERIFY(!rig.Window()->Venue().SetVenueMode(true));
        QTRY_COMPARE_WITH_TIMEOUT(watcher.messages.size(), size_t(1), kTimeoutMs);
        // The message must carry the actual port number, e.g. whatever Port() returned above.
        QVERIFY2(
            watcher.messages[0].contains(QString::number(holder.Port())), qPrintable(watcher.messages[0]));
        QVERIFY(!rig.Services().venue.IsOn());
        QVERIFY(!rig.Config().contains("VenueMode = 1"));
        MainMenu& menu = rig.Window()->Menu();
        emit menu.aboutToShow();
        QVERIFY(!menu.Action(vlxvenuemenu::CmdVenueMode)->isChecked());
    }

    void venueModeKeptOnStartsWithTheWindow()
    {
        // VenueConfig() starts the rig with venue mode already kept on, so the server must come up
        // on its own once the window exists; hence the polled wait.
        Rig rig({.config = VenueConfig(), .show = true});
        QVERIFY(rig.started);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().venue.IsOn(), kTimeoutMs);
        QVERIFY(rig.Services().venue.Server()->IsStarted());
    }

    // Menu entries, window title, headers and buttons follow the interface language, and a
    // language switch while the Rooms window is open retitles it.
    void itSpeaksTheInterfaceLanguage()
    {
        Rig rig({.config = "[Config]\nVenueMode=1\n", .show = true}); // the first start's language: Chinese
        QVERIFY(rig.started);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().venue.IsOn(), kTimeoutMs);
        MainMenu& menu = rig.Window()->Menu();
        emit menu.aboutToShow();
        QCOMPARE(menu.Action(vlxvenuemenu::CmdVenueMode)->text(), QString("场所模式"));
        QCOMPARE(menu.Action(vlxvenuemenu::CmdRooms)->text(), QString("房间…"));
        RoomsWindow* rooms = rig.Window()->Venue().OpenRooms();
        QVERIFY(rooms != nullptr);
        QCOMPARE(rooms->windowTitle(), QString("房间"));
        QCOMPARE(
            rooms->Model()->headerData(RoomsWindow::Address, Qt::Horizontal).toString(), QString("地址"));
        QCOMPARE(rooms->RunAllButton()->text(), QString("在所有在线房间执行"));
        // Switching to English through the shell command, not through config, so the open window
        // must follow the change live.
        rig.Window()->Commands().Execute(vlxshell::CmdLanguageEnglish);
        QTRY_COMPARE(rooms->windowTitle(), QString("Rooms")); // the change arrives as an event
        QCOMPARE(
            rooms->Model()->headerData(RoomsWindow::Address, Qt::Horizontal).toString(), QString("Address"));
    }

    void theRoomsTableListsTheBoxesWithTheirValues()
    {
        boxsim::SimVenue boxes(3, venuefixtures::LoopbackBoxOptions());
        for (size_t i = 0; i < boxes.Size(); ++i)
            boxes.Box(i)->Edit([&](boxsim::SimBoxState& s) {
                // Written to both the working block and the Sing block, so the marker holds
                // whichever one the table reads.
                StoreParam(epi_Musicvolume, static_cast<uint16_t>(10 + i), s.working);
                StoreParam(epi_Musicvolume, static_cast<uint16_t>(10 + i), s.sing);
                StoreParam(epi_SysAutoKeyLockMode, i == 2 ? 0x80 : 0, s.working);
                StoreParam(epi_SysAutoKeyLockMode, i == 2 ? 0x80 : 0, s.sing);
            });
        QVERIFY(boxes.Start());
        Rig rig({.config = VenueConfig("[Rooms]\n127.0.0.2=Lobby\n"),
            .show = true,
            .venueAnnouncePort = boxes.UdpPort()});
        QVERIFY(rig.started);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().venue.IsOn(), kTimeoutMs);
        QVERIFY(rig.Services().venue.Server()->WaitForBoxes(3, std::chrono::steady_clock::now() + 20s));
        // A short refresh period so changes on the boxes reach the table quickly.
        rig.Window()->Venue().SetRoomsRefreshMs(100);
        RoomsWindow* rooms = rig.Window()->Venue().OpenRooms();
        QVERIFY(rooms != nullptr);
        QVERIFY(rooms->isVisible());
        // Opening again returns the same window rather than a second one.
        QCOMPARE(rig.Window()->Venue().OpenRooms(), rooms); // one window, raised again
        QTRY_COMPARE_WITH_TIMEOUT(rooms->Model()->rowCount(), 3, kTimeoutMs);
        for (size_t i = 0; i < boxes.Size(); ++i) {
            const std::string address = boxes.Address(i);
            // Values arrive after the row appears, so each row's music cell is polled until it is
            // filled in.
            QTRY_VERIFY_WITH_TIMEOUT(!rooms->Cell(address, RoomsWindow::Music).isEmpty(), kTimeoutMs);
            // The expected text is built with the same formatter from a default block carrying the
            // box's value, so the test does not depend on how a volume is displayed.
            ParamBlock block = FactoryDefaultBlock();
            StoreParam(epi_Musicvolume, static_cast<uint16_t>(10 + i), block);
            QCOMPARE(rooms->Cell(address, RoomsWindow::Music),
                QString::fromStdString(ParamValueText(epi_Musicvolume, block)));
            QCOMPARE(rooms->Cell(address, RoomsWindow::Address), QString::fromStdString(address));
            QCOMPARE(rooms->Cell(address, RoomsWindow::State), Text("online"));
            QCOMPARE(rooms->Cell(address, RoomsWindow::Scene), Text("Sing"));
            QCOMPARE(rooms->Cell(address, RoomsWindow::KeyLock), i == 2 ? Text("locked") : Text("unlocked"));
            QVERIFY(!rooms->Cell(address, RoomsWindow::Mode).isEmpty());
        }
        QCOMPARE(rooms->Cell("127.0.0.2", RoomsWindow::Room), QString("Lobby"));
        // A box with no name in config.ini has an empty Room cell.
        QCOMPARE(rooms->Cell("127.0.0.3", RoomsWindow::Room), QString());

        // A name edited in place is kept in config.ini by the box's address, as plain text.
        QStandardItem* room = rooms->Model()->item(rooms->RowOf("127.0.0.3"), RoomsWindow::Room);
        QVERIFY(room->isEditable());
        // Leading and trailing spaces are trimmed, and markup is kept verbatim as text, so the
        // cell, config.ini and RoomName all hold "<b>Bar</b>".
        room->setText("  <b>Bar</b>  ");
        QCOMPARE(rooms->Cell("127.0.0.3", RoomsWindow::Room), QString("<b>Bar</b>"));
        QVERIFY2(rig.Config().contains("127.0.0.3 = <b>Bar</b>"), rig.Config().constData());
        QCOMPARE(rig.Services().venue.RoomName("127.0.0.3"), std::string("<b>Bar</b>"));
        // Only the Room column is editable; the address is the key names are kept by.
        QVERIFY(!rooms->Model()->item(0, RoomsWindow::Address)->isEditable());

        // The filter over every column, and sorting.
        auto* sorted = qobject_cast<QSortFilterProxyModel*>(rooms->Table()->model());
        QVERIFY(sorted != nullptr);
        // The filter ignores case: "lobby" matches the name "Lobby" and leaves a single row.
        rooms->Filter()->setText("lobby");
        QCOMPARE(sorted->rowCount(), 1);
        QCOMPARE(sorted->index(0, RoomsWindow::Address).data().toString(), QString("127.0.0.2"));
        rooms->Filter()->clear();
        QCOMPARE(sorted->rowCount(), 3);
        rooms->Table()->sortByColumn(RoomsWindow::Music, Qt::DescendingOrder);
        QCOMPARE(sorted->index(0, RoomsWindow::Address).data().toString(), QString("127.0.0.4"));
        // Ascending by name: the empty name, then "<b>Bar</b>" ('<' sorts before 'L'), then
        // "Lobby" last at index 2.
        rooms->Table()->sortByColumn(RoomsWindow::Room, Qt::AscendingOrder);
        QCOMPARE(sorted->index(2, RoomsWindow::Room).data().toString(), QString("Lobby"));

        // A box that goes is shown offline with the time it was last seen.
        boxes.Module(1).Stop();
        // Only the template's first eight characters are compared, since the rest holds the time;
        // the ':' check below shows a time was filled in.
        QTRY_VERIFY_WITH_TIMEOUT(
            rooms->Cell("127.0.0.3", RoomsWindow::State).startsWith(Text("offline (last seen %1)").left(8)),
            kTimeoutMs);
        QVERIFY(rooms->Cell("127.0.0.3", RoomsWindow::State).contains(':'));

        // Turning venue mode off closes the window.
        QPointer<RoomsWindow> gone = rooms;
        // Turning venue mode off closes the Rooms window synchronously: the guarded pointer is
        // null right after the call.
        QVERIFY(rig.Window()->Venue().SetVenueMode(false));
        QVERIFY(gone.isNull());
        rig.app->DestroyMainWindow();
        boxes.Stop();
    }

    // Loads one mode file into ten rooms. Box 4 refuses the write, and box 1 is stopped while its
    // write is held up; then "Retry failed" is run, then a lock on two selected rooms.
    void oneActionOnTenRooms()
    {
        boxsim::SimVenue boxes(10, venuefixtures::LoopbackBoxOptions());
        QVERIFY(boxes.Start());
        constexpr size_t kRefusing = 4;
        constexpr size_t kVanishing = 1;
        boxes.Box(kRefusing)->AddFault({boxsim::FaultKind::Refuse, CMD_WRITE_BEGIN, 1, boxsim::kAlways, 0});
        // The vanishing box is slow to take the write: it goes while its action is in progress.
        boxes.Box(kVanishing)
            ->AddFault({boxsim::FaultKind::DelayReply, CMD_WRITE_BEGIN, 1, boxsim::kAlways, 3000});
        Rig rig({.config = VenueConfig(), .show = true, .venueAnnouncePort = boxes.UdpPort()});
        QVERIFY(rig.started);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().venue.IsOn(), kTimeoutMs);
        QVERIFY(rig.Services().venue.Server()->WaitForBoxes(10, std::chrono::steady_clock::now() + 20s));
        const PcModeData preset = venuefixtures::Preset();
        const QString file = rig.path + "/Party.vxm";
        // The preset is written to a real file in the rig's folder, and the chooser below returns
        // its path instead of showing a dialog.
        std::ofstream(file.toStdString()) << WriteModeFileText(preset);

        RoomsWindow* rooms = rig.Window()->Venue().OpenRooms();
        QVERIFY(rooms != nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(rooms->Model()->rowCount(), 10, kTimeoutMs);
        int asked = 0;
        rooms->SetModeFileChooser([&] {
            ++asked;
            return file;
        });
        rooms->ActionBox()->setCurrentIndex(static_cast<int>(RoomsWindow::Kind::Load));
        QSignalSpy finished(rooms, &RoomsWindow::runFinished);
        QVERIFY(rooms->RunAllButton()->isEnabled());
        Press(rooms->RunAllButton());
        // The file is asked for once per run, not once per room.
        QTRY_COMPARE_WITH_TIMEOUT(asked, 1, kTimeoutMs);
        // While a run is going, "Run all" is disabled and Cancel is enabled.
        QVERIFY(!rooms->RunAllButton()->isEnabled());
        QVERIFY(rooms->CancelButton()->isEnabled());
        // Waits until the slow box shows its action in progress, so stopping it now makes it go
        // mid-action rather than before the run.
        QTRY_COMPARE_WITH_TIMEOUT(
            rooms->Cell(boxes.Address(kVanishing), RoomsWindow::Action), Text("in progress"), kTimeoutMs);
        boxes.Module(kVanishing).Stop();
        QVERIFY(finished.wait(kTimeoutMs));
        // Eight done: ten rooms, less the one that refused and the one that went offline.
        QCOMPARE(rooms->Summary()->text(),
            Text("%1 done").arg(8) + Text(", ") + Text("%1 failed").arg(1) + Text(", ")
                + Text("%1 offline").arg(1));
        for (size_t i = 0; i < boxes.Size(); ++i) {
            const QString state = rooms->Cell(boxes.Address(i), RoomsWindow::Action);
            if (i == kRefusing) {
                // The failure text starts with the template's fixed part and names the refusal;
                // the refusing box never got the preset.
                QVERIFY2(state.startsWith(Text("failed: %1").left(6)), qPrintable(state));
                QVERIFY2(state.contains(Text("refused")), qPrintable(state));
                QVERIFY(!venuefixtures::Holds(boxes.Box(i)->State(), preset));
            } else if (i == kVanishing) {
                QVERIFY2(state.startsWith(Text("offline: %1").left(7)), qPrintable(state));
            } else {
                QCOMPARE(state, Text("done"));
                QVERIFY2(venuefixtures::Holds(boxes.Box(i)->State(), preset), qPrintable(QString::number(i)));
            }
        }
        // After the run, Retry is enabled for the failed room, and Cancel has nothing left to
        // stop.
        QVERIFY(rooms->RetryButton()->isEnabled());
        QVERIFY(!rooms->CancelButton()->isEnabled());

        // "Retry failed": the refusing box takes it now; the one that went stays offline.
        boxes.Box(kRefusing)->ClearFaults();
        Press(rooms->RetryButton());
        QVERIFY(finished.wait(kTimeoutMs));
        // The retry runs only the failed room, so the count becomes 9 done; the room that went
        // stays counted as offline and is not "failed".
        QCOMPARE(rooms->Summary()->text(), Text("%1 done").arg(9) + Text(", ") + Text("%1 offline").arg(1));
        QVERIFY(venuefixtures::Holds(boxes.Box(kRefusing)->State(), preset));
        QCOMPARE(asked, 1); // the retry does not ask for the file again

        // The selected rooms only: lock the keys of two rooms.
        rooms->SelectRooms({boxes.Address(6), boxes.Address(8)});
        rooms->ActionBox()->setCurrentIndex(static_cast<int>(RoomsWindow::Kind::Lock));
        Press(rooms->RunSelectedButton());
        QVERIFY(finished.wait(kTimeoutMs));
        QCOMPARE(rooms->Summary()->text(), Text("%1 done").arg(2));
        for (size_t i = 0; i < boxes.Size(); ++i)
            QCOMPARE(
                GetParam(epi_SysAutoKeyLockMode, boxes.Box(i)->State().working) == 0x80, i == 6 || i == 8);
        // A new run clears the Action cell of rooms outside it: room 0 showed "done" from the load
        // and is now blank.
        QCOMPARE(rooms->Cell(boxes.Address(0), RoomsWindow::Action), QString());
        rig.app->DestroyMainWindow();
        boxes.Stop();
    }

    // The volume-limit action asks once for six values and writes them to four boxes; box 1
    // refuses the write and keeps its working block byte for byte.
    void setVolumeLimitsOnFourRoomsWithOneRefusing()
    {
        boxsim::SimVenue boxes(4, venuefixtures::LoopbackBoxOptions());
        QVERIFY(boxes.Start());
        constexpr size_t kRefusing = 1;
        boxes.Box(kRefusing)->AddFault({boxsim::FaultKind::Refuse, CMD_SET_PARAMS, 1, boxsim::kAlways, 0});
        const ParamBlock refusingBefore = boxes.Box(kRefusing)->State().working;
        Rig rig({.config = VenueConfig(), .show = true, .venueAnnouncePort = boxes.UdpPort()});
        QVERIFY(rig.started);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().venue.IsOn(), kTimeoutMs);
        QVERIFY(rig.Services().venue.Server()->WaitForBoxes(4, std::chrono::steady_clock::now() + 20s));
        RoomsWindow* rooms = rig.Window()->Venue().OpenRooms();
        QVERIFY(rooms != nullptr);
        // The action list's item at index Kind::VolumeLimits is this action, so the index set
        // below selects it.
        QCOMPARE(rooms->ActionBox()->itemText(static_cast<int>(RoomsWindow::Kind::VolumeLimits)),
            Text("Set the volume limits"));
        // One value per volume-limit row, in the order of VolumeLimitRows(); the loop below
        // matches value[row] to that row's parameter.
        const vlxvenue::VolumeLimitValues values {11, 50, 13, 52, 15, 54};
        int asked = 0;
        rooms->SetVolumeLimitsChooser([&] {
            ++asked;
            return std::optional(values);
        });
        rooms->ActionBox()->setCurrentIndex(static_cast<int>(RoomsWindow::Kind::VolumeLimits));
        // This action takes no slot, so the slot box is disabled while it is chosen.
        QVERIFY(!rooms->SlotBox()->isEnabled());
        QSignalSpy finished(rooms, &RoomsWindow::runFinished);
        Press(rooms->RunAllButton());
        QVERIFY(finished.wait(kTimeoutMs));
        QCOMPARE(asked, 1);
        QCOMPARE(rooms->Summary()->text(), Text("%1 done").arg(3) + Text(", ") + Text("%1 failed").arg(1));
        for (size_t i = 0; i < boxes.Size(); ++i) {
            const ParamBlock working = boxes.Box(i)->State().working;
            const QString state = rooms->Cell(boxes.Address(i), RoomsWindow::Action);
            if (i == kRefusing) {
                // The failure names the step that failed as well as the refusal.
                QVERIFY2(state.contains(Text("writing the volume limits")), qPrintable(state));
                QVERIFY2(state.contains(Text("refused")), qPrintable(state));
                QVERIFY(working.bytes == refusingBefore.bytes);
                continue;
            }
            QCOMPARE(state, Text("done"));
            for (int row = 0; row < kVolumeLimitRows; ++row)
                QCOMPARE(GetParam(VolumeLimitRows()[static_cast<size_t>(row)].param, working),
                    values[static_cast<size_t>(row)]);
        }
        // A cancelled choice runs nothing.
        rooms->SetVolumeLimitsChooser([] { return std::optional<vlxvenue::VolumeLimitValues>(); });
        Press(rooms->RunAllButton());
        // Nothing starts, and the previous run's summary is left as it was.
        QVERIFY(!rooms->Runner().IsRunning());
        QCOMPARE(rooms->Summary()->text(), Text("%1 done").arg(3) + Text(", ") + Text("%1 failed").arg(1));
        rig.app->DestroyMainWindow();
        boxes.Stop();
    }

    // Ten slow recalls to slot 3: Cancel once eight are in progress stops the two still waiting at
    // once; the eight finish and switch their box to mode 3, while the cancelled boxes keep mode
    // 0.
    void cancelStopsTheRoomsThatHaveNotStarted()
    {
        boxsim::SimVenue boxes(10, venuefixtures::LoopbackBoxOptions());
        QVERIFY(boxes.Start());
        // Every box is slow to recall: eight start, two wait their turn.
        for (size_t i = 0; i < boxes.Size(); ++i)
            boxes.Box(i)->AddFault(
                {boxsim::FaultKind::DelayReply, CMD_RECALL_MODE, 1, boxsim::kAlways, 1500});
        Rig rig({.config = VenueConfig(), .show = true, .venueAnnouncePort = boxes.UdpPort()});
        QVERIFY(rig.started);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Services().venue.IsOn(), kTimeoutMs);
        QVERIFY(rig.Services().venue.Server()->WaitForBoxes(10, std::chrono::steady_clock::now() + 20s));
        RoomsWindow* rooms = rig.Window()->Venue().OpenRooms();
        QVERIFY(rooms != nullptr);
        rooms->ActionBox()->setCurrentIndex(static_cast<int>(RoomsWindow::Kind::Recall));
        rooms->SlotBox()->setValue(3);
        QSignalSpy finished(rooms, &RoomsWindow::runFinished);
        rooms->RunAllButton()->click();
        QVERIFY(rooms->CancelButton()->isEnabled());
        // Polls the runner's counts until all eight are in progress, so the two waiting are known
        // not to have started.
        QTRY_COMPARE_WITH_TIMEOUT(rooms->Runner().Counts().inProgress, size_t(8), kTimeoutMs);
        rooms->CancelButton()->click();
        QCOMPARE(rooms->Runner().Counts().cancelled, size_t(2)); // at once; those in progress finish
        QVERIFY(finished.wait(kTimeoutMs));
        QCOMPARE(rooms->Summary()->text(), Text("%1 done").arg(8) + Text(", ") + Text("%1 cancelled").arg(2));
        int cancelled = 0;
        for (size_t i = 0; i < boxes.Size(); ++i) {
            const bool wasCancelled = rooms->Cell(boxes.Address(i), RoomsWindow::Action) == Text("cancelled");
            cancelled += wasCancelled ? 1 : 0;
            // Whether a box was cancelled is read from its row, since which two rooms waited is
            // not fixed.
            QCOMPARE(boxes.Box(i)->State().currentMode, wasCancelled ? 0 : 3);
        }
        QCOMPARE(cancelled, 2);
        rig.app->DestroyMainWindow();
        boxes.Stop();
    }
};

// Generates main(), which builds the test object and runs each private slot in turn.
QTEST_MAIN(TestRoomsWindow)
#include "test_rooms_window.moc"
