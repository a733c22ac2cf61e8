// The status strip of the main window against the simulated box: it reads the link (USB, or Wi-Fi
// with the box's address on 127.0.0.1), the scene, the box's current device mode, the key lock and
// the user mode, and follows connect, the scene switch, a device-mode recall, the key lock and the
// user mode as they change.

#include "sim/SimBox.h"

#include <algorithm>
#include <cstring>

namespace {
// Before Qt's headers: "slots" is one of Qt's keywords.
void NameSlot(boxsim::SimBoxState& s, int slot, const char* name)
{
    auto& stored = s.slots[static_cast<size_t>(slot)].name;
    std::fill(stored.begin(), stored.end(), ' ');
    std::copy(name, name + std::strlen(name), stored.begin());
}
} // namespace

#include "WindowRig.h"

#include "model/ParamBlock.h"
#include "model/ParamCatalogue.h"
#include "ui/main/MainDlg.h"
#include "ui/main/MainMenu.h"
#include "ui/main/StatusStrip.h"
#include "ui/main/pages/ChannelPages.h"
#include "ui/main/pages/PageBinder.h"
#include "ui/shell/ShellIds.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

using namespace windowrig;

namespace {

QString Shown(const Rig& rig, StatusStrip::Field field)
{
    QLabel* label = rig.Window()->Status().Label(field);
    return label->isVisibleTo(rig.Window()) ? label->text() : QString();
}

void SetOnBox(boxsim::SimBoxState& s, int row, uint16_t value)
{
    StoreParam(row, value, s.working);
    StoreParam(row, value, s.sing);
}

// The texts as written here: the English interface.
const QByteArray kEnglish = "[Config]\nLang = 1\n";

} // namespace

class TestStatusStrip : public QObject
{
    Q_OBJECT
private slots:
    void itReadsTheLinkTheSceneAndTheBoxsModes_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<QString>("link");
        QTest::newRow("usb") << false << "USB";
        QTest::newRow("wifi") << true << "Wireless 127.0.0.1";
    }
    void itReadsTheLinkTheSceneAndTheBoxsModes()
    {
        QFETCH(bool, wireless);
        QFETCH(QString, link);
        Rig rig({.config = kEnglish, .wireless = wireless, .show = true});
        QVERIFY(rig.started);
        QCOMPARE(Shown(rig, StatusStrip::Link), QString("Not connected"));
        QCOMPARE(Shown(rig, StatusStrip::KeyLock), QString());
        QCOMPARE(Shown(rig, StatusStrip::UserMode), QString());
        boxsim::SimBox& box = wireless ? *rig.wifiBox : rig.Box();
        box.Edit([](boxsim::SimBoxState& s) {
            SetOnBox(s, epi_SysControl_Mode, 0x80);
            SetOnBox(s, epi_SysAutoKeyLockMode, 0x80);
        });
        QVERIFY(rig.Connect(wireless));
        QTRY_COMPARE(Shown(rig, StatusStrip::Link), link);
        QCOMPARE(Shown(rig, StatusStrip::Scene), QString("Sing"));
        QCOMPARE(Shown(rig, StatusStrip::KeyLock), QString("Keys locked"));
        QCOMPARE(Shown(rig, StatusStrip::UserMode), QString("Administrator"));
        QCOMPARE(Shown(rig, StatusStrip::DeviceMode), QString()); // the names are not read yet
        QCOMPARE(rig.Window()->Status().Label(StatusStrip::Link)->accessibleName(), QString("Link"));
        QCOMPARE(rig.Window()->Status().Label(StatusStrip::Link)->accessibleDescription(), link);
    }

    void itFollowsTheSceneTheKeyLockAndTheUserMode()
    {
        Rig rig({.config = kEnglish, .show = true});
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            SetOnBox(s, epi_SysControl_Mode, 0);
            SetOnBox(s, epi_SysAutoKeyLockMode, 0);
        });
        QVERIFY(rig.Connect());
        QCOMPARE(Shown(rig, StatusStrip::KeyLock), QString("Keys unlocked"));
        QCOMPARE(Shown(rig, StatusStrip::UserMode), QString("User"));

        Press(rig.Window()->Channels().Binder().ControlAs<QAbstractButton>(14600)); // Disco
        QTRY_COMPARE(Shown(rig, StatusStrip::Scene), QString("Disco"));

        ModalWatcher watcher; // answers the message the key lock shows
        MainMenu& menu = rig.Window()->Menu();
        emit menu.aboutToShow(); // what showing it does first
        menu.Action(vlxmenu::CmdKeyLock)->trigger();
        QTRY_COMPARE(Shown(rig, StatusStrip::KeyLock), QString("Keys locked"));

        // The user mode as the box's own panel changes it: the next read-in tells.
        rig.Box().Edit([](boxsim::SimBoxState& s) { SetOnBox(s, epi_SysControl_Mode, 0x80); });
        QVERIFY(rig.Services().jobs.Run(
            rig.Window(), [](LinkFacade& link) { return link.ReadAll(); }, [](LinkResult) {}));
        QTRY_COMPARE(Shown(rig, StatusStrip::UserMode), QString("Administrator"));
    }

    void itNamesTheDeviceModeTheBoxRecalled()
    {
        Rig rig({.config = kEnglish, .show = true});
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            NameSlot(s, 0, "Lobby");
            NameSlot(s, 2, "Stage");
        });
        QVERIFY(rig.Connect());
        QVERIFY(rig.Services().jobs.Run(
            rig.Window(), [](LinkFacade& link) { return link.ReadModeNames(); }, [](LinkResult) {}));
        QTRY_COMPARE(Shown(rig, StatusStrip::DeviceMode), QString("Device mode: Lobby"));
        QVERIFY(rig.Services().jobs.Run(
            rig.Window(), [](LinkFacade& link) { return link.RecallMode(2); }, [](LinkResult) {}));
        QTRY_COMPARE(Shown(rig, StatusStrip::DeviceMode), QString("Device mode: Stage"));
    }

    void itSpeaksTheInterfaceLanguage()
    {
        Rig rig({.show = true}); // the first start's language: Chinese
        QCOMPARE(Shown(rig, StatusStrip::Link), QString("未连接"));
        QCOMPARE(Shown(rig, StatusStrip::Scene), QString("唱歌"));
        rig.Window()->Commands().Execute(vlxshell::CmdLanguageEnglish);
        QCOMPARE(Shown(rig, StatusStrip::Link), QString("Not connected"));
    }
};

QTEST_MAIN(TestStatusStrip)
#include "test_status_strip.moc"
