// The preset dialogs end to end, offscreen, with the program's own shell, device stack and main
// window over the simulated box — over USB (in-process HID backend) and over Wi-Fi (TCP and UDP on
// 127.0.0.1): the device-mode list, save and recall in the box's slots, the PC-mode files (save,
// replace, recall into the box, delete), what the user is told on every failure, the setting that
// remembers the last PC mode, and what happens when a dialog closes while the box is being asked.

// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimBox.h"
#include "sim/SimHidBackend.h"
#include "sim/SimWifiModule.h"

namespace {
// A device-mode slot of the box's state, named here before Qt's headers make the member's name a
// keyword.
boxsim::SimBoxState::Slot& SlotOf(boxsim::SimBoxState& state, int position)
{
    // The position is a zero-based slot index, used as given after the cast to the container's
    // index type; the tests below pass 0 to 15, and the dialog lists slot 0 as item "1 - ".
    return state.slots[static_cast<size_t>(position)];
}
} // namespace

#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "common/Ini/SettingsStore.h"
#include "common/Link/LinkFacade.h"
#include "common/NetWork/LocalAddress.h"
#include "common/NetWork/WirelessLink.h"
#include "model/ParamCatalogue.h"
#include "presets/BlockHex.h"
#include "presets/ModeFile.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/DlgDeviceMode.h"
#include "ui/dialogs/DlgLoadingWnd.h"
#include "ui/dialogs/DlgPcMode.h"
#include "ui/main/ConnectionController.h"
#include "ui/main/MainDlg.h"
#include "ui/main/ModeGroup.h"
#include "ui/main/PresetContext.h"
#include "ui/main/UIEventHandler.h"
#include "ui/main/VolumeBar.h"
#include "ui/shell/LinkEvents.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/CTipWnd.h"
#include "ui/widgets/NyCheckButton.h"
#include "ui/widgets/NySlider.h"
#include "ui_DlgDeviceMode.h"
#include "ui_DlgPcMode.h"

#include "AnsweredBox.h"
#include "WindowRig.h"

#include <QApplication>
#include <QFile>

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <type_traits>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The bound for every QTRY wait on a step that crosses the simulated link; the same 15 s serves
// USB and the Wi-Fi sockets on 127.0.0.1.
constexpr int kLinkTimeoutMs = 15000;

QString Text(const char* source)
{
    // Expected texts go through the same translator as the program, so a comparison with a box's
    // text holds in whatever interface language the rig loaded.
    return vlxui::Tr(source);
}

// A source text from a table of cases, translated when the case runs (the language is the
// program's, loaded with the rig); empty for none.
QString Text(const QByteArray& source)
{
    // An empty entry yields an empty string, so a row with no caption compares equal to a box
    // shown without a caption, as in the "no box" row of the recall cases.
    return source.isEmpty() ? QString() : vlxui::Tr(source.constData());
}

std::string ReadFile(const fs::path& path)
{
    // The file is read in binary so the comparisons with WriteModeFileText are byte for byte, with
    // no newline translation on any platform.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // Parent folders are created first, because the program's mode folder does not exist until
    // something is saved there; aNameNeverLeavesTheModeFolder relies on its absence.
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the test opens a dialog that lists or reads the folder.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A message box as the user saw it.
struct ShownBox
{
    QString text;
    QString caption;
    // Object names, not captions, so the checks hold in any interface language.
    QStringList buttons; // object names
};

// Answers every message box from inside its modal loop (the next answer given, else OK) and
// records it, and records the tips shown, so a test never blocks on a box.
class UserWatch : public QObject
{
public:
    UserWatch()
    {
        CTipWnd::HideTip(); // an earlier test's tip is not news
        // A message box runs its own modal loop, and this timer keeps firing inside it; each tick
        // lets Poll find the box and click an answer, so the modal call returns to the test.
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
        // An application-wide filter sees the Show event of every object, which is how short-lived
        // tips, the loading window and modal dialogs are caught.
        qApp->installEventFilter(this);
    }
    // The filter is removed so that no later event reaches a destroyed watcher.
    ~UserWatch() override { qApp->removeEventFilter(this); }

    // The buttons (by object name: btnYes, btnNo, btnOK, btnCancel) the next boxes are answered with.
    void Answer(std::initializer_list<const char*> buttons)
    {
        // Answers form a queue: each recorded box takes the front one, and once the queue is empty
        // every further box gets btnOK.
        for (const char* button : buttons)
            m_answers.emplace_back(QString::fromLatin1(button));
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const ShownBox& box : boxes)
            texts << box.text;
        return texts;
    }
    // Tips are stored as shown, that is translated, so the source text is translated before the
    // lookup.
    bool TipSeen(const char* source) const { return tips.count(Text(source)) != 0; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // Recording on Show catches a tip that is replaced before the next 10 ms poll, which
            // reading CTipWnd::Instance in Poll alone could miss.
            if (auto* tip = qobject_cast<CTipWnd*>(watched))
                tips.insert(tip->Text());
            // The loading window is only noted, not closed; the tests check that the dialogs use
            // their own busy panel instead.
            if (qobject_cast<CDlgLoadingWnd*>(watched) != nullptr)
                loadingWindowSeen = true;
            else if (auto* dialog = qobject_cast<CommonDlgBase*>(watched);
                     dialog != nullptr && closeDialogs) {
                dialogs << dialog->objectName();
                // The reject is posted with a zero delay, so it runs once the dialog's own modal
                // loop has started and makes that loop return.
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        }
        // Returning false lets every event go on to its target; the watcher only observes.
        return false;
    }

    std::vector<ShownBox> boxes;
    std::set<QString> tips;
    bool loadingWindowSeen = false;
    // Set by a test before it clicks a button that runs a dialog with exec, such as the mode
    // buttons.
    bool closeDialogs = false; // dialogs shown modally are recorded and closed at once
    // Object names of the dialogs closed this way, in the order they were shown.
    QStringList dialogs;

private:
    void Poll()
    {
        if (CTipWnd* tip = CTipWnd::Instance())
            tips.insert(tip->Text());
        // Every top-level widget is checked; for widgets that are not message boxes the cast gives
        // null, and only boxes that TakeUnansweredBox accepts are recorded and answered.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!testwait::TakeUnansweredBox(box))
                continue;
            ShownBox shown {box->text(), box->windowTitle(), {}};
            for (QAbstractButton* button : box->buttons())
                shown.buttons << button->objectName();
            boxes.push_back(shown);
            // OK is the default, so a test that expects a single information box need not queue
            // anything.
            QString answer = QStringLiteral("btnOK");
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.pop_front();
            }
            // The answer is looked up by object name; if the box has no such button, its first
            // button is clicked instead.
            QAbstractButton* button = box->findChild<QAbstractButton*>(answer);
            // The click is posted rather than made here, so it happens from the box's own event
            // loop after Poll returns.
            QTimer::singleShot(
                0, button != nullptr ? button : box->buttons().value(0), &QAbstractButton::click);
        }
    }

    QTimer m_timer;
    std::deque<QString> m_answers;
};

