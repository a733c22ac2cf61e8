// The application shell around the main window: start-up language, language switch, skins and
// colourise, the tray's mouse handling, "-hide" and the start-up topmost state, and the Exit path.
#include "FakeMainWindow.h"
#include "app/AppContext.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/Skins.h"
#include "ui/shell/Tr.h"
#include "ui/shell/TrayIcon.h"
#include "ui/shell/WindowRaise.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// On an open failure, QVERIFY records the failure and returns from this void helper, so nothing is
// written.
void WriteConfig(const QString& folder, const QByteArray& content)
{
    QFile file(folder + "/config.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing file gives an empty array, so later contains() or startsWith() checks fail instead of
// crashing.
QByteArray ReadConfig(const QString& folder)
{
    QFile file(folder + "/config.ini");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A started shell with a fake main window, in a private data folder.
struct Shell
{
    // A null config writes no file, which is how the "no file" and "none" rows work. Any non-null
    // array, even an empty one, creates config.ini.
    explicit Shell(const QByteArray& config = {})
    {
        if (!config.isNull())
            WriteConfig(data.path(), config);
        // The context's data path is the temporary folder, so config.ini is read from and saved
        // there.
        app = std::make_unique<AppContext>(data.path().toStdString());
        // Registering the fake makes CreateMainWindow build a FakeMainWindow, which Window() casts
        // back to.
        UseFakeMainWindow(*app);
        int argc = 1;
        // Static arrays keep argv's storage alive beyond the constructor. The list ends with a
        // null entry and argc counts only the name.
        static char name[] = "velvox";
        static char* argv[] = {name, nullptr};
        // started holds Startup's result for the tests to check.
        started = app->Startup(argc, argv);
    }
    // Teardown destroys the window first and then calls the context's Shutdown.
    ~Shell()
    {
        app->DestroyMainWindow();
        app->Shutdown();
    }
    // dynamic_cast yields null when no window exists or the window is not the fake.
    FakeMainWindow* Window() const { return dynamic_cast<FakeMainWindow*>(app->MainWindow()); }

    // data is declared before app, so app is destroyed before the temporary folder is removed.
    QTemporaryDir data;
    std::unique_ptr<AppContext> app;
    bool started = false;
};

} // namespace

// Most cases start a real AppContext in a private temporary folder through Shell. They drive it by
// executing shell commands on the fake window and then read config.ini back. The skin, colour and
// tray cases call the free functions and TrayController directly.
class TestShell : public QObject
{
    Q_OBJECT
private slots:
    // -hide counts as a substring anywhere in an argument, so "x-hidey" matches. Matching is
    // case-sensitive, so "-Hide" does not.
    void hideSwitchIsFoundAnywhereCaseSensitive_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("hide");
        QTest::newRow("none") << QStringList {} << false;
        QTest::newRow("-hide") << QStringList {"-hide"} << true;
        QTest::newRow("after another") << QStringList {"--foo", "-hide"} << true;
        QTest::newRow("inside a word") << QStringList {"x-hidey"} << true;
        QTest::newRow("other case") << QStringList {"-Hide"} << false;
    }

    void hideSwitchIsFoundAnywhereCaseSensitive()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, hide);
        // argv[0] contains "-hide" but is skipped, which keeps the "none" row false. argc still
        // counts it, so argc is storage.size().
        std::vector<QByteArray> storage {"/opt/-hide/velvox"}; // the program's own path is not an argument
        for (const QString& argument : arguments)
            storage.push_back(argument.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& item : storage)
            argv.push_back(item.data());
        argv.push_back(nullptr);
        QCOMPARE(AppContext::CommandLineHasHide(static_cast<int>(storage.size()), argv.data()), hide);
    }

    // Rows map the stored Lang to the index and title: no file or 0 gives index 0, and 1 gives
    // index 1 with the other title.
    void storedLanguageChoosesTheTranslatorAtStart_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::newRow("no file") << QByteArray() << 0 << "Sonvela";
        QTest::newRow("Lang = 0") << QByteArray("[Config]\nLang = 0\n") << 0 << "Sonvela";
        QTest::newRow("Lang = 1") << QByteArray("[Config]\nLang = 1\n") << 1 << "Velvox";
        // "0x1" is accepted as hexadecimal and gives index 1.
        QTest::newRow("Lang = 0x1") << QByteArray("[Config]\nLang = 0x1\n") << 1 << "Velvox";
        // A value with trailing junk such as "1a" is rejected as a whole and falls back to index
        // 0.
        QTest::newRow("Lang = 1a") << QByteArray("[Config]\nLang = 1a\n") << 0 << "Sonvela";
        // Section and key names match in any case. Index 2 is kept as 2 but shows the same title
        // as index 1.
        QTest::newRow("lang, other case") << QByteArray("[config]\nlang = 2\n") << 2 << "Velvox";
    }

    void storedLanguageChoosesTheTranslatorAtStart()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, index);
        QFETCH(QString, title);
        Shell shell(config);
        QVERIFY(shell.started);
        QCOMPARE(shell.app->LanguageIndex(), index);
        // The window starts hidden, yet its title and tray tip are already translated.
        QVERIFY(shell.app->CreateMainWindow(true));
        QCOMPARE(shell.Window()->windowTitle(), title);
        QCOMPARE(shell.Window()->Tray()->Icon().Tip(), title);
    }

    void languageSwitchRetranslatesAndIsSaved()
    {
        Shell shell;
        QVERIFY(shell.app->CreateMainWindow(true));
        FakeMainWindow* window = shell.Window();
        QCOMPARE(window->windowTitle(), QString("Sonvela"));
        // The switch retranslates the title, tray tip and tray menu at once, and saves "Lang = 1"
        // straight away.
        QVERIFY(window->Commands().Execute(vlxshell::CmdLanguageEnglish));
        QCOMPARE(window->windowTitle(), QString("Velvox"));
        QCOMPARE(window->Tray()->Icon().Tip(), QString("Velvox"));
        QCOMPARE(window->Tray()->Action(vlxshell::CmdExit)->text(), QString("Exit"));
        QVERIFY(ReadConfig(shell.data.path()).contains("Lang = 1"));
        QCOMPARE(shell.app->LanguageIndex(), 1);

        // Switching back updates the same places and saves "Lang = 0".
        QVERIFY(window->Commands().Execute(vlxshell::CmdLanguageChinese));
        QCOMPARE(window->windowTitle(), QString("Sonvela"));
        QCOMPARE(window->Tray()->Icon().Tip(), QString("Sonvela"));
        QCOMPARE(window->Tray()->Action(vlxshell::CmdExit)->text(), QString::fromUtf8("退出"));
        QCOMPARE(window->Tray()->Action(vlxshell::CmdAbout)->text(), QString::fromUtf8("关于"));
        QVERIFY(ReadConfig(shell.data.path()).contains("Lang = 0"));
    }

    // Indices 0 to 5 map to their own rows. Anything outside, such as 6, 7 or -1, falls back to
    // row 0. Only row 1 uses a different background, and colour 0 means no colourising.
    void skinTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("background");
        QTest::addColumn<uint>("colour");
        QTest::newRow("0 Default") << 0 << 0 << "skin_main_center" << 0u;
        QTest::newRow("1 Black") << 1 << 1 << "skin_main_center_black" << 0u;
        QTest::newRow("2 Grey") << 2 << 2 << "skin_main_center" << 0xFFFFFFu;
        QTest::newRow("3 Pink") << 3 << 3 << "skin_main_center" << 0x9A2FBEu;
        QTest::newRow("4 Red") << 4 << 4 << "skin_main_center" << 0x010032u;
        QTest::newRow("5 Golden") << 5 << 5 << "skin_main_center" << 0x1EBEFAu;
        QTest::newRow("6 → default") << 6 << 0 << "skin_main_center" << 0u;
        QTest::newRow("7 → default") << 7 << 0 << "skin_main_center" << 0u;
        QTest::newRow("-1 → default") << -1 << 0 << "skin_main_center" << 0u;
    }

    void skinTable()
    {
        QFETCH(int, index);
        QFETCH(int, row);
        QFETCH(QString, background);
        QFETCH(uint, colour);
        const SkinRow& skin = SkinFor(index);
        QCOMPARE(skin.index, row);
        QCOMPARE(QString(skin.backgroundSkin), background);
        QCOMPARE(skin.colour, colour);
        // Every row's background must exist as a file at the path SkinImagePath gives.
        QVERIFY(QFile::exists(SkinImagePath(skin.backgroundSkin)));
    }

    // The colour value holds red in the low byte and blue in the high byte. For example, 0x9A2FBE
    // gives red 0xBE, green 0x2F and blue 0x9A.
    void colorRefIsBlueGreenRed_data()
    {
        QTest::addColumn<uint>("colorref");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("Pink") << 0x9A2FBEu << QColor(0xBE, 0x2F, 0x9A);
        QTest::newRow("Red") << 0x010032u << QColor(0x32, 0x00, 0x01);
        QTest::newRow("Golden") << 0x1EBEFAu << QColor(0xFA, 0xBE, 0x1E);
        QTest::newRow("Grey") << 0xFFFFFFu << QColor(0xFF, 0xFF, 0xFF);
    }

    void colorRefIsBlueGreenRed()
    {
        QFETCH(uint, colorref);
        QFETCH(QColor, colour);
        QCOMPARE(ColorRefToColor(colorref), colour);
    }

    // Each of the four skin colours is tried on two pixels, making eight rows. The blue pixel has
    // alpha 200 to show that alpha is kept.
    void colourisedPixelTakesHueAndSaturationKeepsLightnessAndAlpha_data()
    {
        QTest::addColumn<uint>("colorref");
        QTest::addColumn<QColor>("pixel");
        const QColor blue(0x2f, 0x5d, 0x9c, 200);
        const QColor light(0xdf, 0xe8, 0xf4);
        for (uint colorref : {0xFFFFFFu, 0x9A2FBEu, 0x010032u, 0x1EBEFAu}) {
            // The row name prints colorref as six hex digits, for example "9a2fbe on blue".
            QTest::addRow("%06x on blue", colorref) << colorref << blue;
            QTest::addRow("%06x on light", colorref) << colorref << light;
        }
    }

    void colourisedPixelTakesHueAndSaturationKeepsLightnessAndAlpha()
    {
        QFETCH(uint, colorref);
        QFETCH(QColor, pixel);
        const QColor tint = ColorRefToColor(colorref);
        const QColor result = QColor::fromRgba(ColourisePixel(pixel.rgba(), colorref));
        QCOMPARE(result.alpha(), pixel.alpha());
        // Lightness may differ by 1 to allow for rounding in the conversion.
        QVERIFY2(qAbs(result.lightness() - pixel.lightness()) <= 1, "lightness kept");
        // A grey tint has no saturation and so no meaningful hue. The result must be grey, with
        // red, green and blue equal.
        if (tint.hslSaturation() == 0) {
            // White and other greys turn the image grey.
            QCOMPARE(result.red(), result.green());
            QCOMPARE(result.green(), result.blue());
        } else {
            // Otherwise the result's hue must be within 2 of the tint's hue.
            QVERIFY2(qAbs(result.hslHue() - tint.hslHue()) <= 2, "hue of the skin colour");
        }
    }

    // Colour 0 returns the image unchanged, while any other colour, even white, changes it.
    void colourZeroKeepsTheImagesOwnColours()
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(QColor(10, 120, 230, 180));
        QCOMPARE(Colourise(image, 0), image);
        QVERIFY(Colourise(image, 0xFFFFFF) != image);
    }

    // A stored colorIndex of 7 is out of range and falls back to skin 0. With no file, skin 0 is
    // used too.
    void skinIsAppliedAtStartAndByTheMenu_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("expected");
        QTest::newRow("stored 7 → default") << QByteArray("[Config]\ncolorIndex = 7\n") << 0;
        QTest::newRow("stored 3") << QByteArray("[Config]\ncolorIndex = 3\n") << 3;
        QTest::newRow("none") << QByteArray() << 0;
    }

    void skinIsAppliedAtStartAndByTheMenu()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, expected);
        Shell shell(config);
        QVERIFY(shell.app->CreateMainWindow(true));
        FakeMainWindow* window = shell.Window();
        QCOMPARE(window->SkinIndex(), expected);
        // "Grey", then "Default": the background goes grey and comes back to its own colours.
        const QImage own = SkinPainter().Background().toImage();
        // CmdSkinFirst + n selects skin n, and each switch is saved to config.ini at once.
        QVERIFY(window->Commands().Execute(vlxshell::CmdSkinFirst + 2));
        QCOMPARE(window->SkinIndex(), 2);
        QVERIFY(ReadConfig(shell.data.path()).contains("colorIndex = 2"));
        QVERIFY(window->Commands().Execute(vlxshell::CmdSkinFirst + 0));
        QCOMPARE(window->SkinIndex(), 0);
        QVERIFY(ReadConfig(shell.data.path()).contains("colorIndex = 0"));
        // A separate painter set to skin 2 must give a grey centre pixel (red equal to green) and
        // an image that differs from the uncoloured one.
        SkinPainter painter;
        painter.SetSkin(2);
        const QImage grey = painter.Background().toImage();
        const QRgb centre = grey.pixel(grey.width() / 2, grey.height() / 2);
        QCOMPARE(qRed(centre), qGreen(centre));
        QVERIFY(grey != own);
    }

    // A left click shows a hidden or minimised window and hides a shown one.
    void trayLeftClickTogglesTheWindow_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("visibleAfter");
        QTest::newRow("hidden → shown") << "hidden" << true;
        QTest::newRow("shown → hidden") << "shown" << false;
        QTest::newRow("minimised → shown") << "minimised" << true;
    }

    void trayLeftClickTogglesTheWindow()
    {
        QFETCH(QString, state);
        QFETCH(bool, visibleAfter);
        QWidget window;
        if (state == "shown")
            window.show();
        else if (state == "minimised")
            window.showMinimized();
        // The first callback reports whether run-on-startup is on, and the second executes a menu
        // command. Here they are fixed to false and a no-op.
        TrayController tray(
            &window, [] { return false; }, [](int) {});
        tray.Create(false);
        // A single left-button-down message does the toggle; it does not wait for a button-up.
        tray.OnTrayNotify(vlxshell::kMouseLeftDown);
        // When the window ends up visible, it is also no longer minimised.
        QCOMPARE(window.isVisible(), visibleAfter);
        if (visibleAfter)
            QVERIFY(!window.isMinimized());
        // Other mouse messages are ignored.
        tray.OnTrayNotify(0x0202);
        QCOMPARE(window.isVisible(), visibleAfter);
    }

    void trayMenuChecksRunOnStartupFromTheAutostartEntry()
    {
        QWidget window;
        bool on = true;
        int executed = 0;
        TrayController tray(
            &window, [&] { return on; }, [&](int command) { executed = command; });
        QVERIFY(!tray.Create(false)); // no tray offscreen: the program runs without it
        QVERIFY(!tray.Icon().IsAdded());
        // Each right-button-down reads the callback again, so the check follows the current value
        // of on.
        tray.OnTrayNotify(vlxshell::kMouseRightDown);
        QVERIFY(tray.Action(vlxshell::CmdRunOnStartup)->isChecked());
        on = false;
        tray.OnTrayNotify(vlxshell::kMouseRightDown);
        QVERIFY(!tray.Action(vlxshell::CmdRunOnStartup)->isChecked());
        QStringList ids;
        for (QAction* action : tray.Menu()->actions())
            ids << QString::number(action->data().toInt());
        // Menu actions carry their command ids in data(), in this order.
        QCOMPARE(ids, QStringList({"7", "8", "63", "10"}));
        // Triggering an action passes its id to the command callback.
        tray.Action(vlxshell::CmdShow)->trigger();
        QCOMPARE(executed, int(vlxshell::CmdShow));
    }

    // A hidden start shows nothing and starts no topmost timer, but the tray controller is still
    // created.
    void hiddenStartShowsNoWindowAndStartsNoTopmostTimer()
    {
        Shell shell;
        QVERIFY(shell.app->CreateMainWindow(true));
        QVERIFY(!shell.Window()->isVisible());
        QVERIFY(!shell.app->TopmostTimerActive());
        QVERIFY(shell.Window()->Tray() != nullptr);
    }

    // A shown start is visible, topmost and at 1200x630 with a 1024x630 minimum. The timer clears
    // topmost within 5 s while the window stays visible.
    void shownStartIsTopmostUntilTheTimerEnds()
    {
        Shell shell;
        QVERIFY(shell.app->CreateMainWindow(false));
        QWidget* window = shell.Window();
        QVERIFY(window->isVisible());
        QVERIFY(vlxshell::IsTopmost(window));
        QVERIFY(shell.app->TopmostTimerActive());
        QCOMPARE(window->size(), QSize(1200, 630));
        QCOMPARE(window->minimumSize(), QSize(1024, 630));
        QTRY_VERIFY_WITH_TIMEOUT(!vlxshell::IsTopmost(window), 5000);
        QVERIFY(window->isVisible());
    }

    // The work that waits for the window's first picture runs once it is on the screen, and not
    // while the window starts hidden.
    void theFirstShownActionWaitsForTheWindow_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("shown") << false;
        QTest::newRow("hidden") << true;
    }
    void theFirstShownActionWaitsForTheWindow()
    {
        QFETCH(bool, hidden);
        Shell shell;
        int ran = 0;
        shell.app->SetFirstShownAction([&ran] { ++ran; });
        QVERIFY(shell.app->CreateMainWindow(hidden));
        QCOMPARE(ran, 0); // not before the event loop has shown the window
        if (hidden) {
            QCoreApplication::processEvents(); // whatever was posted has run: nothing asked for it
            QCOMPARE(ran, 0);
            return;
        }
        // Once the window is exposed, the action runs exactly once within 5 s.
        QVERIFY(QTest::qWaitForWindowExposed(shell.Window()));
        QTRY_COMPARE_WITH_TIMEOUT(ran, 1, 5000);
    }

    void exitRunsTheCloseHandler()
    {
        Shell shell;
        QVERIFY(shell.app->AcquireInstance());
        QVERIFY(shell.app->CreateMainWindow(false));
        // No config exists before Exit, so the file checked below can only come from the close
        // handler.
        QVERIFY(!QFile::exists(shell.data.path() + "/config.ini"));
        // Exit releases the single-instance hold, hides the window and writes config.ini starting
        // with the UTF-8 byte order mark.
        QVERIFY(shell.Window()->Commands().Execute(vlxshell::CmdExit));
        QVERIFY(!shell.app->HoldsInstance());
        QVERIFY(!shell.Window()->isVisible());
        QVERIFY(ReadConfig(shell.data.path()).startsWith("\xEF\xBB\xBF"));
    }

    // Both the window pointer and its message queue are null before CreateMainWindow and again
    // after DestroyMainWindow.
    void mainWindowPointerIsPublishedOnlyWhileTheWindowLives()
    {
        Shell shell;
        QVERIFY(shell.app->MainWindow() == nullptr);
        QVERIFY(shell.app->MainWindowQueue() == nullptr);
        QVERIFY(shell.app->CreateMainWindow(true));
        QVERIFY(shell.app->MainWindowQueue() != nullptr);
        QtWindowMessageQueue* queue = shell.app->MainWindowQueue();
        // The tray callback message reaches the window through its queue.
        queue->PostMessage(vlxshell::kTrayNotifyMessage, vlxshell::kTrayIconId, vlxshell::kMouseLeftDown);
        QTRY_VERIFY_WITH_TIMEOUT(shell.Window()->isVisible(), 5000);
        shell.app->DestroyMainWindow();
        QVERIFY(shell.app->MainWindow() == nullptr);
        QVERIFY(shell.app->MainWindowQueue() == nullptr);
    }
};

// QTEST_MAIN creates a full application object because these tests build widgets.
QTEST_MAIN(TestShell)
#include "test_shell.moc"
