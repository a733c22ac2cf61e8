// The dialog host, the loading window, the message boxes, the help and About windows.
#include "common/Link/LinkFacade.h"
#include "model/ParamModel.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/DlgLoadingWnd.h"
#include "ui/dialogs/DlgWirelessConnect.h"
#include "ui/shell/AboutDialog.h"
#include "ui/shell/CommonDlg.h"
#include "ui/shell/LanguageManager.h"
#include "ui/shell/MessageBox.h"
#include "ui_test_dialogs_sample.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

// A job runner over a link facade without a box: the sample's jobs do not talk to the box, so they
// run on the UI thread as USB jobs do; a Wi-Fi job's path is the runner's own test.
struct SampleJobs
{
    // The members are built in declaration order, model, then facade over it, then runner over the
    // facade; reordering the fields would hand the facade or runner a member not yet constructed.
    SampleJobs()
        : facade(model)
        , runner(facade)
    { }
    ParamModel model;
    LinkFacade facade;
    DeviceJobRunner runner;
};

// The sample dialog of docs/dialogs.md: what it needs from its opener, typed connections to the
// layout's controls, a background job whose result is shown only while the dialog still exists, and
// its open function.
struct SampleDialogDeps
{
    // The handler keeps this as a reference, so the runner must outlive every handler and dialog
    // built from these deps.
    DeviceJobRunner& jobs;
};

// Connects the sample layout's slider and Apply button to the handler, and runs Apply's work
// through the job runner so its result reaches the label only while the dialog is alive.
class CDlgSampleEventHandler final : public CLayoutEventHandler<Ui::XML_SAMPLE>
{
public:
    explicit CDlgSampleEventHandler(const SampleDialogDeps& deps)
        : m_jobs(deps.jobs)
    { }
    // The connections made in OnInitDialog and the job's result callback capture `this`, so the
    // handler has to stay at one address for its whole life.
    Q_DISABLE_COPY_MOVE(CDlgSampleEventHandler)

    // The job's work and the count of results shown, for the tests.
    static inline std::function<int(int)> work = [](int volume) { return volume * 2; };
    // Static so it outlives any handler; a test sets it to 0 before counting, and it stays 0 when
    // the dialog was deleted before the result arrived.
    static inline int resultsShown = 0;

    void OnInitDialog(CommonDlgBase* dialog) override
    {
        CLayoutEventHandler::OnInitDialog(dialog);
        // The label starts with the slider's value from the layout, 20 in the sample, so it reads
        // "20" before any user change.
        ShowValue(Ui().sld_volume->GetValue());
        // EventSliderPos fires for UserSetValue but not for SetValue, so only user changes reach
        // the label; with `dialog` as the context object the connection ends with the dialog.
        QObject::connect(
            Ui().sld_volume, &NySlider::EventSliderPos, dialog, [this](int value) { ShowValue(value); });
        QObject::connect(Ui().btnApply, &QPushButton::clicked, dialog, [this] { Apply(); });
    }

private:
    void ShowValue(int value) { Ui().txt_value->setText(QString::number(value)); }
    // With the slider at 30, the job returns work(30) = 60 under the default work, and the label
    // becomes "saved 60".
    void Apply()
    {
        // Taking the value now matters because the job's work may delete the dialog, and the
        // slider with it, before it reads anything.
        const int volume = Ui().sld_volume->GetValue(); // a copy for the job
        // Dialog() is the job's owner: when the dialog is gone by the time the job ends, jobEnded
        // still fires but the result callback does not run.
        m_jobs.Run(
            Dialog(), [volume](LinkFacade&) { return work(volume); },
            [this](int result) { // UI thread, only while the dialog (and this handler) exists
                // Counts only the results that reached a live dialog.
                ++resultsShown;
                Ui().txt_value->setText(QStringLiteral("saved %1").arg(result));
            });
    }

    DeviceJobRunner& m_jobs;
};

using SampleDlg = CCommonDlg<CDlgSampleEventHandler, Ui::XML_SAMPLE>;

