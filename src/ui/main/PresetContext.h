#pragma once
// What the main window hands the preset dialogs (device modes, PC modes) it opens.

#include "ui/dialogs/PresetDialogs.h"

struct WindowServices;

// The window's model, link and job runner, the program-wide settings document and the per-user
// mode folder ("mode" in the app-data folder). After a recall the dialogs send the window
// UPDATE_ALL, on which it shows every setting from the model, the EQ curves with the rest.
PresetDialogContext PresetContextOf(WindowServices& services);
