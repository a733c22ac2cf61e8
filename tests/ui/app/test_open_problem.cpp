// A box that is attached but cannot be opened: the device stack finds it through the HID backend
// (a simulated one that refuses to open), logs the node and the error, and says why and what fixes
// it, in English and in Chinese.
// The simulated box first: its "slots" member must not meet Qt's keyword macro.
#include "sim/SimHidBackend.h"

#include "app/DeviceStack.h"
#include "common/HidDevice/DeviceManager.h"
#include "common/HidDevice/OpenProblem.h"
#include "common/NetWork/LocalAddress.h"
#include "model/Log.h"
#include "model/ParamModel.h"
#include "ui/shell/LanguageManager.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Node path of the only simulated box; the tests look for this text both in what is shown to the
// user and in the logged warning.
constexpr const char* kPath = "sim://usb/box7";

} // namespace

// Each test builds its own stack through MakeStack. The box's open either succeeds or fails with a
// chosen errno, and the stack is told whether the udev rule is installed. The tests then check
// what the stack shows and logs. The classification and rule-file checks call the free functions
// directly, without a stack.
class TestOpenProblem : public QObject
{
    Q_OBJECT

private:
    // The stack over a backend with one box that refuses to open with this errno (0: it opens).
    std::unique_ptr<DeviceStack> MakeStack(
        ParamModel& model, int openError, bool ruleInstalled, QStringList& shown)
    {
        auto backend = std::make_unique<boxsim::SimHidBackend>();
        boxsim::SimDeviceOptions device;
        device.openable = openError == 0;
        device.openError = openError;
        backend->AddDevice(kPath, std::make_shared<boxsim::SimBox>(), device);
        DeviceStack::Options options;
        // Devices come only from the simulated backend here, so udev watching is turned off.
        options.watchUdev = false;
        options.wireless.tcpPort = 0;
        options.wireless.announcePort = 0;
        // The rule check is pinned to ruleInstalled. The display hook appends every text to shown,
        // which is captured by reference and so must outlive the returned stack.
        options.udevRuleInstalled = [ruleInstalled] { return ruleInstalled; };
        options.showOpenProblem = [&shown](const QString& text) { shown.append(text); };
        // The stack is given a fixed loopback address and broadcast pair instead of one looked up
        // on the host.
        return DeviceStack::Create(model, std::move(backend),
            std::make_unique<FixedLocalAddressProvider>(LocalAddress {"127.0.0.1", "127.255.255.255"}),
            options);
    }

private slots:
    // Permission errors (EACCES, EPERM) without the rule mean NoRule, and EACCES with the rule
    // means NotAtSeat. Any other errno is Other whether or not the rule is installed.
    void classifiesTheError_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("ruleInstalled");
        QTest::addColumn<int>("cause");
        QTest::newRow("EACCES, no rule") << EACCES << false << int(OpenProblemCause::NoRule);
        QTest::newRow("EPERM, no rule") << EPERM << false << int(OpenProblemCause::NoRule);
        QTest::newRow("EACCES, rule installed") << EACCES << true << int(OpenProblemCause::NotAtSeat);
        QTest::newRow("EBUSY, no rule") << EBUSY << false << int(OpenProblemCause::Other);
        QTest::newRow("ENOENT, rule installed") << ENOENT << true << int(OpenProblemCause::Other);
    }
    void classifiesTheError()
    {
        QFETCH(int, error);
        QFETCH(bool, ruleInstalled);
        QFETCH(int, cause);
        // The enum is compared as int because the data column holds int.
        QCOMPARE(int(ClassifyOpenError(error, ruleInstalled)), cause);
    }

    void findsTheRuleInAnyOfUdevsFolders()
    {
        QTemporaryDir etc;
        QTemporaryDir lib;
        const std::vector<std::filesystem::path> folders {etc.path().toStdString(), lib.path().toStdString()};
        // Neither temporary folder holds the file yet, so the check starts false.
        QVERIFY(!UdevRuleInstalled(folders, "70-velvox.rules"));
        QFile rule(lib.filePath(QStringLiteral("70-velvox.rules")));
        QVERIFY(rule.open(QIODevice::WriteOnly));
        rule.close();
        // One folder holding the file is enough, here the second one. A different file name in the
        // same folders is still not found.
        QVERIFY(UdevRuleInstalled(folders, "70-velvox.rules"));
        QVERIFY(!UdevRuleInstalled(folders, "71-other.rules"));
    }

    void saysWhyTheBoxCannotBeOpened_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("ruleInstalled");
        QTest::addColumn<int>("language"); // LanguageManager index: 0 Chinese, 1 English
        QTest::addColumn<QStringList>("expected");
        const QString path = QString::fromLatin1(kPath);
        // The install command must appear character for character in both the English and the
        // Chinese text.
        const QString printRule
            = QStringLiteral("velvox --print-udev-rules | sudo tee /etc/udev/rules.d/70-velvox.rules");
        QTest::newRow("no rule, English")
            << EACCES << false << 1
            << QStringList {path, QStringLiteral("udev rule is not installed"),
                   QStringLiteral("velvox package"), printRule, QStringLiteral("plug the box in again")};
        QTest::newRow("no rule, Chinese")
            << EACCES << false << 0
            << QStringList {path, QString::fromUtf8("未安装 udev 规则"), QString::fromUtf8("velvox 软件包"),
                   printRule, QString::fromUtf8("重新插入设备")};
        QTest::newRow("not at the seat, English")
            << EACCES << true << 1
            << QStringList {path, QStringLiteral("rule is installed"), QStringLiteral("user at the seat"),
                   QStringLiteral("SSH")};
        QTest::newRow("not at the seat, Chinese")
            << EACCES << true << 0
            << QStringList {path, QString::fromUtf8("udev 规则已安装"),
                   QString::fromUtf8("坐在这台电脑前的用户"), QStringLiteral("SSH")};
        // For other errors the message carries the system's own text for the errno from strerror,
        // in either language, so the check builds the same string.
        QTest::newRow("another error, English") << EBUSY << false << 1
                                                << QStringList {path, QStringLiteral("cannot be opened"),
                                                       QString::fromLocal8Bit(std::strerror(EBUSY))};
        QTest::newRow("another error, Chinese") << EBUSY << true << 0
                                                << QStringList {path, QString::fromUtf8("无法打开"),
                                                       QString::fromLocal8Bit(std::strerror(EBUSY))};
    }
    void saysWhyTheBoxCannotBeOpened()
    {
        QFETCH(int, error);
        QFETCH(bool, ruleInstalled);
        QFETCH(int, language);
        QFETCH(QStringList, expected);
        // The language is loaded before the stack exists, so the text it builds is already in that
        // language.
        LanguageManager languages;
        QVERIFY(languages.Load(language));
        std::mutex logMutex;
        std::vector<vlxlog::Record> warnings;
        // The sink is guarded by logMutex because logging may happen off the test thread. Only
        // Warn records are kept.
        vlxlog::SetSink([&](const vlxlog::Record& record) {
            std::lock_guard lock(logMutex);
            if (record.level == vlxlog::Warn)
                warnings.push_back(record);
        });
        {
            // The inner scope destroys the stack and model while the sink still points at
            // warnings, so any log written during teardown lands in a vector that is still alive.
            ParamModel model;
            QStringList shown;
            const std::unique_ptr<DeviceStack> stack = MakeStack(model, error, ruleInstalled, shown);
            QVERIFY(stack != nullptr);
            // The only box refuses to open, so USB stays unconnected and the stack prepares the
            // explanation.
            stack->ConnectFirst();
            QVERIFY(!stack->Manager().IsUsbConnected());
            // The word waits for the event loop (the window may not exist yet at start-up).
            QTRY_COMPARE(shown.size(), 1);
            // Each expected fragment must appear in the one shown text. On failure, the message
            // prints the text and the missing fragment.
            for (const QString& part : expected)
                QVERIFY2(shown.front().contains(part),
                    qPrintable(shown.front() + QStringLiteral(" lacks ") + part));
            // Said once: a second arrival of the same refused box does not repeat it.
            stack->HintUdevRuleIfNeeded();
            QCOMPARE(shown.size(), 1);
        }
        // The sink is cleared before warnings are searched, so nothing more is appended during the
        // search.
        vlxlog::SetSink({});
        std::lock_guard lock(logMutex);
        // A warning matches only if it holds both the node path and strerror(error). For the EBUSY
        // rows, that is the path plus the busy text.
        const auto logged = std::find_if(warnings.begin(), warnings.end(), [&](const vlxlog::Record& record) {
            return record.text.find(kPath) != std::string::npos
                && record.text.find(std::strerror(error)) != std::string::npos;
        });
        QVERIFY2(logged != warnings.end(), "the node and the error are logged");
    }

    // An openError of 0 makes the box open, so ConnectFirst connects. Neither the connect nor a
    // later hint shows anything, even after processEvents has run any posted work.
    void anOpenableBoxSaysNothing()
    {
        ParamModel model;
        QStringList shown;
        const std::unique_ptr<DeviceStack> stack = MakeStack(model, 0, false, shown);
        QVERIFY(stack != nullptr);
        stack->ConnectFirst();
        QVERIFY(stack->Manager().IsUsbConnected());
        stack->HintUdevRuleIfNeeded();
        QCoreApplication::processEvents();
        QVERIFY(shown.isEmpty());
    }
};

QTEST_MAIN(TestOpenProblem)
#include "test_open_problem.moc"
