// The room the main window tunes in venue mode, against a SimVenue (127.0.0.2 on): a room chosen in
// the Rooms window (Enter, double-click) is read into the pages, and every edit reaches that box
// and no other, byte for byte; what the box sends unasked reaches the window; another room moves
// the window there, with nothing of the first room (a pending edit, an undo) reaching the second;
// the chosen box going shows the window disconnected and says so; closing the Rooms window keeps
// the room, venue mode off or a box connected on USB puts the one-box Wi-Fi link back; the status
// strip's link field opens the Rooms window.

#include "sim/SimBox.h"
#include "sim/SimVenue.h"

#include "VenueFixtures.h"
#include "WindowRig.h"

#include "model/ParamBlock.h"
#include "model/ParamCatalogue.h"
#include "ui/dialogs/DlgRooms.h"
#include "ui/main/MainCaptionBar.h"
#include "ui/main/MainDlg.h"
#include "ui/main/StatusStrip.h"
#include "ui/main/VenueCommands.h"
#include "ui/shell/LinkEvents.h"
#include "ui/widgets/NySlider.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace std::chrono_literals;
using namespace windowrig;

namespace {

constexpr int kTimeoutMs = 30000;

// Every box holds its own music and MIC volumes (10 + i, 20 + i), so a reading names its box.
void MarkBoxes(boxsim::SimVenue& boxes)
{
    for (size_t i = 0; i < boxes.Size(); ++i)
        boxes.Box(i)->Edit([&](boxsim::SimBoxState& s) {
            for (ParamBlock* block : {&s.working, &s.sing}) {
                StoreParam(epi_Musicvolume, static_cast<uint16_t>(10 + i), *block);
                StoreParam(epi_Micvolume, static_cast<uint16_t>(20 + i), *block);
            }
        });
}

// What a box holds, all three blocks.
struct Held
{
    explicit Held(const boxsim::SimBox& box)
    {
        const boxsim::SimBoxState state = box.State();
        working = state.working;
        sing = state.sing;
        disco = state.disco;
    }
    bool operator==(const Held& other) const
    {
        return working.bytes == other.working.bytes && sing.bytes == other.sing.bytes
            && disco.bytes == other.disco.bytes;
    }
    ParamBlock working;
    ParamBlock sing;
    ParamBlock disco;
};

// The venue and the window in venue mode over it, with the Rooms window open and every room listed.
struct VenueWindow
{
    explicit VenueWindow(int count, const QByteArray& more = {})
        : boxes(count, venuefixtures::LoopbackBoxOptions())
    {
        MarkBoxes(boxes);
        if (!boxes.Start())
            return;
        rig = std::make_unique<Rig>(
            RigOptions {.config = VenueConfig(more), .show = true, .venueAnnouncePort = boxes.UdpPort()});
        if (!rig->started || !QTest::qWaitFor([&] { return rig->Services().venue.IsOn(); }, kTimeoutMs)
            || !rig->Services().venue.Server()->WaitForBoxes(
                boxes.Size(), std::chrono::steady_clock::now() + 20s))
            return;
        rig->Window()->Venue().SetRoomsRefreshMs(100);
        rooms = rig->Window()->Venue().OpenRooms();
        ready = rooms != nullptr
            && QTest::qWaitFor([&] { return rooms->Model()->rowCount() == count; }, kTimeoutMs);
    }
    ~VenueWindow()
    {
        if (rig)
            rig->app->DestroyMainWindow();
        rig.reset();
        boxes.Stop();
    }

    // The table's index of a room, in the column given.
    QModelIndex At(size_t box, RoomsWindow::Column column) const
    {
        auto* sorted = qobject_cast<QSortFilterProxyModel*>(rooms->Table()->model());
        return sorted->mapFromSource(rooms->Model()->index(rooms->RowOf(boxes.Address(box)), column));
    }
    // The window tunes this box: linked, read, no job running.
    bool Tunes(size_t box) const
    {
        return rig->Window()->Venue().ChosenRoom() == boxes.Address(box) && rig->Facade().IsLinkOpen()
            && !rig->Services().jobs.IsBusy() && rig->Model().GetParam(epi_Musicvolume) == 10 + box;
    }
    QString Describe() const
    {
        return QString("chosen %1, open %2, busy %3, music %4")
            .arg(QString::fromStdString(rig->Window()->Venue().ChosenRoom()))
            .arg(rig->Facade().IsLinkOpen())
            .arg(rig->Services().jobs.IsBusy())
            .arg(rig->Model().GetParam(epi_Musicvolume));
    }
    QString LinkText() const { return rig->Window()->Status().RoomsButton()->text(); }

