/*
 * Sets up and tears down the whole process. The constructor finds the program folder from
 * /proc/self/exe, makes the data folder absolute and loads config.ini. Startup installs the log
 * file, creates the QApplication if none exists yet, routes termination signals through a socket
 * pair into the event loop, checks the resources and loads the translators. CreateMainWindow
 * builds the window through the factory and publishes it and its queue in atomics for other
 * threads. RunMainWindow runs the loop, and DestroyMainWindow unpublishes the window before
 * anything is destroyed. The destructor repeats the teardown, and each teardown step returns early
 * or checks for null when there is nothing to undo.
 */
#include "app/AppContext.h"

#include "app/Autostart.h"
#include "app/LogFileSink.h"
#include "app/SingleInstance.h"
#include "model/Log.h"
#include "ui/shell/EditMenu.h"
#include "ui/shell/IMainWindow.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/QtWindowMessageQueue.h"
#include "ui/shell/ShellIds.h"
#include "ui/shell/WindowPlace.h"
#include "ui/shell/WindowRaise.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <QSocketNotifier>
#include <QWindow>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Set by the constructor; the destructor clears it only if it still points to the object being
// destroyed.
AppContext* g_instance = nullptr;

constexpr const char* kUiResourcesFailed = "\u521d\u59cb\u5316\u754c\u9762\u8d44\u6e90\u5931\u8d25";
constexpr const char* kAppDataSubfolder = "NYVelvox";

fs::path ExecutablePath()
{
    std::error_code error;
    // On error the path is empty, so the program folder is empty too and Startup leaves the
    // working directory alone.
    fs::path path = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : path;
}

// SIGTERM / SIGINT / SIGHUP (session end, Ctrl+C, `kill`) close the window the normal way, so the
// settings are saved and the box is told the PC leaves. The handler only writes to a socket.
int g_signalPipe[2] = {-1, -1};

// A signal handler may only call async-signal-safe functions, so it writes one byte and the real
// work runs later in the event loop; a failed write is ignored.
void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

void InstallTerminationHandler(AppContext& app)
{
    // Installs once per process. If the pair already exists, or socketpair fails, nothing is
    // installed and the signals keep their default action.
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    // The notifier is parented to qApp, which Startup creates only when it installs this handler,
    // and Shutdown destroys qApp before the AppContext goes, so the captured reference outlives
    // the connection. Reading the byte empties the socket so the notifier does not fire again for
    // the same signal.
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [&app] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(g_signalPipe[0], &byte, 1);
        VLX_LOG(vlxlog::Info, "termination signal");
        app.RequestTermination();
    });
    struct sigaction action
    {
    };
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls elsewhere in the program restart instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

// Logs the moment the main window first reaches the screen (wall clock, microseconds), which
// start-up measurements compare with the moment the process was launched, then runs the action
// that waited for it.
class FirstExposeLogger : public QObject
{
public:
    FirstExposeLogger(QObject* parent, std::function<void()> then)
        : QObject(parent)
        , m_then(std::move(then))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Expose events also come when a window is hidden, and then isExposed is false, so only a
        // real first appearance is logged.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            timespec now {};
            clock_gettime(CLOCK_REALTIME, &now);
            VLX_LOG(vlxlog::Info, "main window exposed at %lld.%06ld", static_cast<long long>(now.tv_sec),
                now.tv_nsec / 1000);
            // Deleting itself and removing the filter makes it fire once. The action is posted
            // with the window handle as context, so it runs after this event and is dropped if the
            // handle is destroyed first. Returning false lets the window handle the expose as
            // usual.
            deleteLater();
            watched->removeEventFilter(this);
            if (m_then)
                QTimer::singleShot(0, this->parent(), m_then);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

fs::path PrepareAppDataFolder(fs::path folder)
{
    if (folder.empty())
        folder = AppContext::DefaultAppDataFolder();
    std::error_code ignored;
    // Absolute, because start-up moves the working directory to the program folder.
    folder = fs::absolute(folder, ignored);
    // Only the last path component is created. A missing parent or any other error is ignored, and
    // config.ini then simply fails to load or save there.
    fs::create_directory(folder, ignored); // one level only; a failure is not reported
    return folder;
}

} // namespace