struct RigOptions
{
    // An empty folder lets the window rig create a fresh one; theLastPcModeSurvivesARestart passes
    // one folder to two rigs in turn.
    QString folder = QString(); // the data folder; empty: a fresh one
    bool wireless = false; // a simulated box waiting for the PC's announcement on 127.0.0.1
    bool box = true; // a box on the simulated USB
};

// The program's main window (the window rig) over one simulated box on USB and one on Wi-Fi, in a
// private data folder, shown.
struct Rig : windowrig::Rig
{
    // The window rig builds one USB box or none from options.box and adds a Wi-Fi box when
    // options.wireless is set.
    explicit Rig(RigOptions options = {})
        : windowrig::Rig({.folder = options.folder,
            .boxCount = options.box ? 1 : 0,
            .wireless = options.wireless,
            .show = true})
        , usbBox(options.box ? boxes.front() : std::make_shared<boxsim::SimBox>())
    { }

    // What the window hands the preset dialogs, with a short pause after a recall.
    DeviceModeDialogDeps DeviceModeDeps()
    {
        // The dependencies come from the window's own services, the same ones its mode buttons
        // use.
        DeviceModeDialogDeps deps = DeviceModeDepsOf(Services());
        // 20 ms replaces the settle time DeviceModeDepsOf sets, which keeps the recall tests
        // short.
        deps.recallSettleMs = 20;
        return deps;
    }
    PcModeDialogDeps PcModeDeps() { return PcModeDepsOf(Services()); }

    // Box(true) goes through wifiBox; the tests call it only on rigs built with wireless = true.
    boxsim::SimBox& Box(bool wireless) { return wireless ? *wifiBox : *usbBox; }
    // PC-mode files are written into this folder by hand, and the tests check what the dialog
    // leaves in it.
    fs::path ModeFolder() const { return Services().modeFolder; }

    std::shared_ptr<boxsim::SimBox> usbBox; // the box on USB (not attached without options.box)
};

// What the window hands each preset dialog.
template<class THandler> auto DepsOf(Rig& rig)
{
    // if constexpr compiles only the branch for the handler type, so one function can return
    // either of the two unrelated dependency types.
    if constexpr (std::is_same_v<THandler, CDlgDeviceModeEventHandler>)
        return rig.DeviceModeDeps();
    else
        return rig.PcModeDeps();
}

// A dialog opened (not run) over the main window, as the window opens it; its handler outlives it.
template<class THandler, class TLayout> struct Opened
{
    // Members are built in declaration order, so the handler exists before the dialog that
    // receives its address.
    explicit Opened(Rig& rig)
        : handler(DepsOf<THandler>(rig))
        , dialog(new CCommonDlg<THandler, TLayout>(&handler, rig.Window()))
    {
        // open() shows the dialog window-modal and returns at once, so the test keeps driving it;
        // exec() would block the test.
        dialog->open();
    }
    // Deleting through the QPointer's data is a no-op when the dialog is already gone, for
    // instance after Close.
    ~Opened() { delete dialog.data(); }

    TLayout& Ui() const { return dialog->Ui(); }
    // isVisibleTo asks whether the busy panel would show within the dialog, independent of whether
    // the dialog itself is on screen.
    bool Busy() const { return Ui().loadingWnd->isVisibleTo(dialog); }
    // Closes it as the caption's close button does and destroys it, as its opener does.
    void Close()
    {
        // The caption's close button is clicked so the dialog takes its normal close path,
        // including whatever it does about a task still running.
        Ui().btn_close->click();
        // The QPointer has become null if the close already destroyed the dialog, and the delete
        // then does nothing.
        delete dialog.data();
    }

    // The destructor body deletes the dialog before the members are destroyed, so the handler is
    // still alive while the dialog goes.
    THandler handler;
    QPointer<CCommonDlg<THandler, TLayout>> dialog;
};
using DeviceModeDlg = Opened<CDlgDeviceModeEventHandler, Ui::XML_DEVICEMODE>;
using PcModeDlg = Opened<CDlgPCModeEventHandler, Ui::XML_PCMODE>;

QStringList Items(const QComboBox* list)
{
    // Texts in list order, so a whole list can be compared in one QCOMPARE.
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// A name field of the box: the bytes, zero padded to 20.
std::array<char, boxsim::kNameBytes> BoxName(const std::string& bytes)
{
    // The field starts zeroed and takes at most its size from the input: a 25-byte input keeps its
    // first 20, and a 5-byte one leaves 15 zeros.
    std::array<char, boxsim::kNameBytes> field {};
    std::copy_n(bytes.begin(), std::min(bytes.size(), field.size()), field.begin());
    return field;
}

// The request as the box read it (its payload unscrambled).
Frame Unscrambled(boxsim::SimBox& box, Frame frame)
{
    // Only scrambled commands are touched; the box's key is applied to a copy, since the frame is
    // taken by value, so the logged request stays as sent.
    if (IsScrambledCommand(frame[0]))
        ScramblePayload(box.State().key, frame);
    return frame;
}

// A preset whose bytes differ from the factory block's in a few places the tests look at.
PcModeData Preset(uint16_t music, uint16_t micA, bool singActive = true)
{
    // The Sing scene starts from factory defaults; the music volume, master mic 31 and effect 32
    // mark it as the file's.
    ParamBlock sing = FactoryDefaultBlock();
    StoreParam(epi_Musicvolume, music, sing);
    StoreParam(epi_Micvolume, 31, sing);
    StoreParam(epi_Effectvolume, 32, sing);
    StoreParam(epi_MicA_Vol, micA, sing);
    ParamBlock disco = DiscoDefaultBlock();
    // Disco gets micA + 1, so the two scenes differ: Preset(50, 88) gives 88 in Sing and 89 in
    // Disco, the values the recall tests read back from the box.
    StoreParam(epi_MicA_Vol, static_cast<uint16_t>(micA + 1), disco);
    // The working-mode value goes only into the active scene's block: 0 in Sing when Sing is
    // active, 1 in Disco otherwise.
    StoreParam(epi_MainWorkMode, singActive ? 0 : 1, singActive ? sing : disco);
    PcModeData data;
    // Only the first kEffectBytes of each block go into the preset, the part a PC-mode file
    // carries.
    std::copy_n(sing.bytes.begin(), kEffectBytes, data.sing.begin());
    std::copy_n(disco.bytes.begin(), kEffectBytes, data.disco.begin());
    data.singActive = singActive;
    return data;
}

std::string ModeFileWith(const std::string& singText, const std::string& discoText)
{
    // Built by hand rather than with WriteModeFileText, so a test can place a short, changed or
    // lower-case hex text, or an empty Disco text, into an otherwise well-formed version 2 file.
    return "[mode]\nsing = true\n[data]\nversion = 2\n[SingData]\ndata = " + singText
        + "\n[DiscoData]\ndata = " + discoText + "\n";
}

std::string HexOf(const SceneBytes& scene, size_t count = kEffectBytes)
{
    // The count defaults to the full effect part; HexOf(scene, 100) gives the short block of the
    // recall cases.
    return EncodeBlockHex(std::span<const uint8_t>(scene.data(), count));
}

// The process may write no more than `bytes` into any file while it lives (a full disk, for a
// user who may write everywhere, as root does).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The current limits are kept for the destructor; only the soft limit is lowered below.
        getrlimit(RLIMIT_FSIZE, &m_old);
        // SIGXFSZ is ignored, so a write past the limit fails with an error the program can report
        // instead of ending the test process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        // The limit counts bytes per file regardless of file permissions, which is why it can
        // stand in for a full disk.
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit and the signal handler are restored when the scope ends, before the test reads
        // files back.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
};

