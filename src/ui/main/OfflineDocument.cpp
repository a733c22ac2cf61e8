// The simulated box first: its state has a member named like a Qt keyword macro.
#include "sim/SimLinkTransport.h"

#include "ui/main/OfflineDocument.h"

#include "common/Link/LinkFacade.h"
#include "compare/SnapshotStore.h"
#include "model/Log.h"
#include "presets/AtomicFile.h"
#include "presets/ModeFile.h"
#include "presets/PcModeFolder.h"
#include "ui/dialogs/DeviceJobRunner.h"
#include "ui/shell/ParamWatch.h"

#include <algorithm>
#include <numeric>

namespace {

// Every catalogue row: any of them edited may change what a save writes.
std::vector<int> EveryRow()
{
    std::vector<int> rows(epi_Param_Count);
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

// The box that holds the settings. A PC-mode file carries the parameter bytes only: the system rows
// behind them (volume limits, start volumes, user mode, key lock) are the factory's.
boxsim::SimBoxState StateHolding(const vlxcompare::Settings& settings)
{
    boxsim::SimBoxState state;
    const auto take = [&settings](const ParamBlock& from, ParamBlock& into) {
        if (settings.hasSystemRows)
            into = from;
        else
            std::copy_n(from.bytes.begin(), kEffectBytes, into.bytes.begin());
    };
    take(settings.sing, state.sing);
    take(settings.disco, state.disco);
    state.activeScene = settings.singActive ? 0 : 1;
    state.working = settings.singActive ? state.sing : state.disco;
    state.discoAvailable = true;
    return state;
}

} // namespace

bool OfflineDocument::IsSettingsFile(const std::filesystem::path& file)
{
    const std::string name = file.filename().string();
    return EndsWithNoCase(name, kPcModeExtension) || EndsWithNoCase(name, kPcModeOldExtension)
        || EndsWithNoCase(name, vlxcompare::kSnapshotExtension);
}

OfflineDocument::OfflineDocument(ParamModel& model, LinkFacade& facade, DeviceJobRunner& jobs)
    : m_model(model)
    , m_facade(facade)
    , m_jobs(jobs)
{ }

OfflineDocument::~OfflineDocument()
{
    Close();
}

OfflineDocument::OpenResult OfflineDocument::Open(
    const vlxcompare::Settings& settings, QString name, std::filesystem::path file)
{
    const OpenResult result = OpenHolding(settings);
    if (result != OpenResult::Ok)
        return result;
    m_name = std::move(name);
    m_file = std::move(file);
    m_saved = PcModeFromModel(m_model);
    m_modified = false;
    VLX_LOG(vlxlog::Info, "offline document opened: %s", m_name.toUtf8().constData());
    emit stateChanged();
    return OpenResult::Ok;
}

OfflineDocument::Held OfflineDocument::Hold() const
{
    return Held {Current(), m_name, m_file, m_saved};
}

OfflineDocument::OpenResult OfflineDocument::Restore(const Held& held)
{
    const OpenResult result = OpenHolding(held.settings);
    if (result != OpenResult::Ok)
        return result;
    m_name = held.name;
    m_file = held.file;
    m_saved = held.saved;
    m_modified = PcModeFromModel(m_model) != m_saved;
    VLX_LOG(vlxlog::Info, "offline document opened again: %s", m_name.toUtf8().constData());
    emit stateChanged();
    return OpenResult::Ok;
}

OfflineDocument::OpenResult OfflineDocument::OpenHolding(const vlxcompare::Settings& settings)
{
    if (m_jobs.IsBusy())
        return OpenResult::Busy;
    Close();
    if (m_facade.IsLinkOpen())
        return OpenResult::BoxConnected;
    auto box = std::make_shared<boxsim::SimBox>();
    box->SetState(StateHolding(settings));
    box->SetLogLimit(0); // nobody reads the frames of a document
    m_transport = std::make_unique<boxsim::SimLinkTransport>(box);
    m_usb = m_facade.TransportOf(LinkKind::Usb);
    m_facade.SetTransport(LinkKind::Usb, m_transport.get());
    m_facade.SetLinkKind(LinkKind::Usb);
    m_box = box;
    // The same two steps a box's connect takes: open the link, read both scenes into the model.
    LinkResult result = m_facade.OpenLink();
    if (result)
        result = m_facade.ReadAll();
    if (!result) {
        VLX_LOG(vlxlog::Error, "the offline document's box did not answer: %s", result.Name());
        Close();
        return OpenResult::Failed;
    }
    m_watch = new ParamWatch(m_model, EveryRow(), this);
    connect(m_watch, &ParamWatch::changed, this, &OfflineDocument::OnModelChanged);
    return OpenResult::Ok;
}

bool OfflineDocument::OpenFile(const std::filesystem::path& file, std::string& why, OpenResult& result)
{
    vlxcompare::Settings settings;
    std::filesystem::path saveTo = file;
    if (EndsWithNoCase(file.string(), vlxcompare::kSnapshotExtension)) {
        if (!vlxcompare::ReadSnapshotFile(file, settings)) {
            why = "not a snapshot of a box";
            return false;
        }
        saveTo.clear(); // a snapshot is kept as it was taken: "Save as" makes a PC-mode file of it
    } else if (!vlxcompare::ReadSettingsFile(file, settings, why)) {
        return false;
    }
    result = Open(settings, QString::fromStdString(file.filename().string()), saveTo);
    return true;
}

void OfflineDocument::Close()
{
    if (!m_box)
        return;
    delete m_watch;
    m_watch = nullptr;
    // The document's box is told the link closes, as a box would be; the session forgets it.
    if (m_facade.TransportOf(LinkKind::Usb) == m_transport.get()) {
        // Edits the sender's throttle has not written yet belong to the document: a flush writes
        // them to its box now (and takes them all), so none is left for whatever link opens next.
        m_facade.Sender().Flush();
        m_facade.CloseLink();
        m_facade.SetTransport(LinkKind::Usb, m_usb);
    }
    m_transport.reset();
    m_box.reset();
    m_usb = nullptr;
    m_name.clear();
    m_file.clear();
    m_modified = false;
    VLX_LOG(vlxlog::Info, "offline document closed");
    emit stateChanged();
}

QString OfflineDocument::CaptionText() const
{
    if (!IsOpen())
        return {};
    return m_modified ? m_name + QStringLiteral(" *") : m_name;
}

vlxcompare::Settings OfflineDocument::Current() const
{
    return vlxcompare::SettingsFromModel(m_model);
}

bool OfflineDocument::SaveTo(const std::filesystem::path& file)
{
    const PcModeData data = PcModeFromModel(m_model);
    if (!WriteFileAtomically(file, WriteModeFileText(data))) {
        VLX_LOG(vlxlog::Error, "the offline document was not saved to %s", file.string().c_str());
        return false;
    }
    m_saved = data;
    m_file = file;
    m_name = QString::fromStdString(file.filename().string());
    m_modified = false;
    emit stateChanged();
    return true;
}

void OfflineDocument::OnModelChanged()
{
    SetModified(PcModeFromModel(m_model) != m_saved);
}

void OfflineDocument::SetModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit stateChanged();
}
