#pragma once
// The one process object: settings, folders, language, the parameter model, the Qt application, the
// instance lock and the main window. Built in main() before anything else and torn down last.
//
// Entry (main.cpp), in order: construct (folders, config.ini, "Config"/"Lang"); AcquireInstance —
// a later copy asks the first to raise its window and exits 0; Startup; the device stack and the
// window's services (the composition root, main.cpp); RunMainWindow(hide); the services and the
// device stack go; Shutdown.

#include "common/Ini/SettingsStore.h"
#include "model/ParamModel.h"
#include "ui/shell/LanguageManager.h"
#include "ui/shell/ShellHost.h"

#include <QTimer>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

class AutostartEntry;
class IMainWindow;
class LogFileSink;
class QApplication;
class QtWindowMessageQueue;
class SingleInstance;

class AppContext : public IShellHost
{
public:
    static constexpr const char* kInstanceMutexName = "A41F0C93-27D6-4B5E-9C18-E6B3D05A7F42";
    static constexpr const char* kWindowClassName = "5D2A7C41-9B3E-4F08-A6D1-3C8E0B47F291";
    static constexpr const char* kHideSwitch = "-hide";

    using MainWindowFactory = std::function<std::unique_ptr<IMainWindow>(AppContext&)>;

    // appDataFolder: empty = DefaultAppDataFolder(). Creates the folder (one level) and loads config.ini.
    explicit AppContext(std::filesystem::path appDataFolder = {});
    ~AppContext() override;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The live process object, or null.
    static AppContext* Instance();
    // $XDG_DATA_HOME (or ~/.local/share) + "/NYVelvox".
    static std::filesystem::path DefaultAppDataFolder();
    // "-hide" anywhere in the command line (case-sensitive substring).
    static bool CommandLineHasHide(int argc, char** argv);

    // --- entry ---
    bool AcquireInstance();
    bool HoldsInstance() const;
    // For a later copy: ask the first copy to raise its window. Returns whether it confirmed.
    bool RequestRaiseOfFirst();

    // Creates the Qt application unless one exists, installs the log file and the translator,
    // listens for raise requests. False = the program must end.
    bool Startup(int& argc, char** argv);
    // Creates, initialises, shows (or hides) and runs the main window; returns the loop's result.
    int RunMainWindow(bool hide);
    // The same in steps, for tests: create and show; destroy after the loop.
    bool CreateMainWindow(bool hide);
    void DestroyMainWindow();
    // After the loop and the device stack's teardown: the log file, the Qt application.
    void Shutdown();

    // --- state ---
    // IShellHost
    SettingsStore& Settings() override { return m_settings; }
    int LanguageIndex() const override { return m_languageIndex; }
    void SetLanguageIndex(int index) override { m_languageIndex = index; }
    LanguageManager& Languages() override { return m_languages; }
    const std::filesystem::path& AppDataFolder() const override { return m_appDataFolder; }
    bool IsAutostartOn() const override;
    bool ToggleAutostart() override;
    void ReleaseInstance() override;

    ParamModel& Model() { return m_model; }
    const std::filesystem::path& ProgramFolder() const { return m_programFolder; }
    std::thread::id UiThreadId() const { return m_uiThread; }
    AutostartEntry Autostart() const;

    // Non-null exactly while the main window is published (from before InitDialog to the end of its
    // loop). The queue is what other threads post to; check for null before every use.
    IMainWindow* MainWindow() const { return m_mainWindow.load(); }
    QtWindowMessageQueue* MainWindowQueue() const { return m_mainQueue.load(); }

    void SetMainWindowFactory(MainWindowFactory factory) { m_factory = std::move(factory); }
    // Runs once the main window has first reached the screen (not at all while it starts hidden):
    // the work the first picture does not need.
    void SetFirstShownAction(std::function<void()> action) { m_firstShown = std::move(action); }

    // SIGTERM and friends: runs the window's close handler, or ends the program before its loop.
    void RequestTermination();
    // Brings the main window to the front, topmost for 200 ms (a second start asked for it).
    void RaiseMainWindow();
    // The start-up topmost timer (1011) is running.
    bool TopmostTimerActive() const { return m_topmostTimer.isActive(); }

private:
    // Field order follows construction and teardown order.
    const char* m_instanceName = kInstanceMutexName;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<SingleInstance> m_instance;
    std::filesystem::path m_programFolder;
    std::filesystem::path m_appDataFolder;
    SettingsStore m_settings;
    std::atomic<IMainWindow*> m_mainWindow {nullptr};
    std::atomic<QtWindowMessageQueue*> m_mainQueue {nullptr};
    int m_languageIndex = 0;
    std::thread::id m_uiThread;
    ParamModel m_model;

    LanguageManager m_languages;
    std::unique_ptr<LogFileSink> m_log;
    std::unique_ptr<IMainWindow> m_window;
    MainWindowFactory m_factory;
    std::function<void()> m_firstShown;
    QTimer m_topmostTimer; // 1011
    QTimer m_raiseTimer;
    bool m_terminationRequested = false;
};
