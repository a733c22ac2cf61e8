// Velvox: the desktop controller of a karaoke DSP box.
#include "app/AppContext.h"
#include "app/DeviceStack.h"
#include "common/HidDevice/HidBackend.h"
#include "common/NetWork/LocalAddress.h"
#include "model/Log.h"
#include "ui/main/MainDlg.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    AppContext app;
    if (!app.AcquireInstance()) {
        // Another copy runs in this session: bring its window forward and leave quietly.
        QCoreApplication core(argc, argv);
        app.RequestRaiseOfFirst();
        return 0;
    }
    // The box by hidapi; the wireless link on config.ini [Network] Address, or the address found.
    const std::string address = app.Settings().ReadText("Network", "Address");
    DeviceStack devices(app.Model(), std::make_unique<HidApiBackend>(),
        std::make_unique<SystemLocalAddressProvider>(address));
    app.SetDeviceHooks(devices.Hooks());
    app.SetMainWindowFactory(
        [&devices](AppContext& context) { return CreateMainDlg(context, devices.Devices()); });
    if (app.Startup(argc, argv)) {
        if (!address.empty())
            VLX_LOG(vlxlog::Info, "wireless link on the configured address %s", address.c_str());
        app.RunMainWindow(AppContext::CommandLineHasHide(argc, argv));
    }
    app.Shutdown();
    return 0;
}
