#include "ui/main/SnapshotKeeper.h"

#include "model/Log.h"
#include "model/ParamModel.h"

#include <chrono>

SnapshotKeeper::SnapshotKeeper(const ParamModel& model, std::filesystem::path folder)
    : m_model(model)
    , m_store(std::move(folder))
{ }

bool SnapshotKeeper::Keep(LinkKind kind, const std::string& boxAddress)
{
    // On Wi-Fi the box is known by the address it connected from; on USB (or when the address is
    // not known) by the link, and by its device-mode names where they have been read.
    std::string address = kind == LinkKind::Usb ? "usb" : "wifi";
    if (kind == LinkKind::Wireless && !boxAddress.empty())
        address = boxAddress;
    const vlxcompare::BoxKey box = vlxcompare::BoxKeyOf(address, m_model.DeviceModeNames());
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const vlxcompare::StoreResult result = m_store.Save(box, vlxcompare::SettingsFromModel(m_model), now);
    if (result == vlxcompare::StoreResult::Ok) {
        m_failureLogged = false;
        return true;
    }
    if (!m_failureLogged) {
        VLX_LOG(vlxlog::Warn, "the box's snapshot cannot be kept in %s: %s",
            m_store.Folder().string().c_str(), vlxcompare::StoreResultName(result));
        m_failureLogged = true;
    }
    return false;
}
