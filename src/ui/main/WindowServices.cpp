/*
 * Builds the window services in declaration order. The snapshot folder is derived from the mode
 * folder, which is built before it. The venue uses the wireless link's address provider.
 */
#include "ui/main/WindowServices.h"

#include "common/NetWork/WirelessLink.h"

WindowServices::WindowServices(ParamModel& model_, LinkFacade& facade_, WirelessLink& wireless_,
    SettingsStore& settings_, std::filesystem::path modeFolder_)
    : model(model_)
    , facade(facade_)
    , wireless(wireless_)
    , settings(settings_)
    , modeFolder(std::move(modeFolder_))
    , snapshotFolder(modeFolder.parent_path() / "snapshots")
    , editor(model_)
    , jobs(facade_)
    , history(editor, model_)
    , document(model_, facade_, jobs)
    , venue(wireless_.Addresses(), settings_)
{ }