void AddLinkRows()
{
    // Each test that takes these rows runs once over USB and once over Wi-Fi.
    QTest::addColumn<bool>("wireless");
    QTest::newRow("usb") << false;
    QTest::newRow("wifi") << true;
}

} // namespace

class TestPresetDialogs : public QObject
{
    Q_OBJECT

private slots:
    // --- the device-mode dialog ---------------------------------------------------------------

    void theSixteenSlotsAreListedWithTheCurrentOneSelected_data() { AddLinkRows(); }
    void theSixteenSlotsAreListedWithTheCurrentOneSelected()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        QVERIFY(rig.started);
        // The slots are edited before connecting, so the names are in the box's state before
        // anything is read from it.
        rig.Box(wireless).Edit([](boxsim::SimBoxState& s) {
            SlotOf(s, 0).name = BoxName("Party               "); // as a save pads it
            SlotOf(s, 4).name = BoxName("\xBF\xCD\xCC\xFC"); // GB18030
            SlotOf(s, 15).name = BoxName("<b>Bold</b>");
            // currentMode 4 is the fifth slot, which the list must select as index 4.
            s.currentMode = 4;
        });
        QVERIFY(rig.Connect(wireless));
        UserWatch user;
        QStringList expected;
        // Items are numbered from 1, so expected[4] is "5 - " followed by slot 4's name.
        for (int n = 1; n <= 16; ++n)
            expected << QStringLiteral("%1 - ").arg(n);
        expected[0] += "Party";
        expected[4] += QString::fromUtf8("客厅");
        expected[15] += "<b>Bold</b>";
        {
            DeviceModeDlg dialog(rig);
            // The dialog reads the names over the link, showing its busy panel until they arrive.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.Busy(), kLinkTimeoutMs);
            QCOMPARE(Items(dialog.Ui().devMode), expected);
            QCOMPARE(dialog.Ui().devMode->currentIndex(), 4);
            QCOMPARE(dialog.Ui().txt_input->text(), QString::fromUtf8("客厅"));
            // Picking another slot shows its name.
            dialog.Ui().devMode->setCurrentIndex(0);
            emit dialog.Ui().devMode->activated(0);
            QCOMPARE(dialog.Ui().txt_input->text(), QString("Party"));
        }
        // One read of all 16 names (eight requests of two) per connection: a second opening
        // asks nothing.
        QCOMPARE(rig.Box(wireless).CountRequests(CMD_READ_MODE_NAMES), 8);
        {
            DeviceModeDlg again(rig);
            QVERIFY(!again.Busy());
            QCOMPARE(Items(again.Ui().devMode), expected);
        }
        QCOMPARE(rig.Box(wireless).CountRequests(CMD_READ_MODE_NAMES), 8);
        QVERIFY(user.boxes.empty());
        QVERIFY(!user.loadingWindowSeen); // the dialog's own panel, not the loading window
    }

    void aSilentBoxIsAskedForTheNamesOnce()
    {
        Rig rig;
        QVERIFY(rig.Connect(false));
        // The fault is added after connecting, so only the dialog's name read meets the silent
        // box.
        rig.usbBox->AddFault({boxsim::FaultKind::StopAnswering, CMD_READ_MODE_NAMES});
        DeviceModeDlg dialog(rig);
        QVERIFY(!dialog.Busy());
        // The list still has all 16 entries, numbered with empty names, when no name arrived.
        QCOMPARE(dialog.Ui().devMode->count(), 16);
        QCOMPARE(dialog.Ui().devMode->itemText(0), QString("1 - "));
        QCOMPARE(dialog.Ui().devMode->itemText(15), QString("16 - "));
        // The first request went unanswered (with its retries); no other slot was asked about.
        const std::vector<Frame> asked = rig.usbBox->Requests(CMD_READ_MODE_NAMES);
        QVERIFY(!asked.empty());
        for (const Frame& request : asked)
            QCOMPARE(int(request[2]), 1);
        // Answering resumes before the rig is torn down.
        rig.usbBox->ResumeAnswering();
    }

    void saveNamesTheSlot_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("saved");
        QTest::newRow("usb, trimmed") << false << "  Party  "
                                      << "Party";
        QTest::newRow("wifi, trimmed") << true << "  Party  "
                                       << "Party";
        // The 25-letter input keeps its first 20 letters, ABCDEFGHIJKLMNOPQRST.
        QTest::newRow("usb, cut to 20") << false << "ABCDEFGHIJKLMNOPQRSTUVWXY"
                                        << "ABCDEFGHIJKLMNOPQRST";
        QTest::newRow("wifi, cut to 20") << true << "ABCDEFGHIJKLMNOPQRSTUVWXY"
                                         << "ABCDEFGHIJKLMNOPQRST";
    }
    void saveNamesTheSlot()
    {
        QFETCH(bool, wireless);
        QFETCH(QString, input);
        QFETCH(QString, saved);
        Rig rig({.wireless = wireless});
        QVERIFY(rig.Connect(wireless));
        boxsim::SimBox& box = rig.Box(wireless);
        // 0x80 is the control mode the save tests proceed with; the "user mode" row of the next
        // test shows 0 being refused.
        rig.Model().StoreAcceptedValue(epi_SysControl_Mode, 0x80);
        // A distinct mic value, traced below into the saved slot.
        rig.Model().SetParam(epi_MicA_Vol, 77);
        UserWatch user;
        // The one answer is for the replace question the save asks before writing.
        user.Answer({"btnYes"});
        DeviceModeDlg dialog(rig);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Busy(), kLinkTimeoutMs);
        // Index 2 is slot 3, the number the name request carries.
        dialog.Ui().devMode->setCurrentIndex(2);
        dialog.Ui().txt_input->setText(input);
        QTest::mouseClick(dialog.Ui().btnSave, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(user.TipSeen("Save device mode successfully"), kLinkTimeoutMs);

        QVERIFY(dialog.dialog->isVisible()); // "Save" has id 1, yet the dialog stays
        QCOMPARE(user.Texts(), QStringList {Text("Do you want to replace the selected device mode?")});
        QCOMPARE(user.boxes[0].buttons, (QStringList {"btnYes", "btnNo"}));
        QVERIFY(user.boxes[0].caption.isEmpty());
        // Both scene images into slot 3, then its name, space padded to 20 bytes.
        boxsim::SimBoxState state = box.State();
        QCOMPARE(int(GetParam(epi_MicA_Vol, SlotOf(state, 2).sing)), 77);
        QVERIFY(std::equal(SlotOf(state, 2).sing.bytes.begin(),
            SlotOf(state, 2).sing.bytes.begin() + kEffectBytes, rig.Model().SingImage().bytes.begin()));
        const Frame named = Unscrambled(box, box.Requests(CMD_NAME_MODE).back());
        // Byte 4 of the name request holds the 1-based slot number, 3 for index 2.
        QCOMPARE(int(named[4]), 3);
        // Bytes 5 to 24 are the 20-byte name: "  Party  " is trimmed to "Party" and padded with 15
        // spaces.
        const std::string onTheWire(named.begin() + 5, named.begin() + 25);
        QCOMPARE(QString::fromStdString(onTheWire), saved.leftJustified(20, ' '));
        // The list entry is renamed in place and stays selected.
        QCOMPARE(dialog.Ui().devMode->itemText(2), QStringLiteral("3 - ") + saved);
        QCOMPARE(dialog.Ui().devMode->currentIndex(), 2);
        QCOMPARE(dialog.Ui().txt_input->text(), saved);
        // The model's current device mode is zero-based, so 2 is the slot just saved.
        QCOMPARE(int(rig.Model().CurrentDeviceMode()), 2);
        QCOMPARE(CDlgDeviceModeEventHandler::ShownName(rig.Model().DeviceModeNames()[2]), saved);
    }

    void saveIsRefusedBeforeAnythingIsSent_data()
    {
        QTest::addColumn<int>("controlMode");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("an accented letter")
            << 0x80 << QString::fromUtf8("Café") << QByteArray("Name contains illegal charactors");
        QTest::newRow("a Chinese name")
            << 0x80 << QString::fromUtf8("客厅") << QByteArray("Name contains illegal charactors");
        QTest::newRow("only blanks") << 0x80 << " \t " << QByteArray("Name cannot be empty");
        QTest::newRow("user mode") << 0 << "Party"
                                   << QByteArray(
                                          "Insufficient permission, please switch to administrator mode");
    }
    void saveIsRefusedBeforeAnythingIsSent()
    {
        QFETCH(int, controlMode);
        QFETCH(QString, input);
        QFETCH(QByteArray, message);
        Rig rig;
        QVERIFY(rig.Connect(false));
        rig.Model().StoreAcceptedValue(epi_SysControl_Mode, static_cast<uint16_t>(controlMode));
        UserWatch user;
        // Texts must hold only the refusal, so a replace question before or after it would fail
        // the comparison whatever the queue answers.
        user.Answer({"btnOK", "btnYes"});
        DeviceModeDlg dialog(rig);
        dialog.Ui().devMode->setCurrentIndex(1);
        dialog.Ui().txt_input->setText(input);
        // The log is cleared after connecting, so the counts below cover only the click.
        rig.usbBox->ClearLog();
        QTest::mouseClick(dialog.Ui().btnSave, Qt::LeftButton);
        // QTRY with its default timeout, because the refusal box appears from the click's event
        // processing.
        QTRY_COMPARE(user.Texts(), QStringList {Text(message)}); // the one refusal, no question
        QVERIFY(user.boxes[0].caption.isEmpty());
        // Neither the scene data nor the name reached the box.
        QCOMPARE(rig.usbBox->CountRequests(CMD_WRITE_BEGIN), 0);
        QCOMPARE(rig.usbBox->CountRequests(CMD_NAME_MODE), 0);
        // No success tip was shown either.
        QVERIFY(user.tips.empty());
    }

    void aSaveThatFailsSaysSo_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("usb, name refused")
            << false << int(CMD_NAME_MODE) << QByteArray("Save device mode failed");
        QTest::newRow("wifi, name refused")
            << true << int(CMD_NAME_MODE) << QByteArray("Save device mode failed");
        QTest::newRow("usb, data refused") << false << int(CMD_WRITE_BEGIN) << QByteArray("Save failed");
        QTest::newRow("wifi, data refused") << true << int(CMD_WRITE_BEGIN) << QByteArray("Save failed");
    }
    void aSaveThatFailsSaysSo()
    {
        QFETCH(bool, wireless);
        QFETCH(int, refused);
        QFETCH(QByteArray, message);
        Rig rig({.wireless = wireless});
        QVERIFY(rig.Connect(wireless));
        rig.Box(wireless).AddFault(
            {boxsim::FaultKind::Refuse, static_cast<uint8_t>(refused), 1, boxsim::kAlways});
        UserWatch user;
        // Yes to the replace question, then OK to the failure message.
        user.Answer({"btnYes", "btnOK"});
        DeviceModeDlg dialog(rig);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Busy(), kLinkTimeoutMs);
        dialog.Ui().devMode->setCurrentIndex(5);
        dialog.Ui().txt_input->setText("Party");
        QTest::mouseClick(dialog.Ui().btnSave, Qt::LeftButton);
        // Two boxes are expected: the question, then the failure.
        QTRY_COMPARE_WITH_TIMEOUT(user.boxes.size(), size_t(2), kLinkTimeoutMs);
        QCOMPARE(user.boxes[1].text, Text(message));
        // The entry keeps its unnamed text "6 - ", so a failed save leaves the list as it was.
        QCOMPARE(dialog.Ui().devMode->itemText(5), QString("6 - "));
        QVERIFY(!dialog.Busy());
        QVERIFY(!user.TipSeen("Save device mode successfully"));
    }

    void recallLoadsTheSlotIntoTheWindow_data() { AddLinkRows(); }
    void recallLoadsTheSlotIntoTheWindow()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        boxsim::SimBox& box = rig.Box(wireless);
        // The slot behind item "6 - " gets music 44 and mic 66, values not in the working block.
        box.Edit([](boxsim::SimBoxState& s) {
            StoreParam(epi_Musicvolume, 44, SlotOf(s, 5).sing);
            StoreParam(epi_MicA_Vol, 66, SlotOf(s, 5).sing);
        });
        QVERIFY(rig.Connect(wireless));
        QSignalSpy updates(&rig.Window()->Events(), &LinkEvents::blockChanged);
        UserWatch user;
        DeviceModeDlg dialog(rig);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Busy(), kLinkTimeoutMs);
        // Reads counted so far, so the check below sees only reads made after the recall.
        const int reads = box.CountRequests(CMD_READ_BLOCK);
        dialog.Ui().devMode->setCurrentIndex(5);
        QTest::mouseClick(dialog.Ui().btnRecall, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(user.TipSeen("Recall device mode successfully"), kLinkTimeoutMs);

        // Byte 4 of the recall request is the 1-based slot, 6 for index 5.
        QCOMPARE(int(Unscrambled(box, box.Requests(CMD_RECALL_MODE).back())[4]), 6);
        QVERIFY(box.CountRequests(CMD_READ_BLOCK) > reads); // the recalled settings were read
        // The model holds the recalled slot's mic value, read back from the box after the recall.
        QCOMPARE(int(rig.Model().GetParam(epi_MicA_Vol)), 66);
        QCOMPARE(int(rig.Model().CurrentDeviceMode()), 5);
        QTRY_VERIFY(updates.count() >= 1);
        // The last block update covers the whole block.
        QCOMPARE(updates.last().at(0).value<LinkEvents::BlockUpdate>(), LinkEvents::BlockUpdate::All);
        // Slider 0 shows the music volume, 44 from the recalled slot.
        QTRY_COMPARE(rig.Window()->Volumes().Slider(0)->GetValue(), 44);
        QVERIFY(user.boxes.empty());
        QVERIFY(!dialog.Busy());
    }

    void aRecallThatFailsIsNoSuccess_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<int>("refused");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("usb, recall refused")
            << false << int(CMD_RECALL_MODE) << QByteArray("Recall device mode failed");
        QTest::newRow("wifi, recall refused")
            << true << int(CMD_RECALL_MODE) << QByteArray("Recall device mode failed");
        QTest::newRow("usb, read refused")
            << false << int(CMD_SCENE_TRANSFER)
            << QByteArray("Failed to get device infomation, please try again later");
        QTest::newRow("wifi, read refused")
            << true << int(CMD_SCENE_TRANSFER)
            << QByteArray("Failed to get device infomation, please try again later");
    }
    void aRecallThatFailsIsNoSuccess()
    {
        QFETCH(bool, wireless);
        QFETCH(int, refused);
        QFETCH(QByteArray, message);
        Rig rig({.wireless = wireless});
        QVERIFY(rig.Connect(wireless));
        UserWatch user;
        DeviceModeDlg dialog(rig);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Busy(), kLinkTimeoutMs);
        // The fault is added after the names have loaded, so the name read is unaffected and only
        // the recall, or the read after it, is refused.
        rig.Box(wireless).AddFault(
            {boxsim::FaultKind::Refuse, static_cast<uint8_t>(refused), 1, boxsim::kAlways});
        dialog.Ui().devMode->setCurrentIndex(3);
        QTest::mouseClick(dialog.Ui().btnRecall, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(user.Texts(), QStringList {Text(message)}, kLinkTimeoutMs);
        QVERIFY(user.boxes[0].caption.isEmpty());
        QVERIFY(!user.TipSeen("Recall device mode successfully"));
        // The busy panel is gone again after the failure.
        QVERIFY(!dialog.Busy());
    }

    // --- the PC-mode dialog -------------------------------------------------------------------

    void aSavedFileIsWhatThePresetsLibraryWrites_data()
    {
        QTest::addColumn<bool>("disco");
        QTest::newRow("Sing active") << false;
        QTest::newRow("Disco active") << true;
    }
    void aSavedFileIsWhatThePresetsLibraryWrites()
    {
        QFETCH(bool, disco);
        // No box is needed: saving a PC mode only writes a file.
        Rig rig({.box = false});
        QVERIFY(rig.started);
        const PcModeBlocks blocks = BlocksForWrite(Preset(21, 55, !disco));
        // The model takes in the two scenes with the chosen one active, as a recall would leave
        // them.
        rig.Model().ImportScenes(blocks.sing, &blocks.disco, !disco);
        UserWatch user;
        PcModeDlg dialog(rig);
        // The mode folder is empty, so the list starts empty.
        QCOMPARE(dialog.Ui().devMode->count(), 0);
        // Surrounding spaces are trimmed, so the file is named Live.vxm.
        dialog.Ui().txt_input->setText("  Live  ");
        QTest::mouseClick(dialog.Ui().btnAdd, Qt::LeftButton);

        // The save is synchronous, so the tip is there without waiting.
        QVERIFY(user.TipSeen("Save pc mode successfully"));
        QVERIFY(user.boxes.empty());
        QVERIFY(dialog.dialog->isVisible()); // "Save" has id 1, yet the dialog stays
        const std::string written = ReadFile(rig.ModeFolder() / "Live.vxm");
        // The file's bytes match what the presets library writes for the model's current state.
        QCOMPARE(written, WriteModeFileText(PcModeFromModel(rig.Model())));
        PcModeData read;
        QCOMPARE(ReadModeFileText(written, read), ModeFileError::Ok);
        QCOMPARE(read.singActive, !disco);
        QCOMPARE(Items(dialog.Ui().devMode), QStringList {"Live"});
        QCOMPARE(dialog.Ui().devMode->currentIndex(), 0);
        QCOMPARE(dialog.Ui().txt_input->text(), QString("Live"));
        // The new entry's index, 0, is remembered as the last PC mode.
        QCOMPARE(rig.app->Settings().ReadInt("Config", "CurrentSelectPCModeIndex", -1), 0);
    }

    void replacingANameKeepsOneEntryAndOtherFiles_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("yes") << "btnYes";
        QTest::newRow("no") << "btnNo";
    }
    void replacingANameKeepsOneEntryAndOtherFiles()
    {
        QFETCH(QString, answer);
        const bool replace = answer == "btnYes";
        Rig rig({.box = false});
        QVERIFY(rig.started);
        const fs::path folder = rig.ModeFolder();
        // Two files share the name Live with different extensions, and a third file is unrelated.
        WriteFile(folder / "Live.mvlx", WriteModeFileText(Preset(1, 1)));
        WriteFile(folder / "Live.vxm", WriteModeFileText(Preset(2, 2)));
        WriteFile(folder / "Other.vxm", WriteModeFileText(Preset(3, 3)));
        const std::string oldLive = ReadFile(folder / "Live.vxm");
        UserWatch user;
        user.Answer({answer.toLatin1().constData()});
        PcModeDlg dialog(rig);
        QCOMPARE(dialog.Ui().devMode->count(), 3);
        // With two files named Live, the list shows the extension to tell them apart; Other is
        // shown without one.
        QCOMPARE(dialog.Ui().devMode->itemText(0), QString("Live.mvlx")); // two files named Live
        dialog.Ui().txt_input->setText("Live");
        QTest::mouseClick(dialog.Ui().btnAdd, Qt::LeftButton);

        QCOMPARE(user.Texts(), QStringList {Text("Name already exists,whether to replace?")});
        QCOMPARE(user.boxes[0].caption, vlxui::Tr("messagebox", "prompt"));
        QCOMPARE(user.boxes[0].buttons, (QStringList {"btnYes", "btnNo"}));
        // Live.mvlx is untouched whichever way the question is answered; only Live.vxm is at
        // stake.
        QCOMPARE(ReadFile(folder / "Live.mvlx"), WriteModeFileText(Preset(1, 1)));
        const std::vector<PcModeEntry>& entries = dialog.handler.Entries();
        // Still three entries after either answer; a replacement does not add an entry.
        QCOMPARE(entries.size(), size_t(3));
        QCOMPARE(dialog.Ui().devMode->count(), 3);
        if (!replace) {
            QCOMPARE(ReadFile(folder / "Live.vxm"), oldLive);
            QVERIFY(user.tips.empty());
            return;
        }
        // After Yes, Live.vxm holds the model's state as the library writes it.
        QCOMPARE(ReadFile(folder / "Live.vxm"), WriteModeFileText(PcModeFromModel(rig.Model())));
        // The replaced entry went from its place to the end, where it is selected.
        QCOMPARE(entries.back().path, folder / "Live.vxm");
        QCOMPARE(dialog.Ui().devMode->currentIndex(), 2);
        QCOMPARE(dialog.Ui().devMode->itemText(2), QString("Live.vxm"));
        QCOMPARE(dialog.Ui().devMode->itemText(0), QString("Live.mvlx"));
        QVERIFY(Items(dialog.Ui().devMode).contains("Other"));
        // The remembered index follows the replaced entry to its new place, 2.
        QCOMPARE(rig.app->Settings().ReadInt("Config", "CurrentSelectPCModeIndex", -1), 2);
        QVERIFY(user.TipSeen("Save pc mode successfully"));
    }

    void aFailedSaveKeepsTheOldFileAndEntry()
    {
        Rig rig({.box = false});
        QVERIFY(rig.started);
        const fs::path folder = rig.ModeFolder();
        WriteFile(folder / "Live.vxm", WriteModeFileText(Preset(2, 2)));
        const std::string old = ReadFile(folder / "Live.vxm");
        UserWatch user;
        // Yes to replace, OK to the failure message.
        user.Answer({"btnYes", "btnOK"});
        PcModeDlg dialog(rig);
        dialog.Ui().txt_input->setText("Live");
        {
            FileSizeLimit full(1000); // a mode file takes about 5.6 KB
            // The click runs inside the limit's scope, so the write fails part way.
            QTest::mouseClick(dialog.Ui().btnAdd, Qt::LeftButton);
        }
        QCOMPARE(user.Texts(),
            (QStringList {Text("Name already exists,whether to replace?"), Text("Save failed")}));
        // The old file is intact despite the failed write.
        QCOMPARE(ReadFile(folder / "Live.vxm"), old);
        QCOMPARE(Items(dialog.Ui().devMode), QStringList {"Live"});
        QCOMPARE(dialog.handler.Entries().size(), size_t(1));
        QVERIFY(!user.TipSeen("Save pc mode successfully"));
        // Only Live.vxm remains in the folder: no partial or temporary file is left behind.
        QCOMPARE(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1); // no leftovers
    }

    void aNameNeverLeavesTheModeFolder_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("parent folder") << "../evil" << QByteArray("Name contains illegal charactors");
        QTest::newRow("a path") << "a/b" << QByteArray("Name contains illegal charactors");
        QTest::newRow("hidden") << ".hidden" << QByteArray("Name contains illegal charactors");
        QTest::newRow("dot dot") << ".." << QByteArray("Name contains illegal charactors");
        QTest::newRow("blank") << "  \t" << QByteArray("Name cannot be empty");
    }
    void aNameNeverLeavesTheModeFolder()
    {
        QFETCH(QString, input);
        QFETCH(QByteArray, message);
        Rig rig({.box = false});
        QVERIFY(rig.started);
        UserWatch user;
        PcModeDlg dialog(rig);
        dialog.Ui().txt_input->setText(input);
        QTest::mouseClick(dialog.Ui().btnAdd, Qt::LeftButton);
        QCOMPARE(user.Texts(), QStringList {Text(message)});
        // The mode folder was not even created, so the refused names wrote nothing.
        QVERIFY(!fs::exists(rig.ModeFolder()));
        // The file a parent-folder name would have created, checked by hand.
        QVERIFY(!fs::exists(rig.app->AppDataFolder() / "evil.vxm"));
        QCOMPARE(dialog.Ui().devMode->count(), 0);
    }

    void recallWritesTheFileIntoTheBox_data() { AddLinkRows(); }
    void recallWritesTheFileIntoTheBox()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        QVERIFY(rig.Connect(wireless));
        boxsim::SimBox& box = rig.Box(wireless);
        WriteFile(rig.ModeFolder() / "Live.vxm", WriteModeFileText(Preset(50, 88)));
        // A second file, listed first as "Zz", so the recall must use the selected entry.
        WriteFile(rig.ModeFolder() / "Zz.mvlx", WriteModeFileText(Preset(51, 89)));
        // The PC's master volumes.
        rig.Model().SetParam(epi_Musicvolume, 11);
        rig.Model().SetParam(epi_Micvolume, 12);
        rig.Model().SetParam(epi_Effectvolume, 13);
        QSignalSpy updates(&rig.Window()->Events(), &LinkEvents::blockChanged);
        UserWatch user;
        PcModeDlg dialog(rig);
        QCOMPARE(Items(dialog.Ui().devMode), (QStringList {"Zz", "Live"}));
        dialog.Ui().devMode->setCurrentIndex(1);
        // Writes counted before the recall, so exactly one more must follow it.
        const int writes = box.CountRequests(CMD_WRITE_BEGIN);
        QTest::mouseClick(dialog.Ui().btnRecall, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(user.TipSeen("Recall device mode successfully"), kLinkTimeoutMs);

        QVERIFY(user.boxes.empty());
        QCOMPARE(box.CountRequests(CMD_WRITE_BEGIN), writes + 1);
        QCOMPARE(int(Unscrambled(box, box.Requests(CMD_WRITE_BEGIN).back())[7]), 0); // the working block
        // Both scenes reached the box: 88 in Sing and 89 in Disco, from Preset(50, 88).
        QCOMPARE(int(GetParam(epi_MicA_Vol, box.State().sing)), 88);
        QCOMPARE(int(GetParam(epi_MicA_Vol, box.State().disco)), 89);
        QCOMPARE(int(rig.Model().GetParam(epi_MicA_Vol)), 88);
        // The master volumes stay the PC's 11, 12 and 13, not the file's.
        QCOMPARE(int(rig.Model().GetParam(epi_Musicvolume)), 11);
        QCOMPARE(int(rig.Model().GetParam(epi_Micvolume)), 12);
        QCOMPARE(int(rig.Model().GetParam(epi_Effectvolume)), 13);
        QTRY_COMPARE(rig.Window()->Volumes().Slider(0)->GetValue(), 11);
        QTRY_VERIFY(updates.count() >= 1);
        // A successful recall remembers the recalled entry's index, 1.
        QCOMPARE(rig.app->Settings().ReadInt("Config", "CurrentSelectPCModeIndex", -1), 1);
        QVERIFY(!dialog.Busy());
    }

    void aFileThatCannotBeRecalledChangesNothing_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("caption");
        const PcModeData preset = Preset(50, 88);
        const std::string good = HexOf(preset.sing);
        std::string changedDigit = good;
        // The hex digit at position 10 is flipped between '0' and '1', with any other digit
        // becoming '0', so the text no longer encodes the same bytes.
        changedDigit[10] = changedDigit[10] == '0' ? '1' : '0';
        std::string lower = good;
        // The same text in lower-case hex digits.
        std::transform(
            lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower(c)); });
        const std::string disco = HexOf(preset.disco);
        auto row = [](const std::string& file) { return QByteArray::fromStdString(file); };
        // Without a connection, the recall stops at the missing box before the file's contents
        // matter.
        QTest::newRow("no box") << false << row(WriteModeFileText(preset))
                                << QByteArray("Device not connected") << QByteArray();
        QTest::newRow("short block") << true << row(ModeFileWith(HexOf(preset.sing, 100), disco))
                                     << QByteArray("Can not open file") << QByteArray("Error");
        QTest::newRow("a digit changed") << true << row(ModeFileWith(changedDigit, disco))
                                         << QByteArray("Can not open file") << QByteArray("Error");
        QTest::newRow("lower-case digits") << true << row(ModeFileWith(lower, disco))
                                           << QByteArray("Can not open file") << QByteArray("Error");
        QTest::newRow("empty Disco") << true << row(ModeFileWith(good, "")) << QByteArray("Can not open file")
                                     << QByteArray("Error");
    }
    void aFileThatCannotBeRecalledChangesNothing()
    {
        QFETCH(bool, connected);
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, caption);
        Rig rig;
        QVERIFY(rig.started);
        if (connected)
            QVERIFY(rig.Connect(false));
        WriteFile(rig.ModeFolder() / "Live.vxm", file.toStdString());
        // A copy of the model's block, compared after the refused recall.
        const ParamBlock before = rig.Model().Current();
        // The log is cleared, so the count covers the recall attempt only.
        rig.usbBox->ClearLog();
        QSignalSpy updates(&rig.Window()->Events(), &LinkEvents::blockChanged);
        UserWatch user;
        PcModeDlg dialog(rig);
        QCOMPARE(dialog.Ui().devMode->count(), 1);
        QTest::mouseClick(dialog.Ui().btnRecall, Qt::LeftButton);
        QCOMPARE(user.Texts(), QStringList {Text(message)});
        QCOMPARE(user.boxes[0].caption, Text(caption));
        QCOMPARE(rig.usbBox->CountRequests(CMD_WRITE_BEGIN), 0);
        QVERIFY(rig.Model().Current().bytes == before.bytes);
        // Pending events are processed so a queued block update would reach the spy before the
        // check.
        QCoreApplication::processEvents();
        QVERIFY(updates.isEmpty());
        QVERIFY(!user.TipSeen("Recall device mode successfully"));
    }

    void bytesBehindTheParametersNeverReachTheModel()
    {
        Rig rig;
        QVERIFY(rig.Connect(false));
        // A file whose texts hold all 1414 bytes of a block, with the system rows and passwords of
        // another box behind the parameters.
        ParamBlock foreign = BlocksForWrite(Preset(50, 88)).sing;
        // Everything past the parameter part is filled with 7, standing for another box's system
        // rows and passwords.
        std::fill(foreign.bytes.begin() + kEffectBytes, foreign.bytes.end(), uint8_t(7));
        const std::string text = EncodeBlockHex(foreign.bytes);
        // A full block's text, at the most characters a block may take.
        QCOMPARE(text.size(), kMaxBlockHexChars);
        WriteFile(rig.ModeFolder() / "Foreign.vxm", ModeFileWith(text, text));
        const ParamBlock before = rig.Model().Current();
        UserWatch user;
        PcModeDlg dialog(rig);
        QTest::mouseClick(dialog.Ui().btnRecall, Qt::LeftButton);
        // The recall succeeds, and the check below covers only the parameter part.
        QVERIFY(user.TipSeen("Recall device mode successfully"));
        QCOMPARE(int(rig.Model().GetParam(epi_MicA_Vol)), 88);
        const ParamBlock& after = rig.Model().Current();
        // Bytes past kEffectBytes match the model's earlier ones, so the file's 7s never got past
        // the parameter part into the model.
        QVERIFY(std::equal(
            after.bytes.begin() + kEffectBytes, after.bytes.end(), before.bytes.begin() + kEffectBytes));
    }

    void aFailedTransferSaysSoAndRefreshesTheWindow_data() { AddLinkRows(); }
    void aFailedTransferSaysSoAndRefreshesTheWindow()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        QVERIFY(rig.Connect(wireless));
        // The box refuses every start of a data transfer, so the recall's write fails.
        rig.Box(wireless).AddFault({boxsim::FaultKind::Refuse, CMD_WRITE_BEGIN, 1, boxsim::kAlways});
        WriteFile(rig.ModeFolder() / "Live.vxm", WriteModeFileText(Preset(50, 88)));
        // A remembered index set beforehand, to show that a failed recall leaves it as it was.
        rig.app->Settings().WriteInt("Config", "CurrentSelectPCModeIndex", 7);
        QSignalSpy updates(&rig.Window()->Events(), &LinkEvents::blockChanged);
        UserWatch user;
        PcModeDlg dialog(rig);
        QTest::mouseClick(dialog.Ui().btnRecall, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(user.Texts(),
            QStringList {Text("Communication with device failed,please try again later")}, kLinkTimeoutMs);
        QVERIFY(!user.TipSeen("Recall device mode successfully"));
        // The PC took the preset in before the box refused it: the window shows what the PC holds.
        QCOMPARE(int(rig.Model().GetParam(epi_MicA_Vol)), 88);
        QTRY_VERIFY(updates.count() >= 1);
        // Still 7: only a successful recall records the entry, as 777 does.
        QCOMPARE(rig.app->Settings().ReadInt("Config", "CurrentSelectPCModeIndex", -1), 7);
        QVERIFY(!dialog.Busy());
    }

    void deleteRemovesTheFileAndItsEntry_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("OK") << "btnOK";
        QTest::newRow("Cancel") << "btnCancel";
    }
    void deleteRemovesTheFileAndItsEntry()
    {
        QFETCH(QString, answer);
        // OK confirms the delete; Cancel keeps the file.
        const bool deleted = answer == "btnOK";
        Rig rig({.box = false});
        QVERIFY(rig.started);
        WriteFile(rig.ModeFolder() / "Live.vxm", WriteModeFileText(Preset(2, 2)));
        UserWatch user;
        user.Answer({answer.toLatin1().constData()});
        PcModeDlg dialog(rig);
        // The single entry is selected on opening, with its name in the field.
        QCOMPARE(dialog.Ui().txt_input->text(), QString("Live"));
        QTest::mouseClick(dialog.Ui().btnDelete, Qt::LeftButton);
        QCOMPARE(user.Texts(), QStringList {Text("Are you sure to delete seleted item?")});
        QCOMPARE(user.boxes[0].buttons, (QStringList {"btnOK", "btnCancel"}));
        QVERIFY(user.boxes[0].caption.isEmpty());
        QCOMPARE(fs::exists(rig.ModeFolder() / "Live.vxm"), !deleted);
        QCOMPARE(dialog.Ui().devMode->count(), deleted ? 0 : 1);
        QCOMPARE(dialog.Ui().txt_input->text(), deleted ? QString() : QString("Live"));
        // With no entries left, nothing is selected and the name field is empty.
        QCOMPARE(dialog.Ui().devMode->currentIndex(), deleted ? -1 : 0);
    }

    void anUndeletableFileStaysListed()
    {
        Rig rig({.box = false});
        QVERIFY(rig.started);
        const fs::path file = rig.ModeFolder() / "Live.vxm";
        WriteFile(file, WriteModeFileText(Preset(2, 2)));
        UserWatch user;
        // OK to the confirmation, then OK to the failure message.
        user.Answer({"btnOK", "btnOK"});
        PcModeDlg dialog(rig);
        // Something the user may not remove now stands where the file was.
        fs::remove(file);
        // A non-empty folder now holds the file's name, so removing it as a file fails.
        WriteFile(file / "inside", "x");
        QTest::mouseClick(dialog.Ui().btnDelete, Qt::LeftButton);
        QCOMPARE(user.Texts(),
            (QStringList {Text("Are you sure to delete seleted item?"),
                Text("Delete failed, may delete file without permission")}));
        // The failure is shown with the Error caption, and the entry stays listed.
        QCOMPARE(user.boxes[1].caption, Text("Error"));
        QCOMPARE(Items(dialog.Ui().devMode), QStringList {"Live"});
    }

    void theLastPcModeSurvivesARestart()
    {
        // The temporary folder outlives both rigs, so the second one starts with the first one's
        // files and settings.
        QTemporaryDir folder;
        {
            Rig rig({.folder = folder.path(), .box = false});
            QVERIFY(rig.started);
            UserWatch user;
            PcModeDlg dialog(rig);
            for (const char* name : {"First", "Second", "Third"}) {
                dialog.Ui().txt_input->setText(name);
                // Each save adds an entry at the end and selects it.
                QTest::mouseClick(dialog.Ui().btnAdd, Qt::LeftButton);
            }
            // Third, the last saved, is at index 2.
            QCOMPARE(rig.app->Settings().ReadInt("Config", "CurrentSelectPCModeIndex", -1), 2);
            dialog.Close();
            // The close path saves the same settings document: the index stays.
            rig.Window()->CloseHandler();
            QVERIFY(rig.Config().contains("CurrentSelectPCModeIndex"));
        }
        Rig again({.folder = folder.path(), .box = false});
        QVERIFY(again.started);
        // A fresh program over the same folder finds the three files and restores index 2.
        PcModeDlg dialog(again);
        QCOMPARE(dialog.Ui().devMode->count(), 3);
        QCOMPARE(dialog.Ui().devMode->currentIndex(), 2);
        // The name field shows the restored entry's name.
        QCOMPARE(dialog.Ui().txt_input->text(), QString::fromStdString(dialog.handler.Entries()[2].name));
    }

    // --- both -----------------------------------------------------------------------------------

    void closingDuringAWirelessTaskDeliversNothing_data()
    {
        QTest::addColumn<bool>("pcMode");
        QTest::newRow("device-mode recall") << false;
        QTest::newRow("PC-mode recall") << true;
    }
    void closingDuringAWirelessTaskDeliversNothing()
    {
        QFETCH(bool, pcMode);
        Rig rig({.wireless = true});
        QVERIFY(rig.Connect(true));
        WriteFile(rig.ModeFolder() / "Live.vxm", WriteModeFileText(Preset(50, 88)));
        // The box stops answering the request each recall waits on: the data write for a PC mode,
        // the recall request for a device mode.
        const uint8_t awaited = pcMode ? CMD_WRITE_BEGIN : CMD_RECALL_MODE;
        rig.wifiBox->AddFault({boxsim::FaultKind::StopAnswering, awaited});
        QSignalSpy updates(&rig.Window()->Events(), &LinkEvents::blockChanged);
        UserWatch user;
        auto waitAndClose = [&](auto& dialog) {
            // The device-mode dialog first loads its names; the PC-mode dialog is idle at once.
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.Busy(), kLinkTimeoutMs);
            QTest::mouseClick(dialog.Ui().btnRecall, Qt::LeftButton);
            // The request has been sent and is now waiting on the silent box.
            QTRY_VERIFY_WITH_TIMEOUT(rig.wifiBox->CountRequests(awaited) >= 1, kLinkTimeoutMs);
            QVERIFY(dialog.Busy());
            // The task is running on the worker when the dialog closes.
            QVERIFY(rig.Window()->Services().jobs.IsOnWorker());
            dialog.Close();
        };
        if (pcMode) {
            PcModeDlg dialog(rig);
            waitAndClose(dialog);
        } else {
            DeviceModeDlg dialog(rig);
            waitAndClose(dialog);
        }
        QVERIFY(!rig.Window()->Services().jobs.IsBusy()); // cancelled and joined as the dialog went
        // Answering resumes so that any late reply could still come back.
        rig.wifiBox->ResumeAnswering();
        QCoreApplication::processEvents();
        // Two rounds of event processing let anything queued by a late reply arrive before the
        // checks.
        QCoreApplication::processEvents();
        QVERIFY(user.boxes.empty());
        QVERIFY(user.tips.empty());
        QVERIFY(updates.isEmpty());
        QVERIFY(!user.loadingWindowSeen);
    }

    void theModeButtonsOpenTheDialogs()
    {
        Rig rig;
        QVERIFY(rig.started);
        UserWatch user;
        // The mode buttons run their dialogs modally, so the watcher records each one and closes
        // it.
        user.closeDialogs = true;
        ModeGroup& modes = rig.Window()->Modes();
        // The PC-mode dialog opens without a box.
        modes.PcModeButton()->click(); // also without a box
        modes.DeviceModeButton()->click();
        // The device-mode button refuses while disconnected, with a text from the main window's
        // context, and opens nothing.
        QCOMPARE(user.Texts(), QStringList {vlxui::Tr("mainWindow", "Device not connected")});
        QCOMPARE(user.dialogs, QStringList {"XML_PCMODE"});
        QVERIFY(rig.Connect(false));
        modes.DeviceModeButton()->click();
        QCOMPARE(user.dialogs, (QStringList {"XML_PCMODE", "XML_DEVICEMODE"}));
        // Opening the device-mode dialog read the 16 names in 8 requests.
        QCOMPARE(rig.usbBox->CountRequests(CMD_READ_MODE_NAMES), 8);
    }

    void theLayoutsSpeakTheInterfaceLanguage()
    {
        Rig rig({.box = false});
        QVERIFY(rig.started);
        // The language command switches the interface, and dialogs opened afterwards take their
        // texts from it.
        rig.Window()->Commands().Execute(vlxshell::CmdLanguageChinese);
        {
            PcModeDlg dialog(rig);
            QCOMPARE(dialog.Ui().txt_title->text(), QString::fromUtf8("电脑模式"));
            QCOMPARE(dialog.Ui().btnDelete->text(), QString::fromUtf8("删除"));
            QCOMPARE(dialog.Ui().txt_wait->text(), QString::fromUtf8("正在调用，请稍候"));
        }
        // Back to English, so the next dialog shows the English title.
        rig.Window()->Commands().Execute(vlxshell::CmdLanguageEnglish);
        PcModeDlg dialog(rig);
        QCOMPARE(dialog.Ui().txt_title->text(), QString("PC Mode"));
    }
};

// Creates the application object the widgets need and runs each private slot as a test, with each
// _data slot supplying the rows for its test.
QTEST_MAIN(TestPresetDialogs)
#include "test_preset_dialogs.moc"
