#pragma once
// Everything the main window and its dialogs work with besides their own widgets, present for the
// window's whole life: the program's device parts (by reference: the device stack owns them), the
// settings document and the mode folder, and the window-level services built over them — the one
// edit path, the device job runner and the undo history.
//
// The composition root (the program's main, a test rig) builds it after the device stack and
// before the window, and destroys it after the window. Members are built in the order they are
// declared and destroyed in reverse: the venue goes first (every box's session), then the offline
// document (it gives the USB place on the link back), then the undo history (it listens to the
// editor), then the job runner (it joins a
// worker still running a dialog's job), then the editor.
//
// "No box attached" is a state of the link (LinkFacade::IsLinkOpen), never a missing part.

#include "model/ParamEditor.h"
#include "ui/commands/UndoHistory.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/main/OfflineDocument.h"
#include "ui/main/VenueHost.h"

#include <QtGlobal>

#include <filesystem>

class LinkFacade;
class ParamModel;
class SettingsStore;
class WirelessLink;

struct WindowServices
{
    WindowServices(ParamModel& model, LinkFacade& facade, WirelessLink& wireless, SettingsStore& settings,
        std::filesystem::path modeFolder);
    Q_DISABLE_COPY_MOVE(WindowServices)

    // The device side: owned by the device stack, outlives these services.
    ParamModel& model;
    LinkFacade& facade;
    WirelessLink& wireless;
    // The program-wide settings document (config.ini) and where the PC-mode files live.
    SettingsStore& settings;
    const std::filesystem::path modeFolder;
    // Where the box snapshots of each connect are kept: "snapshots" beside the mode folder.
    const std::filesystem::path snapshotFolder;

    // The window side, in the order it is built.
    ParamEditor editor; // the one path every user edit takes to the model
    DeviceJobRunner jobs; // every device operation of the window and its dialogs
    UndoHistory history; // every edit on the edit path, one step per gesture
    OfflineDocument document; // settings edited with no box attached
    // Venue mode: every box of the venue at once, on the wireless link's address; ends first.
    VenueHost venue;
};
