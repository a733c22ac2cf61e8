#pragma once
// What the two preset dialogs (device modes in the box, PC modes in files) share: the objects they
// work with, handed in by the window that opens them, and the few steps they take alike — running a
// device job behind their own inline loading panel, wording a failed job, the tip above a button,
// and telling the window that the model now holds recalled settings.

#include "common/Link/LinkResult.h"
#include "ui/dialogs/DeviceJobRunner.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <utility>

class LinkFacade;
class ParamModel;
class QAbstractButton;
class QWidget;
class SettingsStore;

// Everything here belongs to the opener and outlives the dialog.
struct PresetDialogContext
{
    ParamModel* model = nullptr; // the one parameter model (required)
    LinkFacade* facade = nullptr; // null: no box can be reached
    DeviceJobRunner* jobs = nullptr; // every device operation runs here; null without a facade
    SettingsStore* settings = nullptr; // the program-wide settings document (PC modes)
    std::filesystem::path modeFolder; // where the PC-mode files live (PC modes)
    // The pause between a device-mode recall and the read of the recalled settings.
    int recallSettleMs = 500;
};

namespace presetdlg {

inline constexpr int kTipMs = 1000;

// Runs `work` on the context's runner and hands its result to `done` while `dialog` exists. The
// dialog shows its own loading panel, so the runner opens no loading window. False when no job
// could start (no runner, or another job runs); then neither callable runs.
template<typename Work, typename Done>
bool RunJob(const PresetDialogContext& context, QObject* dialog, Work work, Done done)
{
    if (context.jobs == nullptr)
        return false;
    DeviceJobOptions options;
    options.showLoading = false;
    return context.jobs->Run(dialog, std::move(work), std::move(done), options);
}

// The text for a failed device operation: "Device not connected" when the link was closed,
// otherwise `failureText` (a source text of the context without a name), translated.
QString FailureText(LinkResult result, const char* failureText);
// The translated source text `sourceText` (context without a name) as a tip above the middle of
// `button`, for one second.
void ShowTipAbove(QAbstractButton* button, const char* sourceText);
// A message box with an OK button and no caption, for a source text of the context without a name.
void ShowNotice(QWidget* owner, const char* sourceText);
// The model holds new settings from a preset (or a half-written one): the window is sent
// UM_UI_UPDATE with UPDATE_ALL (and `lParam`), as the link's own messages are, and shows them all,
// EQ curves included.
void ShowRecalledSettings(const PresetDialogContext& context, intptr_t lParam);

} // namespace presetdlg
