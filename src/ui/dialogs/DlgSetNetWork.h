#pragma once
// The dialog "NetWork Setting": the box's Wi-Fi module as an access point of its own ("WIFI AP":
// name, optional password) or as a station on the venue's network ("WIFI STA": the networks the
// module sees, its connection, the password, optionally a fixed target address and port). The
// main menu opens it while the box is connected over USB.
//
// Loading and writing run on the device job runner in the background, also on USB (the scan can
// keep the box busy for seconds), behind the dialog's own loading panel; results come back on the
// UI thread only while the dialog lives — closing it cancels the job. What is sent is decided by
// CheckWifiForm (WifiSettingsForm.h). Network names from the box are shown as plain text and a
// network picked from the list is sent back with the bytes it came with.
//
// Layout DlgSetNetWork.ui (translation context "XML_SETNETWORK"), handler CDlgSetNetWork (declared
// here for the tests that drive the dialog's controls).

#include "common/Link/Frame.h"
#include "common/Link/WifiModuleService.h"
#include "ui/shell/CommonDlg.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <string>

class DeviceJobRunner;
class ILocalAddressProvider;

namespace Ui {
class XML_SETNETWORK;
}

// What the dialog works with; all of it outlives the dialog.
struct NetworkSettingsDialogDeps
{
    DeviceJobRunner& jobs; // loads and writes run here
    // The PC's address, shown as the default target address (none: 192.168.1.1).
    const ILocalAddressProvider& addresses;
    int languageIndex = 0; // the interface language for the help window: 0 Chinese, else English
};

// What a load job brings back from the box.
struct WifiLoadResult
{
    bool scanned = false; // the scan list was read (a failed load shows the empty, unconnected view)
    uint8_t state = 0; // non-zero: the module is on a network
    WifiScanTable scan {};
    std::string current; // the raw bytes of that network's name
};

class CDlgSetNetWork final : public CLayoutEventHandler<Ui::XML_SETNETWORK>
{
public:
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 350;
    static constexpr int kModeAp = 0;
    static constexpr int kModeSta = 1;
    static constexpr const char* kFallbackAddress = "192.168.1.1";

    explicit CDlgSetNetWork(const NetworkSettingsDialogDeps& deps);
    Q_DISABLE_COPY_MOVE(CDlgSetNetWork)

    void OnInitDialog(CommonDlgBase* dialog) override;
    void OnRetranslate() override;
    // btnOK checks and sends instead of ending the dialog.
    bool OnEvent(const DlgEvent& event) override;

    int Mode() const { return m_mode; }
    bool ConnectedView() const { return m_connectedView; }
    bool JobRunning() const { return m_jobRunning; }

private:
    void OnModeChosen(int mode);
    void StartLoad();
    void OnLoaded(const WifiLoadResult& result);
    void FillNetworkList(const WifiLoadResult& result);
    void OnOk();
    void StartWrite(const WifiRequest& request);
    void OnWritten(int result);
    void ShowConnectedView(const QString& name);
    void ShowUnconnectedView(bool offerConnect);
    void OnDisconnect();
    void OnConnect();
    void ShowExplain();
    void SetListLocked(bool locked);
    void SetWaitText(const char* sourceText);
    void SetBusy(bool busy, bool writing = false);
    // The bytes of the network named in the list: a scanned one's raw bytes, a typed one encoded.
    std::string StationNameBytes() const;
    void Tell(const char* sourceText) const;
    void PresetAddress();

    DeviceJobRunner& m_jobs;
    const ILocalAddressProvider& m_addresses;
    int m_languageIndex;
    int m_mode = kModeAp;
    bool m_connectedView = false; // the station view shows the module as connected (the flag)
    bool m_jobRunning = false;
    QString m_currentName; // the network the module uses, for display
    const char* m_waitText = nullptr; // the loading panel's source text
};

// The entry point of menu item 80 "NetWork Setting": opens the dialog over `owner` and runs it
// modally; returns its result (2: closed).
int RunNetworkSettingsDialog(QWidget* owner, const NetworkSettingsDialogDeps& deps);
