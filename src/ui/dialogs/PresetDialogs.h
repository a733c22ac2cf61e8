#pragma once
// What the two preset dialogs (device modes in the box, PC modes in files) do alike: running a
// device job behind their own inline loading panel, wording a failed job, the tip above a button,
// and telling the window that the model now holds recalled settings.

#include "common/Link/LinkResult.h"
#include "ui/dialogs/DeviceJobRunner.h"

#include <QString>

#include <cstdint>
#include <utility>

class LinkFacade;
class QAbstractButton;
class QWidget;

namespace presetdlg {

inline constexpr int kTipMs = 1000;

// Runs `work` on `jobs` and hands its result to `done` while `dialog` exists. The dialog shows its
// own loading panel, so the runner opens no loading window. False when no job could start (another
// job runs); then neither callable runs.
template<typename Work, typename Done>
bool RunJob(DeviceJobRunner& jobs, QObject* dialog, Work work, Done done)
{
    DeviceJobOptions options;
    options.showLoading = false;
    return jobs.Run(dialog, std::move(work), std::move(done), options);
}

// The text for a failed device operation: "Device not connected" when the link was closed,
// otherwise `failureText` (a source text of the context without a name), translated.
QString FailureText(LinkResult result, const char* failureText);
// The translated source text `sourceText` (context without a name) as a tip above the middle of
// `button`, for one second.
void ShowTipAbove(QAbstractButton* button, const char* sourceText);
// A message box with an OK button and no caption, for a source text of the context without a name.
void ShowNotice(QWidget* owner, const char* sourceText);
// The model holds new settings from a preset (or a half-written one): the window (the facade's
// window sink) is sent UM_UI_UPDATE with UPDATE_ALL (and `lParam`), as the link's own messages are,
// and shows them all, EQ curves included.
void ShowRecalledSettings(LinkFacade& facade, intptr_t lParam);

} // namespace presetdlg