// exec() blocks in the dialog's modal loop and returns how it ended, 1 for btnOK. The handler
// handed over as a unique_ptr is destroyed with the dialog when this function returns. `owner`
// becomes the dialog's parent widget.
int RunSampleDialog(QWidget* owner, const SampleDialogDeps& deps)
{
    SampleDlg dialog(std::make_unique<CDlgSampleEventHandler>(deps), owner);
    return dialog.exec();
}

// A layout as uic would generate it: a few buttons with the names and ids the host knows.
struct TestLayout
{
    // The host reads buttons by object name and by the "id" property, and the dialog is found by
    // its name "XML_TEST".
    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName("XML_TEST");
        auto* layout = new QVBoxLayout(dialog);
        // An id of 0 sets no property at all, so such a button has only its name for the host's
        // rules.
        auto add = [&](const char* name, int id) {
            auto* button = new QPushButton(QString::fromLatin1(name), dialog);
            button->setObjectName(name);
            if (id != 0)
                button->setProperty("id", id);
            layout->addWidget(button);
        };
        // By the data table, btnOK ends with 1, btnCancel with 2, btn_close with 0, id 1 with 1,
        // id 2 with 2; btn_plain ends nothing.
        add("btnOK", 0);
        add("btnCancel", 0);
        add("btn_close", 0);
        add("btn_yes_id1", 1);
        add("btn_no_id2", 2);
        add("btn_plain", 0);
        add("btn_taken", 1); // the handler takes it before the id rule
    }
};

// Records its own destruction and its initialisation, and counts the events it takes for itself.
struct TestHandler : CCommonEventHandler
{
    // Null unless a test points it at a local flag; then the destructor writes true, which shows
    // who deleted the handler.
    bool* destroyed = nullptr;
    bool initialised = false;
    int taken = 0;

    ~TestHandler() override
    {
        if (destroyed != nullptr)
            *destroyed = true;
    }
    void OnInitDialog(CommonDlgBase* dialog) override
    {
        CCommonEventHandler::OnInitDialog(dialog);
        // True only when the layout's buttons already exist when the handler is initialised.
        initialised = dialog->findChild<QPushButton*>("btnOK") != nullptr;
    }
    // Returning true takes btn_taken before the id rule; without this its id of 1 would end the
    // dialog with 1. Every other event goes to the base handler.
    bool OnEvent(const DlgEvent& event) override
    {
        if (event.name == QLatin1String("btn_taken")) {
            ++taken;
            return true;
        }
        return CCommonEventHandler::OnEvent(event);
    }
};

using TestDlg = CCommonDlg<TestHandler, TestLayout>;

// Runs `check` from inside a modal loop once `find` yields the window; a deadline ends any modal
// window left open so a failing test cannot hang.
void WhenShown(const std::function<QWidget*()>& find, const std::function<void(QWidget*)>& check)
{
    // The timers have no parent and outlive this function, because the caller next enters a
    // blocking modal call; each deletes itself with deleteLater.
    auto* poll = new QTimer;
    poll->setInterval(5);
    auto* deadline = new QTimer;
    deadline->setSingleShot(true);
    // Everything is captured by value since the function has returned by the time the timers fire.
    // Both timers stop before `check` runs, because a check that spins events itself (qWaitFor)
    // would otherwise let the poll fire again and run the check twice.
    QObject::connect(poll, &QTimer::timeout, [=] {
        if (QWidget* widget = find(); widget != nullptr && widget->isVisible()) {
            poll->stop();
            deadline->stop();
            check(widget);
            // deleteLater, not delete, because this code runs inside poll's own timeout signal.
            poll->deleteLater();
            deadline->deleteLater();
        }
    });
    // After 10 s, closing the active modal window makes exec() return, so the test fails on its
    // comparisons instead of hanging.
    QObject::connect(deadline, &QTimer::timeout, [=] {
        poll->stop();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        poll->deleteLater();
        deadline->deleteLater();
    });
    poll->start();
    deadline->start(10000);
}

