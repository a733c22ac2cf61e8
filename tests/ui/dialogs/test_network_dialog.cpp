// The network dialog in the program's own window, against the simulated box over USB: the station
// view as the box's Wi-Fi module reports it (connected or not, scan lists that end, fill up or
// fail), what OK sends — byte for byte as the box receives it — and what it refuses, a write the
// box never answers, the dialog closed while the box keeps a load waiting, and the program's Exit
// while a load waits on a Wi-Fi module that never answers.

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"

#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/WirelessLink.h"
#include "model/ParamCatalogue.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/DlgExplain.h"
#include "ui/dialogs/DlgSetNetWork.h"
#include "ui/dialogs/WifiSettingsForm.h"
#include "ui/main/AdminCommands.h"
#include "ui/main/MainDlg.h"
#include "ui/main/MainMenu.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/VolumeBar.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/ShellHost.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NySlider.h"
#include "ui/widgets/SEditIP.h"
#include "ui/widgets/SIPAddressCtrl.h"
#include "ui_DlgSetNetWork.h"

#include "AnsweredBox.h"
#include "WindowRig.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

QString Tr(const char* text)
{
    return vlxui::Tr("XML_SETNETWORK", text);
}

// Closes every message box from inside its modal loop and keeps its text and caption.
class MessageWatcher : public QObject
{
public:
    MessageWatcher()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }
    void Poll()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!testwait::TakeUnansweredBox(box))
                continue;
            texts.push_back(box->text());
            captions.push_back(box->windowTitle());
            box->done(QMessageBox::Ok);
        }
    }
    QString Last() const { return texts.empty() ? QString() : texts.back(); }

    std::vector<QString> texts;
    std::vector<QString> captions;

private:
    QTimer m_timer;
};

// The dialog as its entry point builds it; opened here (not run) so a test can drive its controls.
using NetworkDlg = CCommonDlg<CDlgSetNetWork, Ui::XML_SETNETWORK>;

// Runs `act` on the first visible window named `objectName` from inside the modal loop that shows
// it; `act` ends that window.
void WhenModalShows(QTimer& poll, const QString& objectName, std::function<void(QDialog*)> act)
{
    QObject::connect(&poll, &QTimer::timeout, [&poll, objectName, act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != objectName)
            return;
        poll.stop();
        act(dialog);
    });
    poll.start(10);
}

// The program's main window (the window rig) over one simulated box on USB, linked.
struct Rig : windowrig::Rig
{
    Rig()
        : windowrig::Rig({.show = true})
        , box(boxes.front())
    {
        started = started && Connect();
    }
    ~Rig() { dialog.reset(); }

    NetworkDlg& Open(int languageIndex = 0)
    {
        dialog = std::make_unique<NetworkDlg>(std::make_unique<CDlgSetNetWork>(NetworkSettingsDialogDeps {
                                                  Services().jobs, addresses, languageIndex}),
            Window());
        dialog->open();
        return *dialog;
    }
    Ui::XML_SETNETWORK& Form() const { return dialog->Ui(); }

    // "WIFI STA", and the view once the load is done.
    bool ChooseStation()
    {
        Form().radio_sta->PerformClick();
        return QTest::qWaitFor([&] { return Form().STAWnd->isVisible(); }, 15000);
    }
    void SetModule(uint8_t state, std::vector<std::string> scan, std::string current = {})
    {
        box->Edit([&](boxsim::SimBoxState& s) {
            s.wifiState = state;
            s.scanList = std::move(scan);
            s.currentNetwork = std::move(current);
        });
    }
    std::vector<Frame> Writes() const { return box->Requests(CMD_WIFI_SET); }

    std::shared_ptr<boxsim::SimBox> box;
    FixedLocalAddressProvider addresses {LocalAddress {"127.0.0.1", "127.255.255.255"}};
    std::unique_ptr<NetworkDlg> dialog;
};

// A text field of a frame as the box received it.
QByteArray FrameField(const Frame& frame, size_t at, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(frame.data() + at), static_cast<qsizetype>(size));
}

QByteArray Padded(const QByteArray& text, qsizetype size)
{
    return text.leftJustified(size, '\0', true);
}

QStringList Items(const QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

} // namespace

