#pragma once
// The box's 16 device-mode slots: saving the current pair of scenes into a slot, reading and
// writing the slot names, and recalling a slot. Positions are 0-based here, 1-based on the wire.

#include "common/Link/BlockTransferService.h"
#include "common/Link/ServiceContext.h"

#include <string_view>

class DeviceModeService
{
public:
    DeviceModeService(const ServiceContext& context, BlockTransferService& blocks);

    // The current block into the active scene's image, then both images into slot + 1.
    LinkResult SaveToModeSlot(int slot);
    // All 16 names and the box's current mode; a failure clears every name.
    LinkResult ReadModeNames();
    // The first 20 bytes of `name`, space padded on the wire; stored in the model on success.
    LinkResult NameModeSlot(std::string_view name, int slot);
    // The box loads slot + 1, which becomes the model's current mode. The caller waits 500 ms and
    // reads everything again.
    LinkResult RecallMode(int slot);

private:
    ServiceContext m_context;
    BlockTransferService& m_blocks;
};