// The first visible top-level window with this object name, or null; windows closed but not yet
// deleted are skipped.
QWidget* TopLevel(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void commandsEndTheDialogByNameOrId_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<int>("result");
        QTest::newRow("btnOK") << "btnOK" << true << 1;
        QTest::newRow("btnCancel") << "btnCancel" << true << 2;
        QTest::newRow("btn_close") << "btn_close" << true << 0;
        QTest::newRow("id 1") << "btn_yes_id1" << true << 1;
        QTest::newRow("id 2") << "btn_no_id2" << true << 2;
        QTest::newRow("no name, no id") << "btn_plain" << false << 0;
        QTest::newRow("taken by the handler") << "btn_taken" << false << 0;
    }

    // Clicks one button of TestLayout and checks whether the dialog ended and with which result.
    void commandsEndTheDialogByNameOrId()
    {
        QFETCH(QString, button);
        QFETCH(bool, ends);
        QFETCH(int, result);
        TestDlg dialog;
        QVERIFY(static_cast<TestHandler*>(dialog.Handler())->initialised);
        QSignalSpy finished(&dialog, &QDialog::finished);
        // open() shows the dialog without blocking, so the click and the checks run in this
        // function and not from inside a modal loop.
        dialog.open();
        QVERIFY(dialog.isVisible());
        dialog.findChild<QPushButton*>(button)->click();
        // finished is emitted within click(), so the count is known at once.
        QCOMPARE(finished.count(), ends ? 1 : 0);
        QCOMPARE(dialog.isVisible(), !ends);
        if (ends)
            QCOMPARE(finished.at(0).at(0).toInt(), result);
        if (button == "btn_taken")
            QCOMPARE(static_cast<TestHandler*>(dialog.Handler())->taken, 1);
    }

    // Three ways to give a dialog its handler: made by the dialog and deleted with it, passed as a
    // pointer and left to the caller, or handed over as a unique_ptr and deleted with the dialog.
    void handlerOwnership()
    {
        bool ownedDestroyed = false;
        {
            TestDlg dialog;
            static_cast<TestHandler*>(dialog.Handler())->destroyed = &ownedDestroyed;
        }
        QVERIFY(ownedDestroyed);

        bool suppliedDestroyed = false;
        // suppliedDestroyed is declared first, so it still exists when `supplied` is destroyed at
        // the end of the function and writes to it.
        TestHandler supplied;
        supplied.destroyed = &suppliedDestroyed;
        {
            TestDlg dialog(&supplied);
            QCOMPARE(dialog.Handler(), &supplied);
            QCOMPARE(supplied.Dialog(), &dialog);
        }
        QVERIFY(!suppliedDestroyed);

        // A handler the opener made with its data and handed over goes with the dialog.
        bool handedOverDestroyed = false;
        {
            auto handedOver = std::make_unique<TestHandler>();
            handedOver->destroyed = &handedOverDestroyed;
            // Kept before the move, since `handedOver` is empty afterwards.
            TestHandler* handler = handedOver.get();
            TestDlg dialog(std::move(handedOver), nullptr);
            QCOMPARE(dialog.Handler(), handler);
            QCOMPARE(handler->Dialog(), &dialog);
            QVERIFY(handler->initialised);
        }
        QVERIFY(handedOverDestroyed);
    }

    // A matching name alone is not enough: the sender lives outside the dialog, and OnEvent
    // declines the event.
    void eventsOfAnotherWindowAreNotTaken()
    {
        TestDlg dialog;
        QPushButton stranger;
        stranger.setObjectName("btnOK");
        DlgEvent event;
        event.sender = &stranger;
        event.name = "btnOK";
        QVERIFY(!dialog.Handler()->OnEvent(event));
    }

    void sampleDialogTypedConnections()
    {
        SampleJobs jobs;
        SampleDlg dialog(std::make_unique<CDlgSampleEventHandler>(SampleDialogDeps {jobs.runner}), nullptr);
        NySlider* slider = dialog.Ui().sld_volume;
        // The layout set the slider up through its properties.
        QCOMPARE(slider->GetMax(), 60);
        QVERIFY(slider->GetSlowlyChangeValue());
        QCOMPARE(slider->property("id").toInt(), 2701);
        QCOMPARE(dialog.Ui().txt_value->text(), QStringLiteral("20"));
        slider->UserSetValue(25);
        QCOMPARE(dialog.Ui().txt_value->text(), QStringLiteral("25"));
        // A value from code is no user change: the handler does not hear of it.
        slider->SetValue(30);
        QCOMPARE(dialog.Ui().txt_value->text(), QStringLiteral("25"));
        // The handler's own button; its result comes back on the UI thread.
        dialog.open();
        dialog.Ui().btnApply->click();
        // Apply is not one of the host's ending buttons, so the dialog stays open.
        QVERIFY(dialog.isVisible());
        // The result arrives later through the event loop, so QTRY waits for it; 60 is work(30)
        // with the slider left at 30.
        QTRY_COMPARE(dialog.Ui().txt_value->text(), QStringLiteral("saved 60"));
        // The host's rules still hold for the rest.
        QSignalSpy finished(&dialog, &QDialog::finished);
        // btn_close ends this dialog with result 2.
        dialog.Ui().btn_close->click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 2);
    }

    // The job's work deletes the dialog itself, so the handler is gone before the result could be
    // shown.
    void backgroundResultForAClosedDialogIsDropped()
    {
        SampleJobs jobs;
        QSignalSpy ended(&jobs.runner, &DeviceJobRunner::jobEnded);
        auto* dialog = new SampleDlg(
            std::make_unique<CDlgSampleEventHandler>(SampleDialogDeps {jobs.runner}), nullptr);
        QPointer<SampleDlg> alive(dialog);
        // Replaces the shared static work; it is put back at the end so later tests get volume * 2
        // again.
        CDlgSampleEventHandler::work = [dialog](int volume) {
            delete dialog; // the dialog (and its handler) goes before the result comes back
            return volume;
        };
        // Static and shared across tests, so it is reset before counting.
        CDlgSampleEventHandler::resultsShown = 0;
        dialog->Ui().btnApply->click();
        // Sample jobs run on the UI thread, so the work, and the deletion, happened within
        // click().
        QVERIFY(alive.isNull());
        // The runner still ends the job once, but shows no result.
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(CDlgSampleEventHandler::resultsShown, 0);
        CDlgSampleEventHandler::work = [](int volume) { return volume * 2; };
    }

    // The open function runs the dialog modally and returns how it ended; the handler it made goes
    // with the dialog.
    void sampleDialogRunsThroughItsOpenFunction()
    {
        SampleJobs jobs;
        QWidget owner;
        QWidget* parent = nullptr;
        QString value;
        // Registered before RunSampleDialog, which blocks; the check runs from inside the modal
        // loop and clicks btnOK to end it with 1.
        WhenShown([] { return TopLevel("XML_SAMPLE"); },
            [&](QWidget* window) {
                parent = window->parentWidget();
                value = window->findChild<QLabel*>("txt_value")->text();
                window->findChild<QPushButton*>("btnOK")->click();
            });
        QCOMPARE(RunSampleDialog(&owner, SampleDialogDeps {jobs.runner}), 1);
        QCOMPARE(parent, &owner);
        QCOMPARE(value, QStringLiteral("20"));
        // Once exec() has returned, no visible XML_SAMPLE window is left.
        QVERIFY(TopLevel("XML_SAMPLE") == nullptr);
    }

    void loadingWindowOpenedWithoutWaitingIsModalAndEndsAtOnce()
    {
        QWidget owner;
        // A QPointer, since the window deletes itself some time after it closes.
        QPointer<CDlgLoadingWnd> opened
            = ShowLoadingDialog(&owner, LoadingDialogDeps {"Recalling,Please wait"});
        QVERIFY(!opened.isNull());
        QCOMPARE(CDlgLoadingWnd::Current(), opened.data());
        QCOMPARE(opened->windowModality(), Qt::ApplicationModal);
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->parentWidget(), &owner);
        QCOMPARE(opened->Text(), QString("Recalling,Please wait"));
        // Only one loading window opens at a time: a second request returns null, and the open one
        // stays current.
        QVERIFY(ShowLoadingDialog(&owner, LoadingDialogDeps {}) == nullptr); // one is open: that one stays
        QCOMPARE(CDlgLoadingWnd::Current(), opened.data());
        CloseLoading();
        // No longer the open one at once, so the next may open in the same turn; gone soon after.
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QTRY_VERIFY(opened.isNull());
    }

    void loadingWindowShowsDefaultTextAndOpensOnlyOnce()
    {
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        // With no window open, CloseLoading does nothing.
        CloseLoading(); // none open: nothing happens
        QPointer<CDlgLoadingWnd> first = ShowLoadingDialog(nullptr, LoadingDialogDeps {});
        // The guard closes the window even when a QVERIFY below returns early, so no loading
        // window is left for the next test.
        auto closeAtEnd = qScopeGuard([] { CloseLoading(); });
        QVERIFY(!first.isNull());
        QVERIFY(first->isVisible());
        QCOMPARE(first->objectName(), QString("XML_LOADING"));
        QCOMPARE(first->findChild<QLabel*>("txt_wait")->text(), QString("Connecting,Please wait"));
        QCOMPARE(first->size(), QSize(CDlgLoadingWnd::kWidth, CDlgLoadingWnd::kHeight));
        QVERIFY(ShowLoadingDialog(nullptr, LoadingDialogDeps {"again"}) == nullptr); // one is open
        QCOMPARE(CDlgLoadingWnd::Current(), first.data());
        QCOMPARE(first->Text(), QString("Connecting,Please wait")); // the open one keeps its text
        QSignalSpy finished(first.data(), &QDialog::finished);
        CloseLoading();
        QCOMPARE(finished.count(), 1);
        // Closing the loading window ends it with result 2.
        QCOMPARE(finished.at(0).at(0).toInt(), 2);
        QVERIFY(CDlgLoadingWnd::Current() == nullptr);
        QTRY_VERIFY(first.isNull());
    }

    void loadingWindowShowsTheGivenTextTranslatedDefault()
    {
        auto closeAtEnd = qScopeGuard([] { CloseLoading(); });
        CDlgLoadingWnd* window = ShowLoadingDialog(nullptr, LoadingDialogDeps {"Saving,Please wait"});
        QVERIFY(window != nullptr);
        QCOMPARE(window->findChild<QLabel*>("txt_wait")->text(), QString("Saving,Please wait"));
        // Closed before the next open, since a second one would not open while this one does.
        CloseLoading();

        LanguageManager languages;
        // In these tests Load(0) gives the Chinese texts and Load(1) the English ones; a window
        // opened with empty deps shows the translated default.
        QVERIFY(languages.Load(0));
        window = ShowLoadingDialog(nullptr, LoadingDialogDeps {});
        QVERIFY(window != nullptr);
        QCOMPARE(window->findChild<QLabel*>("txt_wait")->text(), QString::fromUtf8("正在连接，请稍候"));
    }

    // A null text takes the default, which follows the language; a text from the opener stays as
    // given in both languages.
    void loadingWindowFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("default text")
            << QString() << "Connecting,Please wait" << QString::fromUtf8("正在连接，请稍候");
        QTest::newRow("the opener's text stays") << "Mode 1"
                                                 << "Mode 1"
                                                 << "Mode 1";
    }

    void loadingWindowFollowsTheLanguage()
    {
        QFETCH(QString, text);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        LanguageManager languages;
        QVERIFY(languages.Load(1));
        auto closeAtEnd = qScopeGuard([] { CloseLoading(); });
        CDlgLoadingWnd* window = ShowLoadingDialog(nullptr, LoadingDialogDeps {text});
        QVERIFY(window != nullptr);
        QCOMPARE(window->Text(), english);
        QCOMPARE(window->windowTitle(), english);
        QVERIFY(languages.Load(0));
        // The layout's own texts follow the language; the handler keeps the opener's text.
        QTRY_COMPARE_WITH_TIMEOUT(
            window->findChild<QAbstractButton*>("btn_close")->toolTip(), QString::fromUtf8("关闭"), 5000);
        QCOMPARE(window->Text(), chinese);
        QCOMPARE(window->accessibleName(), chinese);
    }

    // None gives an empty title and ErrorFixed gives "ERROR" even in Chinese; Prompt and Error are
    // translated.
    void messageBoxButtonsAndCaptions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("caption");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("texts");
        using vlxui::MsgButtons;
        using vlxui::MsgCaption;
        QTest::newRow("en prompt OK")
            << 1 << int(MsgCaption::Prompt) << int(MsgButtons::Ok) << "prompt" << QStringList {"OK"};
        QTest::newRow("en Error Yes/No")
            << 1 << int(MsgCaption::Error) << int(MsgButtons::YesNo) << "Error" << QStringList {"Yes", "No"};
        QTest::newRow("cn prompt Yes/No")
            << 0 << int(MsgCaption::Prompt) << int(MsgButtons::YesNo) << QString::fromUtf8("提示")
            << QStringList {QString::fromUtf8("是"), QString::fromUtf8("否")};
        QTest::newRow("cn none OK/Cancel")
            << 0 << int(MsgCaption::None) << int(MsgButtons::OkCancel) << ""
            << QStringList {QString::fromUtf8("确定"), QString::fromUtf8("取消")};
        QTest::newRow("cn ERROR") << 0 << int(MsgCaption::ErrorFixed) << int(MsgButtons::Ok) << "ERROR"
                                  << QStringList {QString::fromUtf8("确定")};
    }

    void messageBoxButtonsAndCaptions()
    {
        QFETCH(int, language);
        QFETCH(int, caption);
        QFETCH(int, buttons);
        QFETCH(QString, title);
        QFETCH(QStringList, texts);
        LanguageManager languages;
        QVERIFY(languages.Load(language));
        // Created and never shown, so no modal loop runs; the unique_ptr deletes the box.
        std::unique_ptr<QMessageBox> box(vlxui::CreateMessageBox(nullptr, "text",
            vlxui::CaptionText(static_cast<vlxui::MsgCaption>(caption)),
            static_cast<vlxui::MsgButtons>(buttons)));
        QCOMPARE(box->objectName(), QString(vlxui::kMessageBoxName));
        QCOMPARE(box->windowTitle(), title);
        QStringList shown;
        for (QAbstractButton* button : box->buttons()) {
            shown << button->text();
            QCOMPARE(button->accessibleName(), button->text());
        }
        // Only the set of button texts is compared, since the order of buttons() is not part of
        // the check.
        std::sort(shown.begin(), shown.end());
        std::sort(texts.begin(), texts.end());
        QCOMPARE(shown, texts);
    }

    // Texts from outside may hold markup; a plain-text box shows "<b>Mode 1</b>" literally instead
    // of bold.
    void messageBoxShowsTextsFromOutsideAsPlainText()
    {
        std::unique_ptr<QMessageBox> box(
            vlxui::CreateMessageBox(nullptr, "<b>Mode 1</b>", "prompt", vlxui::MsgButtons::Ok));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), QString("<b>Mode 1</b>"));
    }

    void messageBoxReturnsTheChosenButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("Yes") << "btnYes" << int(vlxui::IDYES);
        QTest::newRow("No") << "btnNo" << int(vlxui::IDNO);
        // Closing the box without pressing a button counts as No.
        QTest::newRow("closed") << "" << int(vlxui::IDNO);
    }

    void messageBoxReturnsTheChosenButton()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QString shownText;
        // Registered before ShowMessageBoxTr, which blocks in the box's modal loop until the check
        // clicks or closes it.
        WhenShown([] { return TopLevel(vlxui::kMessageBoxName); },
            [&](QWidget* window) {
                shownText = static_cast<QMessageBox*>(window)->text();
                if (button.isEmpty())
                    window->close();
                else
                    window->findChild<QPushButton*>(button)->click();
            });
        QCOMPARE(vlxui::ShowMessageBoxTr(nullptr, "Do you want to replace the selected device mode?",
                     vlxui::MsgCaption::Prompt, vlxui::MsgButtons::YesNo),
            result);
        QCOMPARE(shownText, QString("Do you want to replace the selected device mode?"));
    }

    void wirelessHelpWindow()
    {
        QWidget owner;
        // With the owner at (100, 100) and 1200 × 630, the window's top-left should be half its
        // size up and left of the owner frame's centre.
        owner.setGeometry(100, 100, 1200, 630);
        QPoint chinesePos;
        WhenShown([] { return TopLevel("XML_WIRELESSCONNECT"); },
            [&](QWidget* window) {
                chinesePos = window->pos();
                window->findChild<QAbstractButton*>("btn_close")->click();
            });
        // Deps of 0 give the window checked here for its centred place; btn_close ends it with 2.
        QCOMPARE(RunWirelessConnectDialog(&owner, WirelessConnectDialogDeps {0}), 2);
        QCOMPARE(chinesePos,
            owner.frameGeometry().center() - QPoint(wirelesshelp::kWidth / 2, wirelesshelp::kHeight / 2));

        QPoint englishPos;
        QSize englishSize;
        QString description;
        QString title;
        int closeId = 0;
        QString retranslatedTitle;
        LanguageManager languages;
        // The check switches the language while the window is open and waits for the title to
        // change; that nested wait is why WhenShown stops its poll before checking.
        WhenShown([] { return TopLevel("XML_WIRELESSCONNECT"); },
            [&](QWidget* window) {
                englishPos = window->pos();
                englishSize = window->size();
                description = window->findChild<QLabel*>("txt_description")->text();
                title = window->windowTitle();
                // The open window re-reads its texts when the translator changes.
                if (languages.Load(0)
                    && QTest::qWaitFor([&] { return window->windowTitle() != title; }, 5000))
                    retranslatedTitle = window->windowTitle();
                QAbstractButton* close = window->findChild<QAbstractButton*>("btn_close");
                closeId = close->property("id").toInt();
                close->click();
            });
        // Deps of 1 give the English window: the same size, kEnglishRaise pixels higher than the
        // first, with English texts.
        QCOMPARE(RunWirelessConnectDialog(&owner, WirelessConnectDialogDeps {1}), 2);
        QCOMPARE(englishSize, QSize(wirelesshelp::kWidth, wirelesshelp::kHeight));
        QCOMPARE(englishPos, chinesePos - QPoint(0, wirelesshelp::kEnglishRaise));
        QCOMPARE(description,
            QString(
                "The wireless connection requires the computer and the device to be connected to the same "
                "wireless hotspot, and then press and hold the device MODE3 button, it will enter the device "
                "search mode, wait a few seconds, the computer APP will prompt to detect the device"));
        QCOMPARE(title, QString("Wireless Connection Operation"));
        QCOMPARE(closeId, 2);
        QCOMPARE(retranslatedTitle, QString::fromUtf8("无线连接操作"));
    }

    // The name shown depends on the language: Sonvela for 0, Velvox for 1.
    void aboutWindowShowsNameAndVersion_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("cn") << 0 << "Sonvela";
        QTest::newRow("en") << 1 << "Velvox";
    }

    void aboutWindowShowsNameAndVersion()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        LanguageManager languages;
        QVERIFY(languages.Load(language));
        QWidget owner;
        QString shownName;
        QString version;
        QSize size;
        bool logo = false;
        QWidget* parent = nullptr;
        // Everything is read from inside the modal loop, and btn_close then ends the window with
        // 2.
        WhenShown([] { return TopLevel("XML_ABOUT"); },
            [&](QWidget* window) {
                shownName = window->findChild<QLabel*>("txt_name")->text();
                version = window->findChild<QLabel*>("txt_version")->text();
                size = window->size();
                logo = !window->findChild<QLabel*>("img_logo")->pixmap().isNull();
                parent = window->parentWidget();
                window->findChild<QAbstractButton*>("btn_close")->click();
            });
        QCOMPARE(RunAboutDialog(&owner, AboutDialogDeps {}), 2);
        QCOMPARE(shownName, name);
        QCOMPARE(version, QString("1.2.0"));
        QCOMPARE(size, QSize(360, 150));
        QVERIFY(logo);
        QCOMPARE(parent, &owner);
    }
};

// QTEST_MAIN makes the QApplication the widgets need and runs every private slot; the included moc
// file supplies the Q_OBJECT code for this class.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