class TestNetworkDialog : public QObject
{
    Q_OBJECT
private slots:
    void theStationViewShowsTheNetworkTheModuleUses()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.SetModule(1, {"Foo", "Bar"}, "Bar");
        rig.box->AddFault({boxsim::FaultKind::DelayReply, CMD_WIFI_SCAN, 1, boxsim::kAlways, 100});
        auto& ui = rig.Open().Ui();
        QVERIFY(ui.APWnd->isVisible());
        QVERIFY(!ui.STAWnd->isVisible());
        QCOMPARE(ui.ip_txt->GetAddressBytes(), (std::array<std::uint8_t, 4> {127, 0, 0, 1}));
        QCOMPARE(ui.txt_port_input->text(), QString("8086"));

        ui.radio_sta->PerformClick();
        QVERIFY(ui.LoadingWnd->isVisible());
        QVERIFY(!ui.APWnd->isVisible());
        QVERIFY(!ui.STAWnd->isVisible());
        QCOMPARE(ui.txt_wait->text(), Tr("Loading Wifi data..."));
        QTRY_VERIFY_WITH_TIMEOUT(ui.STAWnd->isVisible(), 15000);
        QVERIFY(!ui.LoadingWnd->isVisible());
        QVERIFY(ui.txt_connectstatu->isVisible());
        QCOMPARE(ui.txt_connectstatu->text(), Tr("Connecting-"));
        QVERIFY(!ui.txt_notconnectstatu->isVisible());
        QCOMPARE(ui.connecting_name->text(), QString("Bar"));
        QCOMPARE(Items(ui.wifiname_list), (QStringList {"Foo", "Bar"}));
        QCOMPARE(ui.wifiname_list->currentText(), QString("Bar"));
        QVERIFY(!ui.wifiname_list->isEnabled());
        QVERIFY(ui.wifiname_list->styleSheet().contains("#bfbfbf"));
        QVERIFY(ui.stapasswordunableWnd->isVisible());
        QVERIFY(ui.btnDisconnect->isVisible());
        QVERIFY(!ui.btnConnect->isVisible());
        QVERIFY(rig.dialog->EventHandler().ConnectedView());

