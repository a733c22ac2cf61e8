// Velvox: the desktop controller of a karaoke DSP box.
#include "app/AppContext.h"
#include "app/DeviceStack.h"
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
    DeviceStack devices(app.Model(), app.Settings().ReadText("Network", "Address"));
    app.SetDeviceHooks(devices.Hooks());
    app.SetMainWindowFactory(
        [&devices](AppContext& context) { return CreateMainDlg(context, devices.Devices()); });
    if (app.Startup(argc, argv))
        app.RunMainWindow(AppContext::CommandLineHasHide(argc, argv));
    app.Shutdown();
    return 0;
}
