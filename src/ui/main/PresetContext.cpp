/*
 * Builds the device-mode and PC-mode dialog dependencies from the window's services; the PC-mode
 * set adds settings and mode folder.
 */
#include "ui/main/PresetContext.h"

#include "ui/main/WindowServices.h"

DeviceModeDialogDeps DeviceModeDepsOf(WindowServices& services)
{
    return DeviceModeDialogDeps {services.model, services.facade, services.jobs};
}

PcModeDialogDeps PcModeDepsOf(WindowServices& services)
{
    return PcModeDialogDeps {
        services.model, services.facade, services.jobs, services.settings, services.modeFolder};
}