        // "Disconnect" and "Connect Wifi" only switch the view.
        QTest::mouseClick(ui.btnDisconnect, Qt::LeftButton);
        QVERIFY(ui.wifiname_list->isEnabled());
        QVERIFY(!ui.stapasswordunableWnd->isVisible());
        QVERIFY(ui.txt_notconnectstatu->isVisible());
        QVERIFY(ui.connecting_name->text().isEmpty());
        QVERIFY(ui.btnConnect->isVisible());
        QVERIFY(!rig.dialog->EventHandler().ConnectedView());
        QTest::mouseClick(ui.btnConnect, Qt::LeftButton);
        QCOMPARE(ui.connecting_name->text(), QString("Bar"));
        QVERIFY(!ui.wifiname_list->isEnabled());
        QVERIFY(rig.dialog->EventHandler().ConnectedView());
        QCOMPARE(rig.Writes().size(), size_t(0));
    }

    void theScanListAsTheBoxSendsIt_data()
    {
        QTest::addColumn<int>("networks");
        QTest::addColumn<int>("failAtRequest"); // 0: no failure
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("scanRequests");
        QTest::newRow("the third reply ends the list") << 2 << 0 << 2 << 3;
        QTest::newRow("twenty without an end marker") << 20 << 0 << 20 << 20;
        QTest::newRow("an error mid-list") << 6 << 4 << 0 << 4;
    }
    void theScanListAsTheBoxSendsIt()
    {
        QFETCH(int, networks);
        QFETCH(int, failAtRequest);
        QFETCH(int, shown);
        QFETCH(int, scanRequests);
        Rig rig;
        QVERIFY(rig.started);
        std::vector<std::string> scan;
        for (int i = 0; i < networks; ++i)
            scan.push_back("Net" + std::to_string(i + 1));
        rig.SetModule(1, scan, "Net1"); // connected, unless the load fails
        if (failAtRequest != 0)
            rig.box->AddFault({boxsim::FaultKind::Refuse, CMD_WIFI_SCAN, failAtRequest, boxsim::kAlways});
        rig.Open();
        QVERIFY(rig.ChooseStation());
        auto& ui = rig.Form();
        QCOMPARE(ui.wifiname_list->count(), shown);
        if (shown > 0)
            QCOMPARE(ui.wifiname_list->itemText(shown - 1), QString("Net%1").arg(shown));
        const int sent
            = failAtRequest == 0 ? scanRequests : failAtRequest - 1 + 5; // 5 tries of the refused one
        QCOMPARE(rig.box->CountRequests(CMD_WIFI_SCAN), sent);
        const bool connected = failAtRequest == 0;
        QCOMPARE(rig.dialog->EventHandler().ConnectedView(), connected);
        QCOMPARE(ui.txt_notconnectstatu->isVisible(), !connected);
        QCOMPARE(ui.wifiname_list->isEnabled(), !connected);
        QCOMPARE(ui.stapasswordunableWnd->isVisible(), connected);
    }

    void okInTheConnectedViewWithoutSetIpSendsNothing()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.SetModule(1, {"Foo", "Bar"}, "Bar");
        rig.Open();
        QVERIFY(rig.ChooseStation());
        MessageWatcher messages;
        QTest::mouseClick(rig.Form().btnOK, Qt::LeftButton);
        QCOMPARE(messages.Last(), Tr("Set Successed"));
        QCOMPARE(messages.captions.back(), vlxui::CaptionText(vlxui::MsgCaption::Prompt));
        QCOMPARE(rig.Writes().size(), size_t(0));
        QVERIFY(rig.dialog->isVisible());
    }

    void anAccessPointGoesOutWithFlagZero_data()
    {
        QTest::addColumn<bool>("afterStationLoad");
        QTest::newRow("at once") << false;
        QTest::newRow("after a connected station view") << true;
    }
    void anAccessPointGoesOutWithFlagZero()
    {
        QFETCH(bool, afterStationLoad);
        Rig rig;
        QVERIFY(rig.started);
        rig.SetModule(1, {"Foo", "Bar"}, "Bar");
        auto& ui = rig.Open().Ui();
        if (afterStationLoad) {
            QVERIFY(rig.ChooseStation());
            QVERIFY(rig.dialog->EventHandler().ConnectedView());
            ui.radio_ap->PerformClick();
            QVERIFY(ui.APWnd->isVisible());
        }
        ui.txt_name_input->setText("Stage");
        ui.chk_ap_password->PerformClick();
        QVERIFY(ui.setpasswordwnd->isVisible());
        ui.txt_password_input->setText("12345678");
        MessageWatcher messages;
        QTest::mouseClick(ui.btnOK, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messages.Last(), Tr("Set Successed"), 15000);
        QVERIFY(ui.APWnd->isVisible());
        QVERIFY(!ui.LoadingWnd->isVisible());
        const std::vector<Frame> writes = rig.Writes();
        QCOMPARE(writes.size(), size_t(1));
        const Frame& frame = writes.front();
        QCOMPARE(int(frame[4]), 0x00); // mode 0, flag 0
        QCOMPARE(FrameField(frame, 5, 20), Padded("Stage", 20));
        QCOMPARE(FrameField(frame, 25, 18), Padded("12345678", 18));
        QCOMPARE(FrameField(frame, 43, 20), Padded("", 20)); // no address, no port
    }

    void typedTextsThatTheBoxCannotTakeAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("message"); // source text
        QTest::newRow("accented name") << QString::fromUtf8("Stäge") << false << QString()
                                       << QByteArray("Name contains illegal charactors");
        QTest::newRow("empty name") << QString("  ") << false << QString()
                                    << QByteArray("Please input Wifi name");
        QTest::newRow("empty password")
            << QString("Stage") << true << QString() << QByteArray("Please input Wifi password");
        QTest::newRow("accented password") << QString("Stage") << true << QString::fromUtf8("pässwort")
                                           << QByteArray("Password contains illegal charactors");
    }
    void typedTextsThatTheBoxCannotTakeAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, withPassword);
        QFETCH(QString, password);
        QFETCH(QByteArray, message);
        Rig rig;
        QVERIFY(rig.started);
        auto& ui = rig.Open().Ui();
        ui.txt_name_input->setText(name);
        if (withPassword) {
            ui.chk_ap_password->PerformClick();
            ui.txt_password_input->setText(password);
        }
        MessageWatcher messages;
        QTest::mouseClick(ui.btnOK, Qt::LeftButton);
        QCOMPARE(messages.Last(), Tr(message.constData()));
        QVERIFY(ui.APWnd->isVisible());
        QCOMPARE(rig.Writes().size(), size_t(0));
    }

    // What OK makes of the input, without a box: the cases the edits cannot produce by typing.
    void theFormRefusesWhatDoesNotFitAndNeverCuts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QByteArray>("name"); // AP: as typed; station: the bytes to send
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("address"); // empty: no "Set IP"
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("check");
        QTest::addColumn<QByteArray>("payload"); // bytes 0 … 59 of the request when sent
        const auto ok = int(WifiFormCheck::Ok);
        QTest::newRow("AP password of 19")
            << 0 << false << QByteArray("Stage") << QByteArray("1234567890123456789") << QString()
            << QString() << int(WifiFormCheck::PasswordTooLong) << QByteArray();
        QTest::newRow("AP name of 21")
            << 0 << false << QByteArray("123456789012345678901") << QByteArray() << QString() << QString()
            << int(WifiFormCheck::NameTooLong) << QByteArray();
        QTest::newRow("station name of 22 bytes")
            << 1 << false << QByteArray(22, '\xB2') << QByteArray("secret12") << QString() << QString()
            << int(WifiFormCheck::NameTooLong) << QByteArray();
        QTest::newRow("station password trimmed")
            << 1 << false << QByteArray(" Bar") << QByteArray(" secret12\t") << QString() << QString() << ok
            << (QByteArray("\x00\x01", 2) + QByteArray(" Bar").leftJustified(20, '\0')
                   + QByteArray("secret12").leftJustified(18, '\0') + QByteArray(20, '\0'));
        QTest::newRow("connected, Set IP") << 1 << true << QByteArray("Bar") << QByteArray()
                                           << QString("10.0.0.7") << QString(" 08086 ") << ok
                                           << (QByteArray("\x01\x01", 2) + QByteArray(38, '\0')
                                                  + QByteArray("10.0.0.7").leftJustified(15, '\0')
                                                  + QByteArray("8086").leftJustified(5, '\0'));
        QTest::newRow("connected, no Set IP")
            << 1 << true << QByteArray("Bar") << QByteArray() << QString() << QString()
            << int(WifiFormCheck::NothingToWrite) << QByteArray();
        QTest::newRow("address field 300")
            << 1 << true << QByteArray("Bar") << QByteArray() << QString("10.0.300.7") << QString("9000")
            << int(WifiFormCheck::NoAddress) << QByteArray();
    }
    void theFormRefusesWhatDoesNotFitAndNeverCuts()
    {
        QFETCH(int, mode);
        QFETCH(bool, connected);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, password);
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(int, check);
        QFETCH(QByteArray, payload);
        WifiFormInput input;
        input.mode = mode;
        input.apName = name.toStdString();
        input.apPasswordOn = !password.isEmpty();
        input.apPassword = password.toStdString();
        input.stationConnected = connected;
        input.stationName = name.toStdString();
        input.stationPassword = password.toStdString();
        input.setIp = !address.isEmpty();
        const QStringList fields = address.split('.');
        for (int i = 0; i < 4 && i < fields.size(); ++i)
            input.ipFields[static_cast<size_t>(i)] = fields[i].toStdString();
        input.port = port.toStdString();
        WifiRequest request;
        request.flag = 7; // whatever was there before
        QCOMPARE(int(CheckWifiForm(input, request)), check);
        if (check == int(WifiFormCheck::Ok))
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(&request), sizeof request), payload);
        else
            QCOMPARE(request.flag, uint8_t(0));
    }

    void passwordsNeverGetCut()
    {
        // 18 characters is all the request holds: the edits take no more, and a longer text pasted
        // in is refused whole instead of cut (a cut password would lock the user out).
        Rig rig;
        QVERIFY(rig.started);
        auto& ui = rig.Open().Ui();
        for (QLineEdit* edit : {ui.txt_password_input, ui.txt_password2_input}) {
            edit->setFocus();
            QTest::keyClicks(edit, "abcdefghijklmnopqrst"); // 20 typed
            QCOMPARE(edit->text(), QString("abcdefghijklmnopqr"));
            edit->clear();
            edit->insert("abcdefghijklmnopqrst"); // 20 pasted
            QCOMPARE(edit->text(), QString());
        }
    }

    void aStationWithSetIpSendsTheAddressAndPort_data()
    {
        QTest::addColumn<QStringList>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QByteArray>("refusal"); // source text; empty: sent
        const QStringList good {"192", "168", "1", "50"};
        QTest::newRow("192.168.1.50:9000") << good << QString("9000") << QByteArray();
        QTest::newRow("port 0") << good << QString("0") << QByteArray("Please input target port");
        QTest::newRow("port 70000") << good << QString("70000") << QByteArray("Please input target port");
        QTest::newRow("no port") << good << QString() << QByteArray("Please input target port");
        QTest::newRow("a field empty") << QStringList {"192", "", "1", "50"} << QString("9000")
                                       << QByteArray("Please input ip addrress");
        QTest::newRow("0.0.0.0") << QStringList {"0", "0", "0", "0"} << QString("9000")
                                 << QByteArray("Please input ip addrress");
    }
    void aStationWithSetIpSendsTheAddressAndPort()
    {
        QFETCH(QStringList, address);
        QFETCH(QString, port);
        QFETCH(QByteArray, refusal);
        Rig rig;
        QVERIFY(rig.started);
        rig.SetModule(0, {"Foo", "Bar"});
        rig.Open();
        QVERIFY(rig.ChooseStation());
        auto& ui = rig.Form();
        ui.wifiname_list->setCurrentIndex(1);
        ui.txt_password2_input->setText("secret12");
        ui.chk_set_ip->PerformClick();
        QVERIFY(ui.setaddressswnd->isVisible());
        for (int i = 0; i < 4; ++i)
            ui.ip_txt->GetField(i)->setText(address[i]);
        ui.txt_port_input->setText(port);
        MessageWatcher messages;
        QTest::mouseClick(ui.btnOK, Qt::LeftButton);
        if (!refusal.isEmpty()) {
            QCOMPARE(messages.Last(), Tr(refusal.constData()));
            QCOMPARE(rig.Writes().size(), size_t(0));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(messages.Last(), Tr("Set Successed"), 15000);
        const std::vector<Frame> writes = rig.Writes();
        QCOMPARE(writes.size(), size_t(1));
        const Frame& frame = writes.front();
        QCOMPARE(int(frame[4]), 0x10); // mode 1, flag 0
        QCOMPARE(FrameField(frame, 5, 20), Padded("Bar", 20));
        QCOMPARE(FrameField(frame, 25, 18), Padded("secret12", 18));
        QCOMPARE(FrameField(frame, 43, 15), Padded("192.168.1.50", 15));
        QCOMPARE(FrameField(frame, 58, 5), Padded("9000", 5));
        // The module joined: the view shows it connected to the network just set.
        QVERIFY(rig.dialog->EventHandler().ConnectedView());
        QCOMPARE(ui.connecting_name->text(), QString("Bar"));
        QVERIFY(!ui.wifiname_list->isEnabled());
    }

    void aScannedNameGoesBackWithItsOwnBytes_data()
    {
        QTest::addColumn<QByteArray>("raw"); // the picked network's name as the box sent it
        QTest::addColumn<QByteArray>("twin"); // another network listed before it
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("twinShown");
        // A name in the box's Chinese code page: shown decoded, sent back byte for byte.
        QTest::newRow("GB18030") << QByteArray("\xB2\xE2\xCA\xD4-5G") << QByteArray("Foo")
                                 << QString::fromUtf8("测试-5G") << QString("Foo");
        QTest::newRow("20 bytes, the whole field")
            << QByteArray("\xB2\xE2\xCA\xD4\xCD\xF8\xC2\xE7-Venue-5GHz1") << QByteArray("Foo")
            << QString::fromUtf8("测试网络-Venue-5GHz1") << QString("Foo");
        // Bytes that are no character show as U+FFFD: two such names look alike, each keeps its own.
        QTest::newRow("two names that decode alike")
            << QByteArray("\xFF-Bar") << QByteArray("\x80-Bar") << QString::fromUtf8("\uFFFD-Bar")
            << QString::fromUtf8("\uFFFD-Bar");
    }
    void aScannedNameGoesBackWithItsOwnBytes()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, twin);
        QFETCH(QString, shown);
        QFETCH(QString, twinShown);
        Rig rig;
        QVERIFY(rig.started);
        rig.SetModule(0, {twin.toStdString(), raw.toStdString()});
        rig.Open();
        QVERIFY(rig.ChooseStation());
        auto& ui = rig.Form();
        QCOMPARE(ui.wifiname_list->itemText(0), twinShown);
        QCOMPARE(ui.wifiname_list->itemText(1), shown);
        ui.wifiname_list->setCurrentIndex(1);
        ui.txt_password2_input->setText("secret12");
        MessageWatcher messages;
        QTest::mouseClick(ui.btnOK, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messages.Last(), Tr("Set Successed"), 15000);
        QCOMPARE(rig.Writes().size(), size_t(1));
        QCOMPARE(FrameField(rig.Writes().front(), 5, 20), Padded(raw, 20));
    }

    void aWriteTheBoxNeverAnswersFailsAndUnlocksTheView()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.Facade().SetReplyWaitCapMs(50); // 5 unanswered tries in a blink instead of 5 x 15 s
        rig.SetModule(1, {"Foo", "Bar"}, "Bar");
        rig.box->AddFault({boxsim::FaultKind::DropReply, CMD_WIFI_SET, 1, boxsim::kAlways});
        rig.Open();
        QVERIFY(rig.ChooseStation());
        auto& ui = rig.Form();
        QVERIFY(!ui.wifiname_list->isEnabled());
        ui.chk_set_ip->PerformClick(); // the connected view with "Set IP": something to write
        MessageWatcher messages;
        QTest::mouseClick(ui.btnOK, Qt::LeftButton);
        QVERIFY(ui.LoadingWnd->isVisible());
        QCOMPARE(ui.txt_wait->text(), Tr("Setting Wifi info..."));
        QVERIFY(!ui.btnOK->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(messages.Last(), Tr("Set Failed"), 15000);
        QCOMPARE(rig.box->CountRequests(CMD_WIFI_SET), 5);
        QCOMPARE(int(rig.Writes().front()[4]), 0x11); // mode 1, flag 1: the network is kept
        QVERIFY(ui.STAWnd->isVisible());
        QVERIFY(!ui.LoadingWnd->isVisible());
        QVERIFY(ui.wifiname_list->isEnabled());
        QVERIFY(!ui.stapasswordunableWnd->isVisible());
        QVERIFY(ui.txt_notconnectstatu->isVisible());
        QVERIFY(!rig.dialog->EventHandler().ConnectedView());
        QVERIFY(ui.btnOK->isEnabled());
    }

    void closingWhileALoadWaitsDropsTheLateResult()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.SetModule(1, {"Foo", "Bar"}, "Bar");
        rig.box->AddFault({boxsim::FaultKind::DelayReply, CMD_WIFI_SCAN, 1, boxsim::kAlways, 1500});
        rig.Open();
        rig.Form().radio_sta->PerformClick();
        QTRY_VERIFY(rig.box->CountRequests(CMD_WIFI_SCAN) == 1);
        MessageWatcher messages;
        QPointer<QDialog> dialog(rig.dialog.get());
        QElapsedTimer closing;
        closing.start();
        rig.dialog->reject();
        rig.dialog.reset(); // the opener's stack frame ends with the modal run
        qInfo("closing the dialog during a 1500 ms scan reply took %lld ms", closing.elapsed());
        QVERIFY(dialog.isNull());
        DeviceJobRunner* jobs = &rig.Services().jobs;
        QVERIFY(!jobs->IsBusy());

        // The link is free at once: the music volume reaches the box long before the late reply.
        NySlider* music = rig.Window()->Volumes().Slider(0);
        music->UserSetValue(25);
        QTRY_COMPARE_WITH_TIMEOUT(int(GetParam(epi_Musicvolume, rig.box->State().working)), 25, 5000);
        QCOMPARE(rig.box->CountRequests(CMD_WIFI_SCAN), 1);
        QVERIFY(messages.texts.empty());
        // A later job runs as usual.
        std::optional<uint8_t> state;
        QVERIFY(jobs->Run(
            nullptr, [](LinkFacade& link) { return link.ReadWifiState(); },
            [&](uint8_t value) { state = value; }));
        QCOMPARE(state, std::optional<uint8_t>(1));
    }

    // The tray's "Exit" while the dialog, opened from the main menu, loads from a Wi-Fi module that
    // never answers: the load is cancelled on the way out and the program ends at once, not after
    // the unanswered tries of the exchange (five of 5 s for the state, five of 10 s per scan page).
    void exitDuringASilentModuleLoadEndsTheProgramAtOnce()
    {
        Rig rig;
        QVERIFY(rig.started);
        rig.SetModule(1, {"Foo", "Bar"}, "Bar");
        for (uint8_t command : {CMD_WIFI_STATE, CMD_WIFI_SCAN, CMD_WIFI_CURRENT})
            rig.box->AddFault({boxsim::FaultKind::DropReply, command, 1, boxsim::kAlways});
        CMainDlg* window = rig.Window();
        QAction* exit = window->Tray() != nullptr ? window->Tray()->Action(vlxshell::CmdExit) : nullptr;
        QVERIFY(exit != nullptr);

        // The program's own loop runs: the menu opens the dialog modally inside it, "WIFI STA"
        // starts the load, and once the box holds the module's request the tray's Exit is chosen.
        QElapsedTimer shutdown;
        bool chosen = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = dynamic_cast<NetworkDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            if (!dialog->EventHandler().JobRunning()) {
                dialog->Ui().radio_sta->PerformClick();
                return;
            }
            if (rig.box->CountRequests(CMD_WIFI_STATE) == 0)
                return;
            driver.stop();
            chosen = true;
            shutdown.start();
            exit->trigger();
        });
        driver.start(10);
        QTimer::singleShot(0, window, [window] { window->Admin().Execute(vlxmenu::CmdNetworkSetting); });
        // A deadline for the whole run, so that a dialog that never opens fails instead of hanging.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        deadline.start(60000);
        const int result = QApplication::exec();
        deadline.stop();
        const qint64 loopEnded = shutdown.isValid() ? shutdown.elapsed() : -1;
        // What the program's main does after its loop: the window goes, then the window's
        // services, the device stack and the shell.
        rig.app->DestroyMainWindow();
        rig.app->SetMainWindowFactory({});
        rig.backend->SetHotplugListener({});
        rig.backend = nullptr; // the stack's, going with it
        rig.services.reset();
        rig.stack.reset();
        rig.app->Shutdown();
        const qint64 ended = shutdown.isValid() ? shutdown.elapsed() : -1;
        qInfo(
            "Exit during a silent Wi-Fi module load: the loop ended after %lld ms, the program after %lld ms",
            loopEnded, ended);
        QVERIFY(chosen);
        QCOMPARE(result, 0);
        QVERIFY2(ended < 2000, qPrintable(QString("the program took %1 ms to end").arg(ended)));
        QCOMPARE(rig.box->CountRequests(CMD_WIFI_SCAN), 0); // the job was not carried on
    }

    // What the main window hands the dialog when its menu opens it: its job runner, the PC's address
    // from the wireless link, the interface language; the dialog runs modally over the window.
    void theWindowOpensItWithWhatItHas()
    {
        Rig rig;
        QVERIFY(rig.started);
        CMainDlg* window = rig.Window();
        QPointer<QDialog> shown;
        std::array<std::uint8_t, 4> address {};
        QSize size;
        QTimer closer;
        WhenModalShows(closer, "XML_SETNETWORK", [&](QDialog* dialog) {
            shown = dialog;
            size = dialog->size();
            NetworkDlg* network = dynamic_cast<NetworkDlg*>(dialog);
            QVERIFY(network != nullptr);
            address = network->Ui().ip_txt->GetAddressBytes();
            QTest::mouseClick(network->Ui().btnCancel, Qt::LeftButton);
        });
        const int result = RunNetworkSettingsDialog(window,
            NetworkSettingsDialogDeps {
                rig.Services().jobs, rig.Wireless().Addresses(), rig.app->LanguageIndex()});
        QCOMPARE(result, 2);
        QCOMPARE(address, (std::array<std::uint8_t, 4> {127, 0, 0, 1}));
        QCOMPARE(size, QSize(CDlgSetNetWork::kWidth, CDlgSetNetWork::kHeight));
        QVERIFY(shown.isNull()); // gone with the opener's stack frame
    }

    void theDescriptionWindowIsTallerAndHigherInEnglish_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("raise");
        QTest::newRow("Chinese") << 0 << explaindlg::kHeight << 0;
        QTest::newRow("English") << 1 << explaindlg::kEnglishHeight << explaindlg::kEnglishRaise;
    }
    void theDescriptionWindowIsTallerAndHigherInEnglish()
    {
        QFETCH(int, language);
        QFETCH(int, height);
        QFETCH(int, raise);
        QWidget owner;
        owner.setGeometry(100, 100, 600, 400);
        QSize size;
        QPoint pos;
        QString title;
        QTimer closer;
        WhenModalShows(closer, "XML_EXPLAIN", [&](QDialog* explain) {
            size = explain->size();
            pos = explain->pos();
            title = explain->windowTitle();
            explain->findChild<QAbstractButton*>("btn_close")->click();
        });
        QCOMPARE(RunExplainDialog(&owner, ExplainDialogDeps {language}), 2);
        QCOMPARE(size, QSize(explaindlg::kWidth, height));
        QCOMPARE(pos,
            owner.frameGeometry().center() - QPoint(explaindlg::kWidth / 2, explaindlg::kHeight / 2 + raise));
        QCOMPARE(title, vlxui::Tr("XML_EXPLAIN", "Detailed Description"));
    }
    // The dialog's pictures for the documentation, written only when VELVOX_SHOTS names a folder:
    // both views and the loading panel in both languages, and the "Description" window.
    void pictures()
    {
        const QString dir = qEnvironmentVariable("VELVOX_SHOTS");
        if (dir.isEmpty())
            QSKIP("pictures are written on demand (VELVOX_SHOTS=<folder>)");
        for (int lang : {0, 1}) {
            Rig rig;
            QVERIFY(rig.started);
            rig.Window()->Commands().Execute(
                lang ? vlxshell::CmdLanguageEnglish : vlxshell::CmdLanguageChinese);
            rig.SetModule(1, {"Foo", "Bar", "\xB2\xE2\xCA\xD4-5G", "Venue-Guest"}, "Bar");
            auto& dlg = rig.Open(lang);
            auto& ui = rig.Form();
            const QString prefix = QString("%1/network-%2-").arg(dir, lang ? "en" : "cn");
            auto save = [&](const char* name) { QVERIFY(dlg.grab().save(prefix + name + ".png")); };
            ui.txt_name_input->setText("Stage");
            ui.chk_ap_password->PerformClick();
            ui.txt_password_input->setText("12345678");
            save("ap");
            rig.box->AddFault({boxsim::FaultKind::DelayReply, CMD_WIFI_SCAN, 1, 1, 1000});
            ui.radio_sta->PerformClick();
            save("loading");
            QTRY_VERIFY_WITH_TIMEOUT(ui.STAWnd->isVisible(), 15000);
            ui.chk_set_ip->PerformClick();
            save("sta-connected");
            QTest::mouseClick(ui.btnDisconnect, Qt::LeftButton);
            ui.wifiname_list->setCurrentIndex(2);
            ui.txt_password2_input->setText("secret12");
            save("sta-not-connected");
            // "Detailed Description", opened from the dialog as the user opens it.
            bool saved = false;
            QTimer closer;
            WhenModalShows(closer, "XML_EXPLAIN", [&](QDialog* explain) {
                saved = explain->grab().save(prefix + "description.png");
                explain->reject();
            });
            QTest::mouseClick(ui.btn_explain, Qt::LeftButton);
            QVERIFY(saved);
        }
    }
};

QTEST_MAIN(TestNetworkDialog)
#include "test_network_dialog.moc"
