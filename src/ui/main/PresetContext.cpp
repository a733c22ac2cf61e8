#include "ui/main/PresetContext.h"

#include "ui/main/MainDlg.h"
#include "ui/shell/ShellHost.h"

DeviceModeDialogDeps DeviceModeDepsOf(CMainDlg& window)
{
    return DeviceModeDialogDeps {*window.Devices().model, *window.Devices().facade, *window.Jobs()};
}

PcModeDialogDeps PcModeDepsOf(CMainDlg& window)
{
    return PcModeDialogDeps {*window.Devices().model, *window.Devices().facade, *window.Jobs(),
        window.Shell().Settings(), window.Shell().AppDataFolder() / "mode"};
}
