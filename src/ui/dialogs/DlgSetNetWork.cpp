/*
 * Sets the module's Wi-Fi, either as an access point or as a station on a scanned network.
 * Choosing the station mode starts a background job that reads the module's state, scan list and
 * current network, then fills the network list and shows the connected or unconnected view. OK
 * gathers the form, checks it with CheckWifiForm and, if there is something to write, sends the
 * request in a second job; OnWritten then restores the panel of the current mode. m_jobRunning
 * allows one job at a time, and m_connectedView, set by loads, writes and the Connect/Disconnect
 * buttons, decides what OK sends for the station.
 */
#include "ui/dialogs/DlgSetNetWork.h"

#include "common/Link/BoxText.h"
#include "common/NetWork/LocalAddress.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/dialogs/DlgExplain.h"
#include "ui/dialogs/WifiSettingsForm.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Tr.h"
#include "ui/widgets/SEditIP.h"
#include "ui_DlgSetNetWork.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kContext = "XML_SETNETWORK";
// Wait texts are kept untranslated and translated only when shown, so OnRetranslate can show the
// current one again in the new language.
constexpr const char* kLoadingText = QT_TRANSLATE_NOOP("XML_SETNETWORK", "Loading Wifi data...");
constexpr const char* kSettingText = QT_TRANSLATE_NOOP("XML_SETNETWORK", "Setting Wifi info...");
constexpr const char* kSetSucceeded = QT_TRANSLATE_NOOP("XML_SETNETWORK", "Set Successed");
constexpr const char* kSetFailed = QT_TRANSLATE_NOOP("XML_SETNETWORK", "Set Failed");
constexpr const char* kNoThread = QT_TRANSLATE_NOOP("XML_SETNETWORK", "Failed to create thread");
constexpr const char* kLockedListColour = "#bfbfbf";
constexpr const char* kOpenListColour = "#ffffff";

// At most `maxChars` characters, and a longer text pasted in is refused whole instead of being cut
// to fit (a password cut by the edit would lock the user out of the access point).
void LimitChars(QLineEdit* edit, int maxChars, const QString& allowed = QStringLiteral("."))
{
    // For example, maxChars 32 with the default gives ".{0,32}", and the port's "[0-9]" with 5
    // gives "[0-9]{0,5}". The validator must match the whole text, so a 33rd character or a letter
    // in the port is refused. The edit is the validator's parent, so it goes with the edit.
    const QRegularExpression pattern(QStringLiteral("%1{0,%2}").arg(allowed).arg(maxChars));
    edit->setValidator(new QRegularExpressionValidator(pattern, edit));
}

// The module's state, the networks it sees and, when it is on one, that network's name.
WifiLoadResult LoadWifi(LinkFacade& link)
{
    WifiLoadResult result;
    result.state = link.ReadWifiState();
    // The scan result decides whether the load counts at all. The list itself is taken whether or
    // not the scan succeeded.
    result.scanned = static_cast<bool>(link.ReadWifiScanList());
    result.scan = link.WifiScanList();
    // The current network's name is read only when the scan worked and the state is nonzero
    // (connected). Otherwise it stays empty.
    if (result.scanned && result.state != 0)
        result.current = link.ReadWifiCurrent();
    return result;
}

// Dotted IPv4 text into the address control's four bytes.
bool ParseAddress(const std::string& text, std::array<std::uint8_t, 4>& bytes)
{
    const QStringList parts = QString::fromStdString(text).split('.');
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        if (!ok || value > 255)
            return false;
        bytes[static_cast<size_t>(i)] = static_cast<std::uint8_t>(value);
    }
    return true;
}

} // namespace

CDlgSetNetWork::CDlgSetNetWork(const NetworkSettingsDialogDeps& deps)
    : m_jobs(deps.jobs)
    , m_addresses(deps.addresses)
    , m_languageIndex(deps.languageIndex)
{ }

