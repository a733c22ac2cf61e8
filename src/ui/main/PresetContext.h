#pragma once
// What the main window hands the preset dialogs (device modes, PC modes) it opens.

#include "ui/dialogs/DlgDeviceMode.h"
#include "ui/dialogs/DlgPcMode.h"

struct WindowServices;

// The window's model, link and job runner; for the PC modes also the program-wide settings
// document and the per-user mode folder ("mode" in the app-data folder). After a recall the
// dialogs send the window UPDATE_ALL, on which it shows every setting from the model, the EQ curves
// with the rest.
DeviceModeDialogDeps DeviceModeDepsOf(WindowServices& services);
PcModeDialogDeps PcModeDepsOf(WindowServices& services);
