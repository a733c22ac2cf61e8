#pragma once
// The device-mode dialog: the box's 16 preset slots. It lists them as "N - name", recalls one into
// the box's live settings and saves the box's current settings into one under a new name (in
// administrator mode only). Layout DlgDeviceMode.ui (texts in "XML_DEVICEMODE"), handler
// CDlgDeviceModeEventHandler (declared here for the tests that drive the dialog's controls); the
// window opens it with RunDeviceModeDialog while a box is connected.
//
// Every exchange with the box is a job on the window's DeviceJobRunner, the same flow on USB (on
// the UI thread) and on Wi-Fi (on the worker): the content panel gives way to the inline loading
// panel while a job runs, and the result arrives on the UI thread only while the dialog is open —
// closing the dialog cancels a Wi-Fi job in progress. The names are read from the box once per
// connection (one read of all 16), then kept up to date by the saves. Names from the box are
// decoded as GB18030 and shown as plain text; a new name must be printable ASCII and is checked
// before anything is sent.

#include "common/Link/LinkResult.h"
#include "model/ParamModel.h"
#include "ui/shell/CommonDlg.h"

#include <string>

class DeviceJobRunner;
class LinkFacade;

namespace Ui {
class XML_DEVICEMODE;
}

// What the dialog works with, the opener's; all of it outlives the dialog.
struct DeviceModeDialogDeps
{
    ParamModel& model; // the one parameter model
    LinkFacade& facade; // the link to the box (it may be closed)
    DeviceJobRunner& jobs; // every exchange with the box runs here
    // The pause between a recall and the read of the recalled settings.
    int recallSettleMs = 500;
};

class CDlgDeviceModeEventHandler final : public CLayoutEventHandler<Ui::XML_DEVICEMODE>
{
public:
    static constexpr int kWidth = 290;
    static constexpr int kHeight = 160;

    explicit CDlgDeviceModeEventHandler(const DeviceModeDialogDeps& deps);
    Q_DISABLE_COPY_MOVE(CDlgDeviceModeEventHandler)

    void OnInitDialog(CommonDlgBase* dialog) override;
    bool OnEvent(const DlgEvent& event) override;
    void OnRetranslate() override;

    // "N - name" for a list position (0-based) and a name as shown.
    static QString ItemText(int position, const QString& name);
    // A slot's name from the model as it is shown: decoded, without the spaces the box pads it with.
    static QString ShownName(const DeviceModeName& field);

private:
    // Reads the names when this connection has not read them yet, then fills the list.
    void LoadNames();
    // The 16 items from the names the model holds (empty names when there are none), the current
    // mode selected and its name in the edit.
    void RefreshDeviceModeList();
    QString NameAt(int position) const;
    bool NamesAvailable() const;
    void OnModeActivated(int position);

    void Recall();
    void OnRecalled(int position, LinkResult result);
    void ReadRecalledSettings();
    void OnRecalledSettingsRead(LinkResult result);

    void Save();
    struct SaveResult
    {
        LinkResult data = LinkStatus::LinkClosed; // both scene images into the slot
        LinkResult name = LinkStatus::LinkClosed; // CMD_NAME_MODE, tried after the data only
    };
    void OnSaved(int position, const std::string& name, const SaveResult& result);

    // The inline loading panel with `sourceText` instead of the content, and back.
    void ShowBusy(const char* sourceText);
    void ShowContent();
    // A job that could not start: the content comes back and the user is told.
    void OnJobNotStarted();

    DeviceModeDialogDeps m_deps;
    const char* m_waitText = nullptr; // the loading panel's text while it shows
};

// Runs the dialog modally over `owner`; returns its result (2: closed).
int RunDeviceModeDialog(QWidget* owner, const DeviceModeDialogDeps& deps);
