#pragma once
// What the main window hands the preset dialogs (device modes, PC modes) it opens.

#include "ui/dialogs/DlgDeviceMode.h"
#include "ui/dialogs/DlgPcMode.h"

class CMainDlg;

// The window's model, link and job runner; for the PC modes also the program-wide settings
// document and the per-user mode folder ("mode" in the app-data folder). After a recall the
// dialogs send the window UPDATE_ALL, on which it shows every setting from the model, the EQ curves
// with the rest. The window must have its link (CMainDlg::Jobs() not null).
DeviceModeDialogDeps DeviceModeDepsOf(CMainDlg& window);
PcModeDialogDeps PcModeDepsOf(CMainDlg& window);