void CDlgSetNetWork::OnInitDialog(CommonDlgBase* dialog)
{
    CLayoutEventHandler::OnInitDialog(dialog);
    dialog->resize(kWidth, kHeight);
    auto& ui = Ui();
    LimitChars(ui.txt_name_input, kWifiNameFieldBytes);
    LimitChars(ui.txt_password_input, kWifiPasswordBytes);
    LimitChars(ui.txt_password2_input, kWifiPasswordBytes);
    LimitChars(ui.wifiname_list->lineEdit(), kWifiNameFieldBytes);
    LimitChars(ui.txt_port_input, 5, QStringLiteral("[0-9]"));
    // Connect, Disconnect and the connected status stay hidden until a station load picks a view.
    ui.btnConnect->hide();
    ui.btnDisconnect->hide();
    ui.txt_connectstatu->hide();
    SetWaitText(kLoadingText);
    PresetAddress();

    // toggled fires for the radio turned off as well as the one turned on, so acting only on "on"
    // runs OnModeChosen once per switch.
    QObject::connect(ui.radio_ap, &QAbstractButton::toggled, dialog, [this](bool on) {
        if (on)
            OnModeChosen(kModeAp);
    });
    QObject::connect(ui.radio_sta, &QAbstractButton::toggled, dialog, [this](bool on) {
        if (on)
            OnModeChosen(kModeSta);
    });
    QObject::connect(ui.chk_ap_password, &QAbstractButton::toggled, ui.setpasswordwnd, &QWidget::setVisible);
    QObject::connect(ui.chk_set_ip, &QAbstractButton::toggled, ui.setaddressswnd, &QWidget::setVisible);
    QObject::connect(ui.btnDisconnect, &QPushButton::clicked, dialog, [this] { OnDisconnect(); });
    QObject::connect(ui.btnConnect, &QPushButton::clicked, dialog, [this] { OnConnect(); });
    QObject::connect(ui.btn_explain, &QPushButton::clicked, dialog, [this] { ShowExplain(); });
}

void CDlgSetNetWork::PresetAddress()
{
    // Only a default shown to the user: the box is told it, nothing connects to it here.
    std::array<std::uint8_t, 4> bytes {};
    const std::optional<LocalAddress> local = m_addresses.GetLocalAddress();
    if (!local || !ParseAddress(local->address, bytes))
        ParseAddress(kFallbackAddress, bytes);
    Ui().ip_txt->SetAddress(bytes);
}

void CDlgSetNetWork::OnRetranslate()
{
    SetWaitText(m_waitText);
}

bool CDlgSetNetWork::OnEvent(const DlgEvent& event)
{
    // OK is handled here and not passed on to the base handler, so its result depends on OnOk's
    // check and write.
    if (event.kind == DlgEvent::Kind::Command && event.name == QLatin1String("btnOK")) {
        OnOk();
        return true;
    }
    return CLayoutEventHandler::OnEvent(event);
}

// --- the two views ------------------------------------------------------------------------------

void CDlgSetNetWork::OnModeChosen(int mode)
{
    // Stored first, so a load still running can tell in OnLoaded whether the user is still in
    // station mode.
    m_mode = mode;
    auto& ui = Ui();
    if (mode == kModeAp) {
        ui.APWnd->show();
        ui.STAWnd->hide();
        ui.LoadingWnd->hide();
        ui.stapasswordunableWnd->hide();
        return;
    }
    ui.APWnd->hide();
    // Every switch to station mode loads again; a load already running is reused.
    StartLoad();
}

void CDlgSetNetWork::StartLoad()
{
    auto& ui = Ui();
    ui.STAWnd->hide();
    SetWaitText(kLoadingText);
    ui.LoadingWnd->show();
    if (m_jobRunning)
        return; // a load started before the user went to "WIFI AP" and back: its result serves
    DeviceJobOptions options;
    options.showLoading = false; // the dialog's own loading panel
    options.backgroundOnUsb = true;
    // Only OK is disabled during a load; the radios stay enabled, which is why OnLoaded checks
    // m_mode.
    SetBusy(true);
    const bool started = m_jobs.Run(
        Dialog(), LoadWifi,
        [this](const WifiLoadResult& result) {
            SetBusy(false);
            OnLoaded(result);
        },
        options);
    // With no job, an empty result is shown so the panel leaves "Loading" for an empty,
    // unconnected view.
    if (!started) {
        SetBusy(false);
        vlxui::ShowMessageBox(Dialog(), vlxui::Tr(kContext, kNoThread), vlxui::MsgCaption::Error);
        OnLoaded(WifiLoadResult {});
    }
}

