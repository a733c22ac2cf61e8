/*
 * Runs the device-mode slot operations over the shared ServiceContext. Each method checks the
 * 0-based slot against kDeviceModeSlots and needs an open link. It then sends its request with
 * slot + 1 and changes the ParamModel only after the request succeeds. SaveToModeSlot hands the
 * bulk write to the shared BlockTransferService, while ReadModeNames fetches the names two per
 * request and updates the model and the session's loaded flag together.
 */
#include "common/Link/DeviceModeService.h"

#include <algorithm>

namespace {
constexpr int kSlots = kDeviceModeSlots;

bool IsSlot(int slot)
{
    return slot >= 0 && slot < kSlots;
}
} // namespace

DeviceModeService::DeviceModeService(const ServiceContext& context, BlockTransferService& blocks)
    : m_context(context)
    , m_blocks(blocks)
{ }

LinkResult DeviceModeService::SaveToModeSlot(int slot)
{
    if (!IsSlot(slot))
        return LinkStatus::BadArgument;
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    ParamModel& model = m_context.model;
    // This must run before WriteBlocks, so the active scene's image carries the current block's
    // edits. Without it the slot would receive the older scene image.
    model.CopyCurrentToActiveScene();
    // The literal 1 is the slot-write notification, the same value as kSlotWriteNotify. The
    // 0-based slot becomes 1 … 16, and only 0 means the working block.
    return m_blocks.WriteBlocks(model.Current(), model.SingImage(), model.DiscoImage(), slot + 1, 1);
}

LinkResult DeviceModeService::ReadModeNames()
{
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    DeviceModeNameTable fresh {};
    uint8_t currentMode = 0;
    // Request k covers wire slots 2k − 1 and 2k, which are stored at 0-based 2k − 2 and 2k − 1.
    // For example, k = 3 fills fresh[4] and fresh[5], and 16 slots take 8 requests.
    for (int k = 1; k <= kSlots / 2; ++k) {
        Frame reply {};
        LinkResult result = m_context.Request(MakeReadModeNamesRequest(static_cast<uint8_t>(k)), reply);
        const std::optional<ModeNamesReply> names = result ? ParseModeNamesReply(reply) : std::nullopt;
        // A reply that echoes the wrong request number counts as bad. Every stored name is cleared
        // and the loaded flag is reset, so no half-filled table is left.
        if (!names || names->requestNumber != k) {
            m_context.model.ClearDeviceModeNames();
            m_context.session.SetModeNamesLoaded(false);
            // A transport failure is passed on unchanged. A reply that arrived but did not parse,
            // or answered another request, becomes BadReply.
            return result ? LinkResult(LinkStatus::BadReply) : result;
        }
        std::copy(names->first.begin(), names->first.end(), fresh[static_cast<size_t>(2 * k - 2)].begin());
        std::copy(names->second.begin(), names->second.end(), fresh[static_cast<size_t>(2 * k - 1)].begin());
        // Each reply carries the current mode, and the value from the last request is the one
        // stored.
        currentMode = names->currentMode;
    }
    m_context.model.StoreDeviceModeNames(fresh, currentMode);
    m_context.session.SetModeNamesLoaded(true);
    return LinkStatus::Ok;
}

LinkResult DeviceModeService::NameModeSlot(std::string_view name, int slot)
{
    if (!IsSlot(slot) || name.empty())
        return LinkStatus::BadArgument;
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    // substr counts bytes, not characters, so a multibyte name may be cut inside a character. The
    // model stores the cut form, the same bytes that were sent.
    const std::string_view cut = name.substr(0, kDeviceModeNameChars);
    LinkResult result = m_context.Request(MakeNameModeRequest(static_cast<uint8_t>(slot + 1), cut));
    if (result)
        m_context.model.StoreDeviceModeName(slot, cut);
    return result;
}

LinkResult DeviceModeService::RecallMode(int slot)
{
    if (!IsSlot(slot))
        return LinkStatus::BadArgument;
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    LinkResult result = m_context.Request(MakeRecallModeRequest(static_cast<uint8_t>(slot + 1)));
    if (result)
        m_context.model.SetCurrentDeviceMode(static_cast<uint8_t>(slot)); // the box now holds it
    return result;
}
