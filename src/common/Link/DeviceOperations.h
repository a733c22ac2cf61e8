#pragma once
// The device operations a worker thread runs on the wireless link (connect, device modes, preset
// writes). The link facade implements them; the wireless worker sees only this interface.

#include "common/Link/LinkResult.h"
#include "model/ParamBlock.h"

#include <string_view>

class IDeviceOperations
{
public:
    virtual ~IDeviceOperations() = default;
    virtual LinkResult OpenLink() = 0;
    virtual LinkResult ReadAll() = 0;
    virtual LinkResult ReadModeNames() = 0;
    virtual LinkResult RecallMode(int slot) = 0;
    virtual LinkResult SaveToModeSlot(int slot) = 0;
    virtual LinkResult NameModeSlot(std::string_view name, int slot) = 0;
    virtual LinkResult WriteBlocks(
        const ParamBlock& current, const ParamBlock& sing, const ParamBlock& disco, int slot, int notify)
        = 0;
};