void CDlgSetNetWork::OnLoaded(const WifiLoadResult& loaded)
{
    if (m_mode != kModeSta)
        return; // the user went back to "WIFI AP" meanwhile
    WifiLoadResult result = loaded;
    if (!result.scanned)
        result = WifiLoadResult {}; // a failed load: an empty list, not connected
    // A nonzero module state is taken as connected to a network.
    m_connectedView = result.state != 0;
    FillNetworkList(result);
    if (m_connectedView) {
        ShowConnectedView(QString::fromStdString(BoxTextFromField(result.current).text));
    } else {
        ShowUnconnectedView(false);
    }
    auto& ui = Ui();
    ui.LoadingWnd->hide();
    ui.STAWnd->show();
    ui.btnConnect->hide();
}

void CDlgSetNetWork::FillNetworkList(const WifiLoadResult& result)
{
    QComboBox* list = Ui().wifiname_list;
    list->clear();
    int selected = 0;
    for (const auto& entry : result.scan) {
        // Each entry is read as kWifiNameBytes raw bytes, and entries with no raw bytes are
        // skipped. The raw bytes become the item's data, so OK sends exactly what the scan
        // returned.
        const BoxText name = BoxTextFromField(std::string_view(entry.data(), kWifiNameBytes));
        if (name.raw.empty())
            continue;
        // selected is the index the entry is about to get. Example: scan A, empty, B with current
        // B gives A at 0, B at 1, selected 1.
        if (name.raw == result.current)
            selected = list->count();
        list->addItem(QString::fromStdString(name.text), QByteArray::fromStdString(name.raw));
    }
    // If the current network isn't in the list, the first entry is shown. An empty list shows no
    // entry.
    list->setCurrentIndex(list->count() > 0 ? selected : -1);
}

void CDlgSetNetWork::ShowConnectedView(const QString& name)
{
    auto& ui = Ui();
    // While connected, the list is locked and the station password is covered.
    SetListLocked(true);
    ui.stapasswordunableWnd->show();
    ui.stapasswordunableWnd->raise();
    ui.txt_password2_input->setEnabled(false);
    ui.txt_connectstatu->show();
    ui.txt_notconnectstatu->hide();
    // Remembered so "Connect Wifi" after a "Disconnect" can show the same name again.
    m_currentName = name;
    ui.connecting_name->setText(name);
    ui.btnDisconnect->show();
    ui.btnConnect->hide();
}

void CDlgSetNetWork::ShowUnconnectedView(bool offerConnect)
{
    auto& ui = Ui();
    SetListLocked(false);
    ui.stapasswordunableWnd->hide();
    ui.txt_password2_input->setEnabled(true);
    ui.btnDisconnect->hide();
    ui.txt_connectstatu->hide();
    ui.connecting_name->clear();
    ui.txt_notconnectstatu->show();
    ui.btnConnect->setVisible(offerConnect);
}

// "Disconnect" and "Connect Wifi" only switch the view: what is sent on OK follows it.
void CDlgSetNetWork::OnDisconnect()
{
    // Connect is offered only when leaving a connected view, so the user can return to the network
    // the module is on.
    ShowUnconnectedView(m_connectedView);
    m_connectedView = false;
}

void CDlgSetNetWork::OnConnect()
{
    ShowConnectedView(m_currentName);
    m_connectedView = true;
}

void CDlgSetNetWork::SetListLocked(bool locked)
{
    QComboBox* list = Ui().wifiname_list;
    list->setEnabled(!locked);
    // The locked list keeps its name readable on the grey.
    list->setStyleSheet(QStringLiteral("QComboBox, QComboBox QLineEdit { background: %1; color: #303030; }")
                            .arg(QLatin1String(locked ? kLockedListColour : kOpenListColour)));
}

// --- OK: check, then write ------------------------------------------------------------------------

std::string CDlgSetNetWork::StationNameBytes() const
{
    const QComboBox* list = Ui().wifiname_list;
    const QString text = list->currentText();
    // The picked entry first: two networks whose names decode alike keep their own bytes.
    const int picked = list->currentIndex();
    // Example: the picked item's text equals the edit text, so that item's bytes are used. Typed
    // text falls back to an exact, case-sensitive match, and then to the trimmed, encoded text
    // itself.
    const int scanned = picked >= 0 && list->itemText(picked) == text
        ? picked
        : list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (scanned >= 0)
        return list->itemData(scanned).toByteArray().toStdString();
    return EncodeBoxText(TrimBoxInput(text.toStdString()));
}

