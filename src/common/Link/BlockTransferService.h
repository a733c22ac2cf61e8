#pragma once
// Moving whole blocks between the box and the model: read-all (both scene images and the active
// scene), the chunked block read, the bulk write of a pair of scene images, and the box's EQ reset.

#include "common/Link/ServiceContext.h"

// Where WriteBlocks puts a pair of scene images and what it tells the box afterwards: a PC mode
// (the program's recall of a .vxm file, velvoxctl's `load`) goes into the working block, and the
// box is told it came from the PC.
inline constexpr int kWorkingBlockSlot = 0;
inline constexpr int kSlotWriteNotify = 1;
inline constexpr int kPcModeWriteNotify = 2;

class BlockTransferService
{
public:
    explicit BlockTransferService(const ServiceContext& context);

    // Reads both scene images and makes the active one current. Fails, changing nothing, when a
    // scene's block does not arrive completely.
    LinkResult ReadAll();
    // What ReadAll reads, without importing it: both scene images (Disco only when the box has one:
    // `haveDisco`) and whether Sing is active. The model is not touched.
    LinkResult ReadScenes(ParamBlock& sing, ParamBlock& disco, bool& haveDisco, bool& singActive);
    // Reads the box's 1402 bytes into `scratch` (zeroed first; what arrived stays on failure).
    LinkResult ReadBlock(ParamBlock& scratch);
    // Imports the three blocks (keeping the PC's master volumes) and writes the pair of scene
    // images into the working block (slot 0) or a device-mode slot (1 … 16), then tells the box
    // `notify` (1 after a slot write, 2 after a PC-mode write).
    LinkResult WriteBlocks(
        const ParamBlock& current, const ParamBlock& sing, const ParamBlock& disco, int slot, int notify);
    // CMD_EQ_RESET with the group (0 … 6) and side (0 / 1 / 2), with the link open.
    LinkResult SendEqReset(int group, int side);

private:
    LinkResult SendImage(const ParamBlock& image);

    ServiceContext m_context;
};
