// Velvox: the desktop controller of a karaoke DSP box.
#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "app/SimulatedBox.h"
#include "common/HidDevice/HidBackend.h"
#include "common/NetWork/LocalAddress.h"
#include "model/Log.h"
#include "ui/main/MainDlg.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
// The simulated box's state is saved this often while the program runs, so a crash loses little.
constexpr int kSimulatedBoxSaveMs = 2000;
} // namespace

int main(int argc, char** argv)
{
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
    DeviceStack devices(
        app.Model(), std::move(backend), std::make_unique<SystemLocalAddressProvider>(address), options);
    app.SetDeviceHooks(devices.Hooks());
    app.SetMainWindowFactory(
        [&devices](AppContext& context) { return CreateMainDlg(context, devices.Devices()); });
    if (app.Startup(argc, argv)) {
        if (!address.empty())
            VLX_LOG(vlxlog::Info, "wireless link on the configured address %s", address.c_str());
        QTimer autosave;
        if (simulatedBox) {
            simulatedBox->LogAttached();
            QObject::connect(&autosave, &QTimer::timeout, [&simulatedBox] { simulatedBox->Save(); });
            autosave.start(kSimulatedBoxSaveMs);
        }
        app.RunMainWindow(AppContext::CommandLineHasHide(argc, argv));
    }
    app.Shutdown();
    return 0; // the simulated box saves its state once more as it goes, after the device stack
}