// The members are declared in this order, so m_appDataFolder already holds the absolute folder
// when m_settings builds its path. A missing "Lang" key gives language 0.
AppContext::AppContext(fs::path appDataFolder)
    : m_programFolder(ExecutablePath().parent_path())
    , m_appDataFolder(PrepareAppDataFolder(std::move(appDataFolder)))
    , m_settings(m_appDataFolder / "config.ini")
{
    g_instance = this;
    m_settings.Load();
    m_languageIndex = static_cast<int>(m_settings.ReadInt("Config", "Lang", 0));
    m_topmostTimer.setObjectName("timer1011");
    // Single-shot, so the topmost flag set at start is dropped once, when the timer fires.
    m_topmostTimer.setSingleShot(true);
}

AppContext::~AppContext()
{
    // The window goes first so that no other thread can still reach it through the atomics while
    // the log and the QApplication are torn down.
    DestroyMainWindow();
    Shutdown();
    ReleaseInstance();
    if (g_instance == this)
        g_instance = nullptr;
}

AppContext* AppContext::Instance()
{
    return g_instance;
}

fs::path AppContext::DefaultAppDataFolder()
{
    // The generic data folder needs no application object: it is $XDG_DATA_HOME or ~/.local/share.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return fs::path(data.toStdString()) / kAppDataSubfolder;
}

bool AppContext::CommandLineHasHide(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        // argv[0] is skipped. Because this is a substring test, "--hide" or "-hidden" also count
        // as the switch.
        if (argv[i] != nullptr && std::strstr(argv[i], kHideSwitch) != nullptr)
            return true;
    }
    return false;
}

bool AppContext::AcquireInstance()
{
    // Created lazily; RequestRaiseOfFirst builds it the same way with the same name.
    if (!m_instance)
        m_instance = std::make_unique<SingleInstance>(QString::fromLatin1(m_instanceName));
    return m_instance->TryAcquire();
}

bool AppContext::HoldsInstance() const
{
    return m_instance && m_instance->IsHeld();
}

void AppContext::ReleaseInstance()
{
    if (m_instance)
        m_instance->Release();
}

bool AppContext::RequestRaiseOfFirst()
{
    if (!m_instance)
        m_instance = std::make_unique<SingleInstance>(QString::fromLatin1(m_instanceName));
    return m_instance->RequestRaise();
}

AutostartEntry AppContext::Autostart() const
{
    return AutostartEntry::ForCurrentUser(ExecutablePath());
}

bool AppContext::IsAutostartOn() const
{
    return Autostart().IsOn();
}

bool AppContext::ToggleAutostart()
{
    return Autostart().Toggle();
}