    boxsim::SimVenue boxes;
    std::unique_ptr<Rig> rig;
    QPointer<RoomsWindow> rooms;
    bool ready = false;
};

} // namespace

class TestRoomTuning : public QObject
{
    Q_OBJECT

private slots:
    void enterOnARoomTunesItsBoxAndNoOther()
    {
        VenueWindow venue(3, "[Rooms]\n127.0.0.3=Room 12\n");
        QVERIFY(venue.ready);
        Rig& rig = *venue.rig;
        QVERIFY(rig.Window()->Venue().ChosenRoom().empty());
        QCOMPARE(venue.rooms->ChosenLabel()->text(),
            vlxui::Tr(
                "XML_ROOMS", "The main window tunes no room: double-click a room or press Enter on it."));

        // Enter on the row of 127.0.0.3.
        QTableView* table = venue.rooms->Table();
        table->setFocus();
        table->setCurrentIndex(venue.At(1, RoomsWindow::Address));
        QTest::keyClick(table, Qt::Key_Return);
        QTRY_VERIFY2_WITH_TIMEOUT(venue.Tunes(1), qPrintable(venue.Describe()), kTimeoutMs);
        // Its values are in the model and on the pages; the window names the room.
        QCOMPARE(rig.Model().GetParam(epi_Micvolume), uint16_t {21});
        QTRY_COMPARE_WITH_TIMEOUT(rig.Volumes().Slider(0)->GetValue(), 11, kTimeoutMs);
        const QString room = "Room 12 (127.0.0.3)";
        QTRY_COMPARE_WITH_TIMEOUT(venue.LinkText(), Translated("Wi-Fi · %1").arg(room), kTimeoutMs);
        QCOMPARE(rig.Window()->Caption().Subtitle()->text(), room);
        QVERIFY(rig.Modes().ConnectState()->isChecked());
        QCOMPARE(venue.rooms->ChosenLabel()->text(),
            vlxui::Tr("XML_ROOMS", "The main window tunes %1.").arg(room));
        QVERIFY(
            venue.rooms->Model()->item(venue.rooms->RowOf("127.0.0.3"), RoomsWindow::Room)->font().bold());

        // An edit on the edit path reaches this box; the others stay as they were, byte for byte.
        const Held other0(*venue.boxes.Box(0));
        const Held other2(*venue.boxes.Box(2));
        rig.Services().editor.WriteRows({{epi_Micvolume, 55}});
        QTRY_COMPARE_WITH_TIMEOUT(
            GetParam(epi_Micvolume, venue.boxes.Box(1)->State().working), 55, kTimeoutMs);
        rig.Model().FlushPending();
        QVERIFY(Held(*venue.boxes.Box(0)) == other0);
        QVERIFY(Held(*venue.boxes.Box(2)) == other2);

        // What the box sends unasked reaches the window.
        QSignalSpy pushed(&rig.Window()->Events(), &LinkEvents::blockChanged);
        venue.boxes.Box(1)->SendPushData({1, 2, 3});
        QVERIFY(pushed.wait(kTimeoutMs));
        QCOMPARE(pushed.at(0).at(0).value<LinkEvents::BlockUpdate>(), LinkEvents::BlockUpdate::Spdif);

        // An action of the Rooms window that ran on the tuned room is read into the window.
        const vlxvenue::VolumeLimitValues limits {12, 60, 14, 62, 16, 64};
        venue.rooms->SetVolumeLimitsChooser([&] { return std::optional(limits); });
        venue.rooms->ActionBox()->setCurrentIndex(static_cast<int>(RoomsWindow::Kind::VolumeLimits));
        venue.rooms->SelectRooms({venue.boxes.Address(1), venue.boxes.Address(2)});
        QSignalSpy read(&rig.Window()->Venue(), &VenueCommands::roomRead);
        Press(venue.rooms->RunSelectedButton());
        QVERIFY(read.wait(kTimeoutMs));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.Services().jobs.IsBusy(), kTimeoutMs);
        QCOMPARE(rig.Model().GetParam(epi_SysMusicLimterVolume), uint16_t {60});
        QCOMPARE(rig.Model().GetParam(epi_SysEffStartVolume), uint16_t {16});
        QVERIFY(Held(*venue.boxes.Box(0)) == other0);

