// Velvox: the desktop controller of a karaoke DSP box.
#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "common/BuildInfo.h"
#include "common/HidDevice/HidBackend.h"
#include "common/NetWork/LocalAddress.h"
#include "model/Log.h"
#include "presets/PcModeFolder.h"
#include "sim/SimulatedBox.h"
#include "ui/main/DocumentCommands.h"
#include "ui/main/MainDlg.h"
#include "ui/main/OfflineDocument.h"
#include "ui/main/WindowServices.h"
#include "ui/main/pages/ChannelPages.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
// The simulated box's state is saved this often while the program runs, so a crash loses little.
constexpr int kSimulatedBoxSaveMs = 2000;

// Options answered on stdout before anything else starts (no window, no single-instance lock):
// --version, and --print-udev-rules for users of distributions without the package. Returns the
// exit code, or -1 when the command line has neither.
int AnswerInfoOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("velvox %s\n", vlxbuild::kVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "--print-udev-rules") == 0) {
            std::fputs(vlxbuild::kUdevRules, stdout);
            return 0;
        }
    }
    return -1;
}

// A settings file named on the command line ("velvox Stage.vxm"): opened as the offline document
// once the window shows. The simulated box's state file is not one.
std::string SettingsFileArgument(int argc, char** argv, const SimulatedBoxOption& simulated)
{
    for (int i = argc - 1; i >= 1; --i) {
        const std::filesystem::path path(argv[i]);
        if (OfflineDocument::IsSettingsFile(path) && argv[i][0] != '-' && path != simulated.stateFile)
            return path.string();
    }
    return {};
}
} // namespace

int main(int argc, char** argv)
{
    if (const int code = AnswerInfoOption(argc, argv); code >= 0)
        return code;
    AppContext app;
    if (!app.AcquireInstance()) {
        // Another copy runs in this session: bring its window forward and leave quietly.
        QCoreApplication core(argc, argv);
        app.RequestRaiseOfFirst();
        return 0;
    }
    // The box by hidapi, or the simulated box with --simulated-box; the wireless link on
    // config.ini [Network] Address, or the address found.
    const SimulatedBoxOption simulated = ParseSimulatedBoxOption(argc, argv);
    std::unique_ptr<SimulatedBox> simulatedBox;
    std::unique_ptr<IHidBackend> backend;
    DeviceStack::Options options;
    if (simulated.enabled) {
        simulatedBox = std::make_unique<SimulatedBox>(simulated.stateFile);
        backend = simulatedBox->MakeBackend();
        options.watchUdev = false; // no real box is reached on this path
    } else {
        backend = std::make_unique<HidApiBackend>();
    }
    const std::string address = app.Settings().ReadText("Network", "Address");
    if (app.Startup(argc, argv)) {
        // The composition root: the device stack, the window's services over it, the window.
        const std::unique_ptr<DeviceStack> devices = DeviceStack::Create(
            app.Model(), std::move(backend), std::make_unique<SystemLocalAddressProvider>(address), options);
        if (devices) {
            devices->ConnectFirst();
            WindowServices services(app.Model(), devices->Facade(), devices->Wireless(), app.Settings(),
                PcModeFolderIn(app.AppDataFolder()));
            app.SetMainWindowFactory(
                [&services](AppContext& context) { return CreateMainDlg(context, services); });
            // The pages not shown at start are built while the program waits for the user, so
            // the first visit to each is instant and the page area settles at once.
            app.SetFirstShownAction([&app] {
                if (auto* window = dynamic_cast<CMainDlg*>(app.MainWindow()))
                    window->Channels().BuildRestWhenIdle();
            });
            if (!address.empty())
                VLX_LOG(vlxlog::Info, "wireless link on the configured address %s", address.c_str());
            QTimer autosave;
            if (simulatedBox) {
                simulatedBox->LogAttached();
                QObject::connect(&autosave, &QTimer::timeout, [&simulatedBox] { simulatedBox->Save(); });
                autosave.start(kSimulatedBoxSaveMs);
            }
            if (const std::string file = SettingsFileArgument(argc, argv, simulated); !file.empty()) {
                QTimer::singleShot(0, [&app, file] {
                    if (auto* window = dynamic_cast<CMainDlg*>(app.MainWindow()))
                        window->Documents().Open(file);
                });
            }
            app.RunMainWindow(AppContext::CommandLineHasHide(argc, argv));
            app.SetMainWindowFactory({});
        }
    }
    app.Shutdown();
    return 0; // the simulated box saves its state once more as it goes, after the device stack
}