bool AppContext::Startup(int& argc, char** argv)
{
    // The log goes first so that every later start-up step, and any failure, reaches the log file.
    m_log = std::make_unique<LogFileSink>(m_appDataFolder);
    m_log->Install();
    VLX_LOG(vlxlog::Info, "start, data folder %s", m_appDataFolder.c_str());

    // An existing QApplication, as in tests, is reused and not owned, and then no termination
    // handler is installed.
    if (QCoreApplication::instance() == nullptr) {
        QApplication::setApplicationName(QStringLiteral("velvox"));
        QApplication::setDesktopFileName(QStringLiteral("velvox"));
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    // Hiding or closing the last window does not end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // Before anything a later start or a test can see (the instance socket), so that a
    // termination request is never lost to the default action.
    if (m_app)
        InstallTerminationHandler(*this);
    // Relative resource paths such as the icon and the language files resolve against the program
    // folder. This is skipped when the executable path could not be read.
    if (!m_programFolder.empty())
        QDir::setCurrent(QString::fromStdString(m_programFolder.string()));

    // The program's own resources: icon, skins, translators.
    const QString icon = QString::fromLatin1(vlxshell::kProgramIcon);
    // Both the icon and language 0 must exist. If either is missing, the user sees the error box
    // and the program is told to end.
    if (!QFile::exists(icon) || !QFile::exists(LanguageManager::ResourcePath(0))) {
        vlxui::ShowMessageBox(nullptr, QString::fromUtf8(kUiResourcesFailed), vlxui::MsgCaption::ErrorFixed);
        return false;
    }
    QApplication::setWindowIcon(QIcon(icon));

    m_languages.Load(m_languageIndex);
    vlxui::InstallEditMenu(*qApp);

    // Only the copy that holds the instance lock listens; a raise request from a later copy brings
    // the window forward.
    if (m_instance && m_instance->IsHeld()) {
        m_instance->Listen();
        QObject::connect(m_instance.get(), &SingleInstance::raiseRequested, m_instance.get(),
            [this] { RaiseMainWindow(); });
    }
    return true;
}

bool AppContext::CreateMainWindow(bool hide)
{
    // Recorded before the factory checks, so it is set even when creation fails. A missing
    // factory, or a factory that returns null, gives false.
    m_uiThread = std::this_thread::get_id();
    if (!m_factory)
        return false;
    m_window = m_factory(*this);
    if (!m_window)
        return false;
    // Published before InitDialog, so posts made from other threads during initialisation already
    // find the queue.
    m_mainWindow.store(m_window.get());
    m_mainQueue.store(m_window->MessageQueue());
    m_window->InitDialog();

    QWidget* window = m_window->Window();
    // Where the last run left it, else in the middle of its screen.
    QScreen* screen = window->screen();
    if (!vlxui::RestoreWindowPlace(*window, Settings()) && screen != nullptr) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    // A hidden start installs neither the expose logger nor the topmost timer, so the first-shown
    // action never runs.
    if (hide) {
        window->hide();
    } else {
        vlxshell::SetTopmost(window, true);
        window->show();
        if (QWindow* handle = window->windowHandle())
            handle->installEventFilter(new FirstExposeLogger(handle, m_firstShown));
        // Clears any connection left by an earlier call, so only this window's lambda runs on
        // timeout.
        m_topmostTimer.disconnect();
        QObject::connect(
            &m_topmostTimer, &QTimer::timeout, window, [window] { vlxshell::SetTopmost(window, false); });
        m_topmostTimer.start(vlxshell::kTopmostAtStartMs);
    }
    return true;
}

void AppContext::RequestTermination()
{
    // Once the window is published, it ends through its own close handler, so settings are saved
    // as on a normal close.
    if (IMainWindow* window = m_mainWindow.load()) {
        window->CloseHandler();
        return;
    }
    // Before the main window's loop (a nested loop of start-up ran): end as soon as it starts.
    m_terminationRequested = true;
    QCoreApplication::quit();
}

int AppContext::RunMainWindow(bool hide)
{
    if (!CreateMainWindow(hide))
        return -1;
    if (m_terminationRequested)
        m_window->CloseHandler();
    // A termination requested during creation returns 0 without entering the loop.
    const int result = m_terminationRequested ? 0 : QApplication::exec();
    DestroyMainWindow();
    return result;
}

void AppContext::DestroyMainWindow()
{
    if (!m_window)
        return;
    // Unpublished first so other threads stop posting. Then the queue is closed and the timers are
    // stopped, because their lambdas point at the window, and only then is the window destroyed.
    m_mainWindow.store(nullptr);
    m_mainQueue.store(nullptr);
    if (QtWindowMessageQueue* queue = m_window->MessageQueue())
        queue->Close();
    m_topmostTimer.stop();
    m_raiseTimer.stop();
    m_window.reset();
}

void AppContext::Shutdown()
{
    ReleaseInstance();
    // The log is uninstalled after everything else has logged. The QApplication is destroyed last,
    // and only if Startup created it.
    m_languages.Unload();
    if (m_log) {
        VLX_LOG(vlxlog::Info, "exit");
        m_log->Uninstall();
        m_log.reset();
    }
    m_app.reset();
}

void AppContext::RaiseMainWindow()
{
    // Does nothing when no window is published, for example when a raise request arrives before
    // creation or after teardown.
    if (IMainWindow* window = m_mainWindow.load())
        vlxshell::RaiseTopmostFor(window->Window(), m_raiseTimer, vlxshell::kTopmostOnRaiseMs);
}
