// The main menu and the box's administration end to end, against the simulated box over USB
// (in-process backend) and over Wi-Fi (TCP and UDP on 127.0.0.1): the menu built from the link and
// the box, the key lock, the login and the user mode, the password change and the volume limit,
// each as the box receives it.

#include "WindowRig.h"

#include "common/Link/LinkChannel.h"
#include "model/Log.h"
#include "model/ParamCatalogue.h"
#include "model/ParamEditor.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/main/AdminCommands.h"
#include "ui/main/MainMenu.h"
#include "ui/main/VolumeBar.h"
#include "ui/shell/ShellIds.h"
#include "ui/widgets/NySlider.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <mutex>

using namespace windowrig;

namespace {

// Looks up the translation of a source text through vlxui::Tr without a dialog context. The
// expected messages are built with it, so a test compares the text the user actually sees in the
// current language, not the untranslated source.
QString Shared(const char* source)
{
    return vlxui::Tr(source);
}

// Every box of the rig (USB and Wi-Fi) gets the same state.
template<typename F> void EditBoxes(Rig& rig, F edit)
{
    // Both boxes get the same edit so that a data row behaves the same whichever link it connects
    // over. The Wi-Fi box exists in every rig this file builds, because the USB rows edit it too.
    rig.Box().Edit(edit);
    rig.wifiBox->Edit(edit);
}

void SetOnBox(boxsim::SimBoxState& s, int param, uint16_t value)
{
    // The value is stored in both the working and the sing block of the simulated state, so the
    // box reports it consistently whichever block a request reads. The key-lock and login checks
    // later read only the working block.
    for (ParamBlock* block : {&s.working, &s.sing})
        StoreParam(param, value, *block);
}

// Shows the window and connects it over the given link.
bool ShowConnected(Rig& rig, bool wireless)
{
    // A failed Show is reported as false before any button is pressed, so the caller's QVERIFY
    // fails at its own line.
    if (!rig.Show())
        return false;
    NyCheckButton* button = wireless ? rig.Modes().WirelessButton() : rig.Modes().UsbButton();
    Press(button);
    // Waits up to 15 seconds for the pressed mode button to report the connection, since the link
    // opens asynchronously. A false result means the link never came up in that time.
    return QTest::qWaitFor([&] { return Connected(rig, button); }, 15000);
}

boxsim::SimBox& LinkedBox(Rig& rig, bool wireless)
{
    // Requests and state must be read from the box at the other end of the chosen link. A USB row
    // reads rig.Box(), and a Wi-Fi row reads the TCP/UDP box.
    return wireless ? *rig.wifiBox : rig.Box();
}

MainMenu& OpenMenu(Rig& rig)
{
    MainMenu& menu = rig.Window()->Menu();
    // Emitting aboutToShow makes the menu rebuild itself from the link and the box as they are
    // now. Every call does this, so a test that changes the mode or the link and calls OpenMenu
    // again sees the new items.
    emit menu.aboutToShow(); // what showing it does first
    return menu;
}

// Chooses a menu item as the user does; modal windows it opens run inside.
void Choose(Rig& rig, int command)
{
    // Action returns null for an item the current menu does not hold; for example, the volume
    // limit item in user mode.
    QAction* item = OpenMenu(rig).Action(command);
    QVERIFY2(item != nullptr, qPrintable(QString("no item %1").arg(command)));
    // trigger runs the command synchronously. Any login, password or volume dialog it opens is
    // handled by the ModalWatcher scripts before Choose returns, so the caller can check the
    // results straight after.
    item->trigger();
}

// The commands of the menu's top level, separators as 0, in order.
QList<int> TopLevel(const MainMenu& menu)
{
    QList<int> ids;
    // A separator is written as 0 and any other entry as its command id from the action's data.
    // For example, {5, 0, 3, 4} is item 5, a separator, then items 3 and 4.
    for (const QAction* action : menu.actions())
        ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    return ids;
}

template<typename T> T* Child(QDialog* dialog, const char* name)
{
    // A missing child only logs a warning and returns null. The caller's next use of it then fails
    // the test at that point.
    T* child = dialog->findChild<T*>(name);
    if (child == nullptr)
        qWarning("no child %s", name);
    return child;
}

// The login script: types the text and presses OK. When the text is refused, waits for the
// reason, records it with the focused control and cancels.
struct LoginAttempt
{
    explicit LoginAttempt(QString text)
        : typed(std::move(text))
    { }
    // The text the script types into the password edit, digit by digit, so the edit's own input
    // limits apply.
    QString typed;
    QString refusal; // the red text after OK; empty when the dialog ended
    // True when the dialog gave the focus back to the password edit after refusing.
    bool focusInEdit = false;
};

ModalWatcher::Script TypeLogin(LoginAttempt& attempt)
{
    // The script keeps the attempt by reference. The LoginAttempt must stay alive until the dialog
    // has run, which the tests ensure by keeping it local around Choose.
    return [&attempt](QDialog* dialog) {
        auto* edit = Child<QLineEdit>(dialog, "txt_pwd");
        // The edit is cleared first so each run of the script starts from an empty field, even
        // when a dialog is reused for several attempts.
        edit->clear();
        QTest::keyClicks(edit, attempt.typed);
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        auto* message = Child<QLabel>(dialog, "txt_msg");
        // OK either closes the dialog (accepted) or writes a reason into txt_msg. The wait for
        // either of the two can take up to 15 seconds because the password check may need a round
        // trip to the box.
        QVERIFY(QTest::qWaitFor([&] { return !dialog->isVisible() || !message->text().isEmpty(); }, 15000));
        if (!dialog->isVisible())
            return;
        attempt.refusal = message->text();
        attempt.focusInEdit = dialog->focusWidget() == edit;
        // Cancel closes the refused dialog so the modal loop inside Choose can return.
        QTest::mouseClick(Child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
    };
}

// The password dialog's script: the three texts set as they are (beyond the edits' typing limit),
// OK, then the reason and the focus when refused, and Cancel.
struct PasswordAttempt
{
    PasswordAttempt(QString oldPassword, QString newPassword, QString confirmed)
        : oldText(std::move(oldPassword))
        , newText(std::move(newPassword))
        , confirmation(std::move(confirmed))
    { }
    QString oldText;
    QString newText;
    QString confirmation;
    // The dialog's heading, which tells the key password change apart from the administrator
    // password change.
    QString title;
    // The red text after OK, or empty when the dialog closed.
    QString refusal;
    QString focused; // object name of the control with the focus after a refusal
};

ModalWatcher::Script FillPasswords(PasswordAttempt& attempt)
{
    return [&attempt](QDialog* dialog) {
        // The title is read before anything is filled in so the test can check which password the
        // dialog was opened for.
        attempt.title = Child<QLabel>(dialog, "txt_title")->text();
        // setText bypasses the edits' typing limits. This lets the checks on length and on
        // non-digit input be reached with texts a user could not type.
        Child<QLineEdit>(dialog, "txt_pwd_origin")->setText(attempt.oldText);
        Child<QLineEdit>(dialog, "txt_pwd_new1")->setText(attempt.newText);
        Child<QLineEdit>(dialog, "txt_pwd_new2")->setText(attempt.confirmation);
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        auto* message = Child<QLabel>(dialog, "txt_msg");
        QVERIFY(QTest::qWaitFor([&] { return !dialog->isVisible() || !message->text().isEmpty(); }, 15000));
        if (!dialog->isVisible())
            return;
        attempt.refusal = message->text();
        // An empty string stands for no focused control at all.
        attempt.focused = dialog->focusWidget() != nullptr ? dialog->focusWidget()->objectName() : QString();
        QTest::mouseClick(Child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
    };
}

// The digits a CMD_SET_PASSWORD request carried: byte 4 says which, then the digit values.
std::vector<int> SentPassword(boxsim::SimBox& box)
{
    // Only the last password request counts. With retries the box may hold several, and the last
    // one is the request it acted on.
    std::vector<Frame> requests = box.Requests(CMD_SET_PASSWORD);
    if (requests.empty())
        return {};
    Frame request = requests.back();
    // The copy is passed through ScramblePayload with the box's own key before any digit is read,
    // so the bytes compared are the ones the box interprets.
    ScramblePayload(box.State().key, request);
    std::vector<int> sent {request[4]};
    // Byte 4 equal to 2 means six digits from byte 5 on, and any other value means four digits
    // from byte 11. For example, the key change in aKeyPasswordReachesTheBoxAsDigits yields {1, 9,
    // 7, 5, 3}. The administrator change yields {2, 1, 3, 5, 7, 9, 0}.
    const size_t first = request[4] == 2 ? 5 : 11;
    const size_t count = request[4] == 2 ? 6 : 4;
    for (size_t i = first; i < first + count; ++i)
        sent.push_back(request[i]);
    return sent;
}

// Collects what the process logs and traces while alive.
class LogLines
{
public:
    LogLines()
    {
        // Replaces the process log sink for as long as this object lives, so only records written
        // after construction are collected.
        vlxlog::SetSink([this](const vlxlog::Record& record) {
            // The lock guards the list against a record arriving while Lines copies it.
            std::lock_guard lock(m_mutex);
            m_lines.push_back(QString::fromStdString(record.text));
        });
    }
    // Setting an empty sink on destruction stops records from reaching this object after it is
    // gone.
    ~LogLines() { vlxlog::SetSink({}); }
    QStringList Lines() const
    {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

// Counts the change sets of the edit path.
class EditCounter : public IEditListener
{
public:
    // Stores the rows of each change set in the order they arrive. A test can then count the sets
    // and check the order of the rows inside each one.
    void OnEdit(const ChangeSet& changes) override { sets.push_back(changes.Rows()); }
    std::vector<std::vector<RowChange>> sets;
};

} // namespace

// Each slot builds its own Rig, so the window, the simulated boxes and their request logs start
// fresh. A ModalWatcher answers the dialogs the commands open by their object name and records the
// shown counts, the message boxes and whether the loading window appeared.
class TestAdminMenu : public QObject
{
    Q_OBJECT

private slots:
    // --- the menu -----------------------------------------------------------------------------

    void menuFollowsTheLinkAndTheBox_data()
    {
        QTest::addColumn<bool>("connect");
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("lock");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<bool>("locked");
        // The expected top-level ids, with 0 as a separator. The USB lists differ from the Wi-Fi
        // ones only by item 80, and the administrator lists add items 16 and 20 to the user ones.
        const QList<int> user {5, 0, 3, 4, 0, 70, 90, 0, 95, 96, 0, 100, 93, 94, 63};
        const QList<int> userUsb {5, 0, 3, 4, 0, 70, 90, 0, 95, 96, 0, 80, 100, 93, 94, 63};
        const QList<int> adminUsb {5, 0, 16, 3, 4, 20, 0, 70, 90, 0, 95, 96, 0, 80, 100, 93, 94, 63};
        const QList<int> adminWifi {5, 0, 16, 3, 4, 20, 0, 70, 90, 0, 95, 96, 0, 100, 93, 94, 63};
        // Disconnected, the menu takes no state from the box. The mode and lock written to the box
        // are ignored, so the user list appears with the key lock unchecked.
        QTest::newRow("disconnected") << false << false << 0x80 << 0x80 << user << false;
        // Mode 0x80 rows expect the administrator list, and lock 0x80 rows expect the key lock
        // checked. This row pairs an administrator with unlocked keys.
        QTest::newRow("usb administrator") << true << false << 0x80 << 0 << adminUsb << false;
        QTest::newRow("usb user, keys locked") << true << false << 0 << 0x80 << userUsb << true;
        QTest::newRow("wifi administrator") << true << true << 0x80 << 0x80 << adminWifi << true;
        QTest::newRow("wifi user") << true << true << 0 << 0 << user << false;
    }
    void menuFollowsTheLinkAndTheBox()
    {
        QFETCH(bool, connect);
        QFETCH(bool, wireless);
        QFETCH(int, mode);
        QFETCH(int, lock);
        QFETCH(QList<int>, items);
        QFETCH(bool, locked);
        Rig rig({.wireless = wireless});
        EditBoxes(rig, [&](boxsim::SimBoxState& s) {
            SetOnBox(s, epi_SysControl_Mode, static_cast<uint16_t>(mode));
            SetOnBox(s, epi_SysAutoKeyLockMode, static_cast<uint16_t>(lock));
        });
        ModalWatcher watcher;
        // The disconnected row only shows the window. The other rows wait for the link so the menu
        // can read the box's mode and lock.
        QVERIFY(connect ? ShowConnected(rig, wireless) : rig.Show());

        MainMenu& menu = OpenMenu(rig);
        QCOMPARE(TopLevel(menu), items);
        // Whether the expected list holds the volume limit item decides the administrator checks
        // that follow: menu kind, object name, the checked mode item and the two password items.
        const bool administrator = items.contains(vlxmenu::CmdVolumeLimit);
        QCOMPARE(menu.IsAdministratorMenu(), administrator);
        QCOMPARE(menu.objectName(), QString(administrator ? "menu_main_admin" : "menu_main"));
        QCOMPARE(menu.Action(vlxmenu::CmdUserMode)->isChecked(), !administrator);
        QCOMPARE(menu.Action(vlxmenu::CmdAdministratorMode)->isChecked(), administrator);
        QCOMPARE(menu.Action(vlxmenu::CmdKeyLock)->isChecked(), locked);
        // The key lock item keeps the same text whether checked or not. Its state shows only
        // through the check mark.
        QCOMPARE(menu.Action(vlxmenu::CmdKeyLock)->text(), Shared("Enable Key Lock"));
        QCOMPARE(menu.Action(vlxshell::CmdLanguageChinese)->isChecked(), true);
        QCOMPARE(menu.Action(vlxshell::CmdSkinFirst)->isChecked(), true);
        QCOMPARE(menu.Action(vlxmenu::CmdChangeKeyPassword) != nullptr, administrator);
        QCOMPARE(menu.Action(vlxmenu::CmdChangeAdminPassword) != nullptr, administrator);
        // The network item exists only on some rows, so its text is checked only when the menu has
        // it.
        if (QAction* network = menu.Action(vlxmenu::CmdNetworkSetting))
            QCOMPARE(network->text(), Shared("NetWork Setting"));
        // No row may raise a message box, since building the menu must not need a command to run.
        QVERIFY(watcher.messages.empty());
    }

    void theMenuIsRebuiltWhenTheBoxChanges()
    {
        Rig rig;
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, false));
        // The default simulated box starts in the administrator mode.
        QVERIFY(OpenMenu(rig).IsAdministratorMenu());
        // Only the PC's model changes here, not the box. The next OpenMenu must rebuild from the
        // model alone and drop to the user menu.
        rig.Facade().Model().StoreAcceptedValue(epi_SysControl_Mode, 0); // as a passing write does
        QVERIFY(!OpenMenu(rig).IsAdministratorMenu());
        QVERIFY(OpenMenu(rig).Action(vlxmenu::CmdVolumeLimit) == nullptr);
        // Pressing the button of the open link a second time closes it, and the menu rebuilt
        // afterwards loses the USB-only network item.
        Press(rig.Modes().UsbButton()); // closes the link
        QVERIFY(!rig.Facade().IsLinkOpen());
        QVERIFY(OpenMenu(rig).Action(vlxmenu::CmdNetworkSetting) == nullptr);
    }

    void commandsThatNeedTheBoxSayItIsNotConnected_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("User") << int(vlxmenu::CmdUserMode);
        QTest::newRow("Administrators") << int(vlxmenu::CmdAdministratorMode);
        QTest::newRow("Enable Key Lock") << int(vlxmenu::CmdKeyLock);
    }
    void commandsThatNeedTheBoxSayItIsNotConnected()
    {
        QFETCH(int, command);
        Rig rig;
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        // The reject script is there only so a login dialog cannot block the test. The check below
        // expects it never to be shown.
        watcher.OnShown("XML_LOGIN", [](QDialog* dialog) { dialog->reject(); });
        Choose(rig, command);
        // The disconnected check comes before the login: one message, no login dialog and no
        // parameter write reaching the box.
        QTRY_COMPARE(watcher.messages, std::vector<QString> {Shared("Device not connected")});
        QCOMPARE(watcher.shown["XML_LOGIN"], 0);
        QCOMPARE(rig.Box().CountRequests(CMD_SET_PARAMS), 0);
    }

    void passwordCommandsWithoutTheBoxSayItIsNotConnected()
    {
        // Their items live in the administrator menu only; the commands check the link all the same.
        Rig rig;
        QVERIFY(rig.Show());
        ModalWatcher watcher;
        watcher.OnShown("XML_CHANGEPWD", [](QDialog* dialog) { dialog->reject(); });
        // Execute is called directly because, without a link, the menu holds neither password
        // item.
        rig.Window()->Admin().Execute(vlxmenu::CmdChangeKeyPassword);
        rig.Window()->Admin().Execute(vlxmenu::CmdChangeAdminPassword);
        // Each command raises its own message, so two are expected. The second, from the
        // administrator password command, is checked for the not-connected text.
        QTRY_COMPARE(watcher.messages.size(), size_t(2));
        QCOMPARE(watcher.messages[1], Shared("Device not connected"));
        QCOMPARE(watcher.shown["XML_CHANGEPWD"], 0);
    }

    // --- key lock -------------------------------------------------------------------------------

    void keyLockTurnsTheBoxsLockAround_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("after");
        // Each row gives the lock state before, whether the box refuses the write, the message
        // expected and the lock state after. On a refusal the state stays as it was.
        QTest::newRow("usb, locked") << false << 0x80 << false << "Key unlock" << 0;
        QTest::newRow("usb, unlocked") << false << 0 << false << "Key locked" << 0x80;
        QTest::newRow("usb, refused") << false << 0 << true << "Set key lock status failed" << 0;
        QTest::newRow("wifi, locked") << true << 0x80 << false << "Key unlock" << 0;
        QTest::newRow("wifi, refused") << true << 0x80 << true << "Set key lock status failed" << 0x80;
    }
    void keyLockTurnsTheBoxsLockAround()
    {
        QFETCH(bool, wireless);
        QFETCH(int, before);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        QFETCH(int, after);
        Rig rig({.wireless = wireless});
        EditBoxes(rig, [&](boxsim::SimBoxState& s) {
            SetOnBox(s, epi_SysAutoKeyLockMode, static_cast<uint16_t>(before));
        });
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        if (refused)
            box.AddFault({boxsim::FaultKind::Refuse, CMD_SET_PARAMS, 1, boxsim::kAlways});

        Choose(rig, vlxmenu::CmdKeyLock);
        QTRY_COMPARE_WITH_TIMEOUT(
            watcher.messages, std::vector<QString> {Shared(message.toUtf8().constData())}, 15000);
        QCOMPARE(int(GetParam(epi_SysAutoKeyLockMode, box.State().working)), after);
        // The box's working block and the PC model must agree afterwards. Both hold the new state
        // on success and the old one on a refusal.
        QCOMPARE(int(rig.app->Model().GetParam(epi_SysAutoKeyLockMode)), after);
        QVERIFY(box.CountRequests(CMD_SET_PARAMS) >= 1);
        // Even a refused write must have been sent at least once. The last request is decoded as
        // the write the box saw.
        Frame request = box.Requests(CMD_SET_PARAMS).back();
        QCOMPARE(int(request[4]), 1); // one record: SysAutoKeyLockMode, one byte, the new state
        // Bytes 5 and 6 are the parameter's offset, low byte first. For example, an offset of
        // 0x0123 would arrive as 0x23 then 0x01.
        QCOMPARE(int(request[5] | request[6] << 8), g_ParamDesc[epi_SysAutoKeyLockMode].offset);
        // Byte 8 carries the toggled state: 0x80 when the lock was 0, and 0 otherwise, even when
        // the box refuses it.
        QCOMPARE(int(request[8]), before == 0 ? 0x80 : 0);
        QCOMPARE(OpenMenu(rig).Action(vlxmenu::CmdKeyLock)->isChecked(), after == 0x80);
        // The job runner must be idle before the loading check, so the loading window has had its
        // chance to appear and close.
        QTRY_VERIFY(!rig.Window()->Services().jobs.IsBusy());
        // Only the Wi-Fi rows expect the loading window to have shown during the command.
        QCOMPARE(watcher.loadingSeen, wireless);
    }

