#pragma once
// What the main window hands the preset dialogs (device modes, PC modes) it opens.

#include "ui/dialogs/PresetDialogs.h"

class CMainDlg;

// The window's model, link and job runner, the program-wide settings document and the per-user
// mode folder ("mode" in the app-data folder). The pages recompute their EQ curves on the
// UPDATE_ALL a recall sends, so no separate recompute is given.
PresetDialogContext PresetContextOf(CMainDlg& window);