        // A box connected on USB takes the window from the room.
        QVERIFY(rig.Connect());
        QTRY_VERIFY(rig.Window()->Venue().ChosenRoom().empty());
        QCOMPARE(venue.LinkText(), Translated("USB"));
        QCOMPARE(rig.Facade().TransportOf(LinkKind::Wireless),
            static_cast<ILinkTransport*>(&rig.Wireless().Server()));
        QCOMPARE(rig.Window()->Caption().Subtitle()->text(), Translated("System Setting"));
    }

    void anotherRoomMovesTheWindowAndLeavesTheFirstCleanly()
    {
        VenueWindow venue(3);
        QVERIFY(venue.ready);
        Rig& rig = *venue.rig;
        QVERIFY(rig.Window()->Venue().ChooseRoom(venue.boxes.Address(0)));
        QTRY_VERIFY2_WITH_TIMEOUT(venue.Tunes(0), qPrintable(venue.Describe()), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(venue.LinkText(), Translated("Wi-Fi · %1").arg("127.0.0.2"), kTimeoutMs);
        rig.Services().editor.WriteRows({{epi_Micvolume, 44}});
        QTRY_COMPARE_WITH_TIMEOUT(
            GetParam(epi_Micvolume, venue.boxes.Box(0)->State().working), 44, kTimeoutMs);
        QVERIFY(rig.Services().history.CanUndo());

        // An edit the first box may not have had yet, then a double-click on the second room.
        const Held second(*venue.boxes.Box(1));
        rig.Services().editor.WriteRows({{epi_Micvolume, 61}});
        QTableView* table = venue.rooms->Table();
        const QRect cell = table->visualRect(venue.At(1, RoomsWindow::Address));
        QSignalSpy activated(table, &QTableView::activated);
        // The first click of the two, then the second with the double-click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(activated.size(), 1);
        QTRY_VERIFY2_WITH_TIMEOUT(venue.Tunes(1), qPrintable(venue.Describe()), kTimeoutMs);
        QCOMPARE(rig.Model().GetParam(epi_Micvolume), uint16_t {21}); // the second box's own
        QTRY_COMPARE_WITH_TIMEOUT(venue.LinkText(), Translated("Wi-Fi · %1").arg("127.0.0.3"), kTimeoutMs);
        // The first room's edit reached the first box or nobody; the second box never saw it.
        const uint16_t first = GetParam(epi_Micvolume, venue.boxes.Box(0)->State().working);
        QVERIFY2(first == 61 || first == 44, qPrintable(QString::number(first)));
        rig.Model().FlushPending();
        QVERIFY(Held(*venue.boxes.Box(1)) == second);

        // Undo has nothing of the first room to write into the second.
        QVERIFY(!rig.Services().history.CanUndo());
        rig.Services().history.Undo();
        rig.Model().FlushPending();
        QVERIFY(Held(*venue.boxes.Box(1)) == second);
        QCOMPARE(GetParam(epi_Micvolume, venue.boxes.Box(0)->State().working), first);

        // A later edit reaches the second box only, and can be undone there.
        const Held zeroth(*venue.boxes.Box(0));
        const Held third(*venue.boxes.Box(2));
        rig.Services().editor.WriteRows({{epi_Micvolume, 70}});
        QTRY_COMPARE_WITH_TIMEOUT(
            GetParam(epi_Micvolume, venue.boxes.Box(1)->State().working), 70, kTimeoutMs);
        rig.Services().history.Undo();
        QTRY_COMPARE_WITH_TIMEOUT(
            GetParam(epi_Micvolume, venue.boxes.Box(1)->State().working), 21, kTimeoutMs);
        rig.Model().FlushPending();
        QVERIFY(Held(*venue.boxes.Box(0)) == zeroth);
        QVERIFY(Held(*venue.boxes.Box(2)) == third);

        // Closing the Rooms window keeps the room.
        venue.rooms->close();
        QTRY_VERIFY(venue.rooms.isNull());
        rig.Services().editor.WriteRows({{epi_Micvolume, 72}});
        QTRY_COMPARE_WITH_TIMEOUT(
            GetParam(epi_Micvolume, venue.boxes.Box(1)->State().working), 72, kTimeoutMs);

        // Venue mode off leaves the room: the one-box Wi-Fi link is back in its place.
        QVERIFY(rig.Window()->Venue().SetVenueMode(false));
        QVERIFY(rig.Window()->Venue().ChosenRoom().empty());
        QCOMPARE(rig.Facade().TransportOf(LinkKind::Wireless),
            static_cast<ILinkTransport*>(&rig.Wireless().Server()));
        QVERIFY(!rig.Facade().IsLinkOpen());
        QVERIFY(rig.Window()->Status().RoomsButton()->isHidden());
        QCOMPARE(rig.Window()->Caption().Subtitle()->text(), Translated("System Setting"));
    }

    void theChosenBoxGoingShowsTheWindowDisconnected()
    {
        VenueWindow venue(2, "[Rooms]\n127.0.0.3=Bar\n");
        QVERIFY(venue.ready);
        Rig& rig = *venue.rig;
        QVERIFY(rig.Window()->Venue().ChooseRoom(venue.boxes.Address(1)));
        QTRY_VERIFY2_WITH_TIMEOUT(venue.Tunes(1), qPrintable(venue.Describe()), kTimeoutMs);
        // "Wireless" pressed again closes the room's link; the box is still there, and choosing the
        // room again connects it again.
        Press(rig.Modes().WirelessButton());
        QTRY_COMPARE_WITH_TIMEOUT(
            venue.LinkText(), Translated("Wi-Fi · %1: not connected").arg("Bar (127.0.0.3)"), kTimeoutMs);
        QVERIFY(rig.Window()->Venue().ChooseRoom(venue.boxes.Address(1)));
        QTRY_VERIFY2_WITH_TIMEOUT(venue.Tunes(1), qPrintable(venue.Describe()), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            venue.LinkText(), Translated("Wi-Fi · %1").arg("Bar (127.0.0.3)"), kTimeoutMs);

        // The box goes.
        venue.boxes.Module(1).Stop();
        QTRY_COMPARE_WITH_TIMEOUT(venue.LinkText(),
            Translated("Wi-Fi · %1 is offline: not connected").arg("Bar (127.0.0.3)"), kTimeoutMs);
        QVERIFY(!rig.Facade().IsLinkOpen());
        // The light follows the link's own news, which may come a turn after the venue's.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.Modes().ConnectState()->isChecked(), kTimeoutMs);
        QCOMPARE(rig.Window()->Status().RoomsButton()->accessibleDescription(), venue.LinkText());
        // The other room is untouched, and the window can be moved to it.
        QVERIFY(rig.Window()->Venue().ChooseRoom(venue.boxes.Address(0)));
        QTRY_VERIFY2_WITH_TIMEOUT(venue.Tunes(0), qPrintable(venue.Describe()), kTimeoutMs);
    }

    void theStatusStripsLinkFieldOpensTheRoomsWindow()
    {
        Rig rig({.config = "[Config]\nLang=1\n", .show = true});
        QVERIFY(rig.started);
        StatusStrip& status = rig.Window()->Status();
        // Venue mode off: the plain link text, no button.
        QVERIFY(status.RoomsButton()->isHidden());
        QVERIFY(!status.Label(StatusStrip::Link)->isHidden());
        QVERIFY(rig.Window()->Venue().SetVenueMode(true));
        QVERIFY(!status.RoomsButton()->isHidden());
        QVERIFY(status.Label(StatusStrip::Link)->isHidden());
        QCOMPARE(status.RoomsButton()->text(), Translated("Not connected"));
        QCOMPARE(status.RoomsButton()->accessibleName(), Translated("Link"));
        QCOMPARE(status.RoomsButton()->focusPolicy(), Qt::StrongFocus);
        // Pressed as assistive technology does it.
        QVERIFY(rig.Window()->Venue().Rooms() == nullptr);
        Press(status.RoomsButton());
        QTRY_VERIFY(rig.Window()->Venue().Rooms() != nullptr);
        QVERIFY(rig.Window()->Venue().Rooms()->isVisible());
        rig.Window()->Venue().Rooms()->close();
        QTRY_VERIFY(rig.Window()->Venue().Rooms() == nullptr);
        // And from the keyboard.
        status.RoomsButton()->setFocus();
        QTest::keyClick(status.RoomsButton(), Qt::Key_Space);
        QTRY_VERIFY(rig.Window()->Venue().Rooms() != nullptr);
    }
};

QTEST_MAIN(TestRoomTuning)
#include "test_room_tuning.moc"