    // --- login and user mode --------------------------------------------------------------------

    void administratorsLogsInWithTheBoxsDigits_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::newRow("usb") << false;
        QTest::newRow("wifi") << true;
    }
    void administratorsLogsInWithTheBoxsDigits()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        EditBoxes(rig, [](boxsim::SimBoxState& s) {
            // The box's administrator digits, which the typed text "314159" must match digit for
            // digit.
            s.adminPassword = {3, 1, 4, 1, 5, 9};
            // The box starts in mode 0 so that choosing the administrator mode needs a login and a
            // write.
            SetOnBox(s, epi_SysControl_Mode, 0);
        });
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        QVERIFY(!OpenMenu(rig).IsAdministratorMenu());

        LoginAttempt attempt("314159");
        watcher.OnShown("XML_LOGIN", TypeLogin(attempt));
        Choose(rig, vlxmenu::CmdAdministratorMode);
        // The login dialog is shown once, and the empty refusal means it closed on OK.
        QCOMPARE(watcher.shown["XML_LOGIN"], 1);
        QCOMPARE(attempt.refusal, QString());
        QVERIFY(rig.Facade().Session().AdminLoggedIn());
        // The box reaches mode 0x80 through the mode write that follows the login.
        QTRY_COMPARE_WITH_TIMEOUT(int(GetParam(epi_SysControl_Mode, box.State().working)), 0x80, 15000);
        // The box holds the mode before the job stores it on the PC: the menu is opened once the
        // job has ended, as the modal loading window makes the user wait.
        QTRY_VERIFY(!rig.Window()->Services().jobs.IsBusy());
        QVERIFY(OpenMenu(rig).IsAdministratorMenu());
        // The login reads the box's passwords exactly once.
        QCOMPARE(box.CountRequests(CMD_READ_PASSWORDS), 1);
        QVERIFY(watcher.messages.empty());
    }

    void theLoginRefusesWhatIsNotThePassword_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("passwordReads");
        // A wrong digit needs the box's digits to be found wrong, so one password read. Wrong
        // lengths and empty input are refused before any read.
        QTest::newRow("one digit wrong") << false << "314158"
                                         << "Password is incorrect" << 1;
        QTest::newRow("one digit wrong, wifi") << true << "314158"
                                               << "Password is incorrect" << 1;
        QTest::newRow("five digits") << false << "31415"
                                     << "Password of 6 numbers" << 0;
        QTest::newRow("nothing") << false << ""
                                 << "Please enter old password" << 0;
    }
    void theLoginRefusesWhatIsNotThePassword()
    {
        QFETCH(bool, wireless);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(int, passwordReads);
        Rig rig({.wireless = wireless});
        EditBoxes(rig, [](boxsim::SimBoxState& s) {
            s.adminPassword = {3, 1, 4, 1, 5, 9};
            SetOnBox(s, epi_SysControl_Mode, 0);
        });
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        // Clearing the log drops the connection's own requests, so the counts below cover only the
        // login.
        box.ClearLog();

        LoginAttempt attempt(typed);
        watcher.OnShown("XML_LOGIN", TypeLogin(attempt));
        Choose(rig, vlxmenu::CmdAdministratorMode);
        QCOMPARE(attempt.refusal, Shared(refusal.toUtf8().constData()));
        // After a refusal the focus must be back in the password edit so the user can type again.
        QVERIFY(attempt.focusInEdit);
        QVERIFY(!rig.Facade().Session().AdminLoggedIn());
        QCOMPARE(box.CountRequests(CMD_READ_PASSWORDS), passwordReads);
        // A refused login must write nothing. The box stays in mode 0 and no parameter request is
        // sent.
        QCOMPARE(box.CountRequests(CMD_SET_PARAMS), 0);
        QCOMPARE(int(GetParam(epi_SysControl_Mode, box.State().working)), 0);
        QVERIFY(watcher.messages.empty());
    }

    void afterUserTheLoginIsAskedAgain()
    {
        Rig rig;
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, false));
        // The default simulated box accepts "888888" as the administrator password.
        LoginAttempt attempt("888888"); // the box's factory password
        watcher.OnShown("XML_LOGIN", TypeLogin(attempt));

        // The user mode command also asks for the login while nobody is logged in, and switches
        // the box to mode 0 once the login is accepted.
        Choose(rig, vlxmenu::CmdUserMode); // nobody has logged in yet: asked
        QCOMPARE(watcher.shown["XML_LOGIN"], 1);
        QCOMPARE(int(GetParam(epi_SysControl_Mode, rig.Box().State().working)), 0);
        // Switching to user ends the login. The next administrator command must ask again.
        QVERIFY2(!rig.Facade().Session().AdminLoggedIn(), "switching to user ends the login");

        Choose(rig, vlxmenu::CmdAdministratorMode); // asked again
        QCOMPARE(watcher.shown["XML_LOGIN"], 2);
        QCOMPARE(int(GetParam(epi_SysControl_Mode, rig.Box().State().working)), 0x80);
        // A third choice while logged in goes straight through, with the shown count still 2.
        Choose(rig, vlxmenu::CmdAdministratorMode); // logged in: not asked
        QCOMPARE(watcher.shown["XML_LOGIN"], 2);
        // Two logins read the box's passwords only once.
        QCOMPARE(rig.Box().CountRequests(CMD_READ_PASSWORDS), 1);
        QVERIFY(watcher.messages.empty());
    }

    void aReconnectAsksAgain()
    {
        Rig rig;
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, false));
        LoginAttempt attempt("888888");
        watcher.OnShown("XML_LOGIN", TypeLogin(attempt));
        Choose(rig, vlxmenu::CmdAdministratorMode);
        QCOMPARE(watcher.shown["XML_LOGIN"], 1);
        QVERIFY(rig.Facade().Session().AdminLoggedIn());

        Press(rig.Modes().UsbButton()); // disconnect
        // Closing the link ends the login, so the reconnected session starts logged out and the
        // next administrator command asks again.
        QVERIFY(!rig.Facade().Session().AdminLoggedIn());
        Press(rig.Modes().UsbButton()); // and connect again
        // Connected is checked once, without waiting, right after the press.
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
        Choose(rig, vlxmenu::CmdAdministratorMode);
        QCOMPARE(watcher.shown["XML_LOGIN"], 2);
        QVERIFY(watcher.messages.empty());
    }

    void aFailedModeSwitchSaysSo()
    {
        Rig rig;
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, false));
        LoginAttempt attempt("888888");
        watcher.OnShown("XML_LOGIN", TypeLogin(attempt));
        // The box refuses every parameter write, so the accepted login is followed by a failed
        // mode switch.
        rig.Box().AddFault({boxsim::FaultKind::Refuse, CMD_SET_PARAMS, 1, boxsim::kAlways});
        Choose(rig, vlxmenu::CmdUserMode);
        QTRY_COMPARE(watcher.messages, std::vector<QString> {Shared("Set user mode failed")});
        // The PC keeps mode 0x80 after the failed switch, so the menu still shows the
        // administrator items.
        QCOMPARE(int(rig.app->Model().GetParam(epi_SysControl_Mode)), 0x80);
    }

    // --- password change ------------------------------------------------------------------------

    void thePasswordDialogChecksInItsOrder_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("boxRefuses"); // the box answers the new digits with a refusal
        QTest::addColumn<int>("sent"); // password requests the box received
        const int key = vlxmenu::CmdChangeKeyPassword;
        const int admin = vlxmenu::CmdChangeAdminPassword;
        // The rows follow the dialog's order of checks. Presence of the old and new text comes
        // first, then whether the confirmation matches, whether only digits were given, the length
        // of the new password, the length of the old one, and last the old password against the
        // box. Each row's focus is the control the dialog sends the user back to.
        QTest::newRow("old empty") << key << ""
                                   << ""
                                   << "1234"
                                   << "Please enter old password"
                                   << "txt_pwd_origin" << false << 0;
        QTest::newRow("new empty") << key << "2468"
                                   << ""
                                   << "1234"
                                   << "Please enter new password"
                                   << "txt_pwd_new1" << false << 0;
        QTest::newRow("confirmation differs") << key << "2468"
                                              << "1234"
                                              << "1235"
                                              << "Confirm password do not match"
                                              << "txt_pwd_new1" << false << 0;
        QTest::newRow("not only digits") << key << "2468"
                                         << "12a4"
                                         << "12a4"
                                         << "Please enter only numeric characters"
                                         << "txt_pwd_new1" << false << 0;
        QTest::newRow("six digits for the key") << key << "2468"
                                                << "123456"
                                                << "123456"
                                                << "Password of 4 numbers"
                                                << "txt_pwd_new1" << false << 0;
        // The old key password checked for length: three digits where four are needed.
        QTest::newRow("old too short") << key << "246"
                                       << "1234"
                                       << "1234"
                                       << "Password of 4 numbers"
                                       << "txt_pwd_origin" << false << 0;
        QTest::newRow("four digits for the administrator") << admin << "135790"
                                                           << "1234"
                                                           << "1234"
                                                           << "Password of 6 numbers"
                                                           << "txt_pwd_new1" << false << 0;
        // An old password with a letter counts as wrong, with no separate numeric-characters
        // message.
        QTest::newRow("old with a letter") << key << "24a8"
                                           << "1234"
                                           << "1234"
                                           << "Old password is incorrect"
                                           << "txt_pwd_origin" << false << 0;
        QTest::newRow("old wrong") << admin << "135791"
                                   << "000000"
                                   << "000000"
                                   << "Old password is incorrect"
                                   << "txt_pwd_origin" << false << 0;
        // Reply code 3: the checks pass and the new digits go out, but the box refuses every attempt
        // of the USB link; the dialog stays open with its reason and the focus where it was.
        QTest::newRow("refused by the box") << key << "2468"
                                            << "1357"
                                            << "1357"
                                            << "Password change failed, please try again later"
                                            << "btnOK" << true << LinkChannel::AttemptsFor(LinkKind::Usb);
    }
    void thePasswordDialogChecksInItsOrder()
    {
        QFETCH(int, command);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, confirmation);
        QFETCH(QString, refusal);
        QFETCH(QString, focused);
        QFETCH(bool, boxRefuses);
        QFETCH(int, sent);
        Rig rig;
        // The dialog checks the old text against these digits. Key password rows use 2468 and
        // administrator rows use 135790.
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            s.adminPassword = {1, 3, 5, 7, 9, 0};
            s.keyPassword = {2, 4, 6, 8};
        });
        if (boxRefuses)
            rig.Box().AddFault({boxsim::FaultKind::Refuse, CMD_SET_PASSWORD, 1, boxsim::kAlways});
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, false));
        PasswordAttempt attempt(oldText, newText, confirmation);
        watcher.OnShown("XML_CHANGEPWD", FillPasswords(attempt));
        Choose(rig, command);
        QCOMPARE(watcher.shown["XML_CHANGEPWD"], 1);
        // The length message is translated in the dialog's own context with a %d placeholder,
        // unlike the other messages.
        QString expected = vlxui::Tr("XML_CHANGEPWD", "Password of %d numbers");
        if (!refusal.startsWith("Password of"))
            expected = Shared(refusal.toUtf8().constData());
        else
            expected.replace("%d", refusal.mid(12, 1));
        QCOMPARE(attempt.refusal, expected);
        QCOMPARE(attempt.focused, focused);
        QCOMPARE(attempt.title,
            Shared(
                command == vlxmenu::CmdChangeKeyPassword ? "Change Key Password" : "Change Admin Password"));
        // Only the box-refused row sends anything. All other rows must stop at the dialog's
        // checks, leaving the box's key password at 2468 in every row.
        QCOMPARE(rig.Box().CountRequests(CMD_SET_PASSWORD), sent);
        // Even the box-refused row leaves the key password at 2468.
        QCOMPARE(rig.Box().State().keyPassword, (std::array<uint8_t, 4> {2, 4, 6, 8}));
        QVERIFY(watcher.messages.empty());
    }

    void aKeyPasswordReachesTheBoxAsDigits_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::newRow("usb") << false;
        QTest::newRow("wifi") << true;
    }
    void aKeyPasswordReachesTheBoxAsDigits()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        // Only the key password is set. The change must also pass its check of the old text,
        // "2468", against these digits.
        EditBoxes(rig, [](boxsim::SimBoxState& s) { s.keyPassword = {2, 4, 6, 8}; });
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        PasswordAttempt attempt("2468", "9753", "9753");
        watcher.OnShown("XML_CHANGEPWD", FillPasswords(attempt));
        Choose(rig, vlxmenu::CmdChangeKeyPassword);
        QCOMPARE(attempt.refusal, QString());
        QTRY_COMPARE_WITH_TIMEOUT(
            watcher.messages, std::vector<QString> {Shared("Password has been updated")}, 15000);
        // Byte 4 is 1 for the key password, followed by its four digits.
        QCOMPARE(SentPassword(box), (std::vector<int> {1, 9, 7, 5, 3}));
        // The box's stored key password becomes the new digits.
        QCOMPARE(box.State().keyPassword, (std::array<uint8_t, 4> {9, 7, 5, 3}));
    }

    void afterAnAdminPasswordChangeTheLoginTakesTheNewOne()
    {
        Rig rig;
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, false));
        // The box's default administrator password is replaced by 135790.
        PasswordAttempt change("888888", "135790", "135790");
        watcher.OnShown("XML_CHANGEPWD", FillPasswords(change));
        Choose(rig, vlxmenu::CmdChangeAdminPassword);
        QTRY_COMPARE(watcher.messages, std::vector<QString> {Shared("Password has been updated")});
        QCOMPARE(SentPassword(rig.Box()), (std::vector<int> {2, 1, 3, 5, 7, 9, 0}));

        LoginAttempt old("888888");
        watcher.OnShown("XML_LOGIN", TypeLogin(old));
        // The user mode command asks for the login because the password change did not log anybody
        // in.
        Choose(rig, vlxmenu::CmdUserMode);
        // The old password is refused after the change.
        QCOMPARE(old.refusal, Shared("Password is incorrect"));
        LoginAttempt renewed("135790");
        watcher.OnShown("XML_LOGIN", TypeLogin(renewed));
        Choose(rig, vlxmenu::CmdUserMode);
        QCOMPARE(renewed.refusal, QString());
        // The new password is accepted, and the box switches to mode 0.
        QTRY_COMPARE(int(GetParam(epi_SysControl_Mode, rig.Box().State().working)), 0);
        QCOMPARE(rig.Box().CountRequests(CMD_READ_PASSWORDS), 1); // the digits were read once
    }

    void passwordsStayOutOfTheLog_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::newRow("usb") << false;
        QTest::newRow("wifi") << true;
    }
    void passwordsStayOutOfTheLog()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        EditBoxes(rig, [](boxsim::SimBoxState& s) { s.adminPassword = {3, 1, 4, 1, 5, 9}; });
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        // A spoilt reply to each password request: the link reports it, and tries again.
        box.AddFault({boxsim::FaultKind::CorruptCheck, CMD_READ_PASSWORDS});
        box.AddFault({boxsim::FaultKind::CorruptCheck, CMD_SET_PASSWORD});
        // The log collector is created after the connection, so it covers only the login and the
        // password change.
        LogLines log;

        LoginAttempt wrong("314158");
        watcher.OnShown("XML_LOGIN", TypeLogin(wrong));
        Choose(rig, vlxmenu::CmdAdministratorMode);
        // The wrong login still goes through the faulty password read before being refused.
        QCOMPARE(wrong.refusal, Shared("Password is incorrect"));
        PasswordAttempt change("314159", "271828", "271828");
        watcher.OnShown("XML_CHANGEPWD", FillPasswords(change));
        Choose(rig, vlxmenu::CmdChangeAdminPassword);
        QTRY_COMPARE_WITH_TIMEOUT(
            watcher.messages, std::vector<QString> {Shared("Password has been updated")}, 15000);
        // The change is complete: the box holds 271828 as its administrator digits.
        QCOMPARE(box.State().adminPassword, (std::array<uint8_t, 6> {2, 7, 1, 8, 2, 8}));

        const QStringList lines = log.Lines();
        // At least two CheckReply lines prove both faults were hit and logged. The full log is
        // printed if they were not.
        QVERIFY2(lines.filter("CheckReply").size() >= 2, qPrintable(lines.join('\n')));
        for (const QString& line : lines) {
            // No line may hold a typed password, the box's old digits or the new digits, either as
            // one text or as space-separated digits.
            for (const char* secret : {"314158", "314159", "271828", "3 1 4 1 5 9", "2 7 1 8 2 8"})
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
    }

    // --- volume limit ---------------------------------------------------------------------------

    void aStartStaysWithinItsLimit_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::newRow("usb") << false;
        QTest::newRow("wifi") << true;
    }
    void aStartStaysWithinItsLimit()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        EditBoxes(rig, [](boxsim::SimBoxState& s) {
            // Music: start 20 under a limit of 50. MIC: start 40 under a limit of 70.
            SetOnBox(s, epi_SysMusicLimterVolume, 50);
            SetOnBox(s, epi_SysMusicStartVolume, 20);
            SetOnBox(s, epi_SysMicStartVolume, 40);
            SetOnBox(s, epi_SysMicLimterVolume, 70);
        });
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        EditCounter edits;
        // The listener is attached after the connection so only the dialog's edits are counted.
        rig.Window()->Services().editor.AddListener(&edits);

        QString shownMusicStart;
        QString shownMicStart;
        watcher.OnShown("VolumeLimitWindow", [&](QDialog* dialog) {
            QCOMPARE(Child<QLabel>(dialog, "txt_music_limit")->text(), QString("50"));
            auto* musicStart = Child<NySlider>(dialog, "sld_music_start");
            // A start above its limit is clamped. A move to 60 under a limit of 50 leaves the
            // slider and its label at 50.
            musicStart->UserSetValue(60);
            QCOMPARE(musicStart->GetValue(), 50);
            shownMusicStart = Child<QLabel>(dialog, "txt_music_start")->text();
            // Lowering the MIC limit to 30, below the MIC start of 40, pulls the start down to 30
            // with it.
            Child<NySlider>(dialog, "sld_mic_limit")->UserSetValue(30);
            QCOMPARE(Child<NySlider>(dialog, "sld_mic_start")->GetValue(), 30);
            shownMicStart = Child<QLabel>(dialog, "txt_mic_start")->text();
            QTest::mouseClick(Child<QToolButton>(dialog, "btn_close"), Qt::LeftButton);
        });
        Choose(rig, vlxmenu::CmdVolumeLimit);
        QCOMPARE(watcher.shown["VolumeLimitWindow"], 1);
        // The listener is removed before the checks so later edits cannot change the counts.
        rig.Window()->Services().editor.RemoveListener(&edits);
        QCOMPARE(shownMusicStart, QString("50"));
        QCOMPARE(shownMicStart, QString("30"));

        // Each move one change set: the MIC limit's takes its start down first.
        QCOMPARE(edits.sets.size(), size_t(2));
        QCOMPARE(edits.sets[0].size(), size_t(1));
        QCOMPARE(edits.sets[0][0].row, int(epi_SysMusicStartVolume));
        QCOMPARE(edits.sets[1].size(), size_t(2));
        QCOMPARE(edits.sets[1][0].row, int(epi_SysMicStartVolume));
        QCOMPARE(edits.sets[1][1].row, int(epi_SysMicLimterVolume));

        // The box receives the new values over the link. The wait allows 15 seconds for Wi-Fi.
        QTRY_COMPARE_WITH_TIMEOUT(int(GetParam(epi_SysMicLimterVolume, box.State().working)), 30, 15000);
        QTRY_COMPARE(int(GetParam(epi_SysMicStartVolume, box.State().working)), 30);
        QTRY_COMPARE(int(GetParam(epi_SysMusicStartVolume, box.State().working)), 50);
        // The music limit was never moved and stays at 50.
        QCOMPARE(int(GetParam(epi_SysMusicLimterVolume, box.State().working)), 50);
    }

    void aMoveToTheSameValueSendsNothing()
    {
        Rig rig;
        rig.Box().Edit([](boxsim::SimBoxState& s) {
            SetOnBox(s, epi_SysEffStartVolume, 25);
            SetOnBox(s, epi_SysEffLimterVolume, 60);
        });
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, false));
        const int before = rig.Box().CountRequests(CMD_SET_PARAMS);
        watcher.OnShown("VolumeLimitWindow", [&](QDialog* dialog) {
            // Both moves give the values the box already holds, so no request may come of them.
            Child<NySlider>(dialog, "sld_effect_start")->UserSetValue(25);
            Child<NySlider>(dialog, "sld_effect_limit")->UserSetValue(60);
            // A real move after them: when it has arrived, nothing went before it.
            Child<NySlider>(dialog, "sld_effect_limit")->UserSetValue(61);
            // The dialog is closed by code here rather than with its close button.
            dialog->done(2);
        });
        Choose(rig, vlxmenu::CmdVolumeLimit);
        QTRY_COMPARE(int(GetParam(epi_SysEffLimterVolume, rig.Box().State().working)), 61);
        // Exactly one new request with one record: only the move to 61.
        QCOMPARE(rig.Box().CountRequests(CMD_SET_PARAMS), before + 1);
        QCOMPARE(int(rig.Box().Requests(CMD_SET_PARAMS).back()[4]), 1);
    }

    void closingLowersAVolumeAboveItsNewLimit_data()
    {
        QTest::addColumn<bool>("wireless");
        QTest::newRow("usb") << false;
        QTest::newRow("wifi") << true;
    }
    void closingLowersAVolumeAboveItsNewLimit()
    {
        QFETCH(bool, wireless);
        Rig rig({.wireless = wireless});
        EditBoxes(rig, [](boxsim::SimBoxState& s) {
            // The music volume of 45 sits under its limit of 60 now, but above the limit of 30 set
            // below. The MIC volume of 25 stays under any MIC limit set here.
            SetOnBox(s, epi_Musicvolume, 45);
            SetOnBox(s, epi_SysMusicLimterVolume, 60);
            SetOnBox(s, epi_SysMusicStartVolume, 20);
            SetOnBox(s, epi_Micvolume, 25);
            SetOnBox(s, epi_SysMicLimterVolume, 60);
        });
        ModalWatcher watcher;
        QVERIFY(ShowConnected(rig, wireless));
        boxsim::SimBox& box = LinkedBox(rig, wireless);
        // Slider 0 of the main window shows the music volume, starting at 45.
        QCOMPARE(rig.Volumes().Slider(0)->GetValue(), 45);
        watcher.OnShown("VolumeLimitWindow", [&](QDialog* dialog) {
            Child<NySlider>(dialog, "sld_music_limit")->UserSetValue(30);
            Child<NySlider>(dialog, "sld_mic_limit")->UserSetValue(40); // above the MIC volume
            QTest::mouseClick(Child<QToolButton>(dialog, "btn_close"), Qt::LeftButton);
        });
        Choose(rig, vlxmenu::CmdVolumeLimit);
        // The model is lowered as soon as the dialog closes. The main slider, its text and the box
        // follow.
        QCOMPARE(int(rig.app->Model().GetParam(epi_Musicvolume)), 30);
        QTRY_COMPARE(rig.Volumes().Slider(0)->GetValue(), 30);
        QCOMPARE(rig.Volumes().ValueText(0)->text(), QString("30"));
        // The box ends with the music volume and its limit both at 30.
        QTRY_COMPARE_WITH_TIMEOUT(int(GetParam(epi_Musicvolume, box.State().working)), 30, 15000);
        QCOMPARE(int(GetParam(epi_SysMusicLimterVolume, box.State().working)), 30);
        // The MIC volume of 25 is under its new limit of 40, so it is left alone.
        QCOMPARE(int(rig.app->Model().GetParam(epi_Micvolume)), 25);
        QCOMPARE(rig.Volumes().Slider(1)->GetValue(), 25);
    }

    // --- item 80 --------------------------------------------------------------------------------

    void networkSettingOpensTheNetworkDialog()
    {
        Rig rig;
        ModalWatcher watcher;
        // The reject is registered before the connection so the network dialog cannot block if it
        // opens early.
        watcher.OnShown("XML_SETNETWORK", [](QDialog* dialog) { dialog->reject(); });
        QVERIFY(ShowConnected(rig, false));
        Choose(rig, vlxmenu::CmdNetworkSetting);
        // The network dialog may open after a delay, so the test waits up to 10 seconds for it.
        QTRY_COMPARE_WITH_TIMEOUT(watcher.shown["XML_SETNETWORK"], 1, 10000);
        QVERIFY(watcher.messages.empty());
        // Rejecting the network dialog leaves the USB link connected.
        QVERIFY(Connected(rig, rig.Modes().UsbButton()));
    }
};

// Creates the application the widgets need and runs every private slot, with each _data function
// supplying its test's rows.
QTEST_MAIN(TestAdminMenu)
#include "test_admin_menu.moc"