void CDlgSetNetWork::OnOk()
{
    // Guards the event path as well; SetBusy has already disabled the button.
    if (m_jobRunning)
        return;
    const auto& ui = Ui();
    WifiFormInput input;
    input.mode = m_mode;
    input.apName = ui.txt_name_input->text().toStdString();
    input.apPasswordOn = ui.chk_ap_password->isChecked();
    input.apPassword = ui.txt_password_input->text().toStdString();
    input.stationConnected = m_connectedView;
    input.stationName = StationNameBytes();
    input.stationPassword = ui.txt_password2_input->text().toStdString();
    input.setIp = ui.chk_set_ip->isChecked();
    for (int i = 0; i < 4; ++i)
        input.ipFields[static_cast<size_t>(i)] = ui.ip_txt->GetField(i)->text().toStdString();
    input.port = ui.txt_port_input->text().toStdString();

    WifiRequest request;
    // CheckWifiForm fills request only for what it checked. Every result other than Ok and
    // NothingToWrite is a message to the user.
    const WifiFormCheck check = CheckWifiForm(input, request);
    if (check == WifiFormCheck::NothingToWrite) {
        Tell(kSetSucceeded); // the module stays on its network: there is nothing to write
        return;
    }
    if (check != WifiFormCheck::Ok) {
        Tell(WifiFormMessage(check));
        return;
    }
    StartWrite(request);
}

void CDlgSetNetWork::StartWrite(const WifiRequest& request)
{
    auto& ui = Ui();
    ui.APWnd->hide();
    ui.STAWnd->hide();
    SetWaitText(kSettingText);
    ui.LoadingWnd->show();
    DeviceJobOptions options;
    options.showLoading = false;
    options.backgroundOnUsb = true;
    // Writing also disables the radios, so m_mode still names the panel OnWritten must show again.
    SetBusy(true, true);
    const bool started = m_jobs.Run(
        Dialog(), [request](LinkFacade& link) { return link.WriteWifiSettings(request); },
        [this](int result) {
            SetBusy(false);
            OnWritten(result);
        },
        options);
    if (!started) {
        SetBusy(false);
        vlxui::ShowMessageBox(Dialog(), vlxui::Tr(kContext, kNoThread), vlxui::MsgCaption::Error);
        ui.LoadingWnd->hide();
        (m_mode == kModeSta ? ui.STAWnd : ui.APWnd)->show();
    }
}

void CDlgSetNetWork::OnWritten(int result)
{
    // Only 0 and -1 count as failure; for example, 1 or -2 counts as success.
    const bool success = result != 0 && result != -1;
    auto& ui = Ui();
    if (m_mode == kModeSta) {
        ui.STAWnd->show();
        // In station mode the view follows the write: on success the chosen list text is shown as
        // the connected network.
        m_connectedView = success;
        if (success)
            ShowConnectedView(ui.wifiname_list->currentText());
        else
            ShowUnconnectedView(false);
    } else {
        ui.APWnd->show();
    }
    ui.LoadingWnd->hide();
    Tell(success ? kSetSucceeded : kSetFailed);
}

// --- small helpers ----------------------------------------------------------------------------------

void CDlgSetNetWork::SetWaitText(const char* sourceText)
{
    // The source text is kept even when null; a null text leaves the label's current text.
    m_waitText = sourceText;
    if (sourceText != nullptr)
        Ui().txt_wait->setText(vlxui::Tr(kContext, sourceText));
}

void CDlgSetNetWork::SetBusy(bool busy, bool writing)
{
    // One job at a time: no second OK while a job runs, and no change of mode under a write.
    m_jobRunning = busy;
    auto& ui = Ui();
    ui.btnOK->setEnabled(!busy);
    // Called with busy false and the default writing, this re-enables the radios after a write.
    ui.radio_ap->setEnabled(!writing);
    ui.radio_sta->setEnabled(!writing);
}

void CDlgSetNetWork::Tell(const char* sourceText) const
{
    vlxui::ShowMessageBox(Dialog(), vlxui::Tr(kContext, sourceText), vlxui::MsgCaption::Prompt);
}

void CDlgSetNetWork::ShowExplain()
{
    RunExplainDialog(Dialog(), ExplainDialogDeps {m_languageIndex});
}

// --- the entry point -------------------------------------------------------------------------------

int RunNetworkSettingsDialog(QWidget* owner, const NetworkSettingsDialogDeps& deps)
{
    // The handler is owned by the dialog wrapper, which builds the generated form; exec returns
    // the dialog's result code.
    CCommonDlg<CDlgSetNetWork, Ui::XML_SETNETWORK> dialog(std::make_unique<CDlgSetNetWork>(deps), owner);
    return dialog.exec();
}
