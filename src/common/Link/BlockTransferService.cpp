/*
 * Moves whole parameter blocks between the box and the model, each multi-step exchange inside a
 * TransferScope on the shared channel. Reading asks for a scene transfer and pulls the block in
 * numbered chunks, for the sing scene and, if the box agrees, the disco scene; the model takes the
 * blocks only once all of them arrived. Writing first loads the model, then begins a write for a
 * slot, sends each image in fixed chunks and closes with scene transfer requests and a scene
 * request.
 */
#include "common/Link/BlockTransferService.h"

#include "common/Link/LinkLog.h"
#include "model/Log.h"

#include <algorithm>

namespace {
// Highest slot WriteBlocks accepts; any slot outside 0 … 16 writes slot 0.
constexpr int kSlots = 16;
// Number of EQ groups, so SendEqReset accepts group 0 … 6.
constexpr int kGroups = 7;
} // namespace

BlockTransferService::BlockTransferService(const ServiceContext& context)
    : m_context(context)
{ }

LinkResult BlockTransferService::ReadBlock(ParamBlock& scratch)
{
    const TransferScope transfer(m_context.channel);
    // Cleared first so that bytes never delivered read as 0.
    scratch.bytes.fill(0);
    int received = 0;
    uint8_t chunk = 1;
    LinkResult result;
    // Each request asks for at most kReadChunkMax bytes starting at offset `received`. With, say,
    // a 100-byte block and a 32-byte maximum, chunks 1 … 4 ask for 32, 32, 32 and then 4 bytes.
    while (received < kReadBlockBytes) {
        const int want = std::min(kReadChunkMax, kReadBlockBytes - received);
        Frame reply {};
        result = m_context.Request(
            MakeReadBlockRequest(chunk, static_cast<uint8_t>(want), static_cast<uint16_t>(received)), reply);
        if (!result)
            break;
        const std::optional<ReadBlockChunk> delivered = ParseReadBlockReply(reply);
        // A reply numbered for another chunk is BadReply, even when its data looks right.
        if (delivered && delivered->chunkNumber != chunk) {
            result = LinkStatus::BadReply;
            break;
        }
        if (delivered && delivered->data.empty()) {
            result = LinkStatus::Refused; // the box ends the transfer
            break;
        }
        // A reply that cannot be parsed, or that delivers more than was asked, is BadReply. Fewer
        // bytes are accepted, and the next chunk asks again from the new offset.
        if (!delivered || static_cast<int>(delivered->data.size()) > want) {
            VLX_LINK_LOG(vlxlog::Error, "LinkFacade::ReadBlock", "chunk %d delivers %d bytes, %d asked",
                chunk, reply[kReadChunkDelivered], want);
            result = LinkStatus::BadReply;
            break;
        }
        std::copy(delivered->data.begin(), delivered->data.end(), scratch.bytes.begin() + received);
        received += static_cast<int>(delivered->data.size());
        chunk = static_cast<uint8_t>(chunk + 1);
    }
    if (received != kReadBlockBytes) {
        VLX_LINK_LOG(vlxlog::Error, "LinkFacade::ReadBlock", "block read stopped after %d of %d bytes",
            received, kReadBlockBytes);
        // Returns the status of the step that stopped the loop, or BadReply if that status is Ok.
        return result ? LinkResult(LinkStatus::BadReply) : result;
    }
    return LinkStatus::Ok;
}

LinkResult BlockTransferService::ReadScenes(
    ParamBlock& sing, ParamBlock& disco, bool& haveDisco, bool& singActive)
{
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    // The box serves the block reads from the scene the last scene transfer named.
    const TransferScope transfer(m_context.channel);
    Frame reply {};
    LinkResult result = m_context.Request(MakeSceneTransferRequest(1, 0), reply);
    if (!result)
        return result;
    // A reply that cannot be parsed counts as a refusal, just as a false answer does.
    if (!ParseSceneTransferReply(reply).value_or(false))
        return LinkStatus::Refused;
    if (result = ReadBlock(sing); !result)
        return result;
    // A refused or failed disco transfer is not an error: the read goes on with haveDisco false. A
    // disco block read that fails midway, however, fails the whole call.
    haveDisco = false;
    if (m_context.Request(MakeSceneTransferRequest(1, 1), reply)
        && ParseSceneTransferReply(reply).value_or(false)) {
        if (result = ReadBlock(disco); !result)
            return result;
        haveDisco = true;
    }
    // Sing counts as active only when the scene request succeeds and its reply names scene 0; any
    // failure gives false through value_or(1).
    singActive = m_context.Request(MakeSceneRequest(0), reply) && ParseSceneReply(reply).value_or(1) == 0;
    return LinkStatus::Ok;
}

LinkResult BlockTransferService::ReadAll()
{
    ParamBlock sing;
    ParamBlock disco;
    bool haveDisco = false;
    bool singActive = true;
    if (LinkResult result = ReadScenes(sing, disco, haveDisco, singActive); !result)
        return result;
    // Everything arrived: only now do the blocks change.
    m_context.model.ImportScenes(sing, haveDisco ? &disco : nullptr, singActive);
    return LinkStatus::Ok;
}

LinkResult BlockTransferService::SendImage(const ParamBlock& image)
{
    // Chunks go out numbered 0 … kWriteChunkCount−1, and the first chunk that fails stops the
    // image with its own status.
    for (int i = 0; i < kWriteChunkCount; ++i) {
        if (LinkResult result = m_context.Request(MakeWriteChunkRequest(static_cast<uint8_t>(i), image));
            !result)
            return result;
    }
    return LinkStatus::Ok;
}

LinkResult BlockTransferService::WriteBlocks(
    const ParamBlock& current, const ParamBlock& sing, const ParamBlock& disco, int slot, int notify)
{
    ParamModel& model = m_context.model;
    // The model's blocks are replaced before anything is sent, so they hold the new data even if
    // the write then fails.
    model.ImportForWrite(current, sing, disco);
    VLX_TRACE("\nVLXQ7: Import Data:\n");
    model.DumpBlock();

    // A slot of 5 gives 5, while -1 or 17 gives 0.
    const uint8_t target = slot >= 0 && slot <= kSlots ? static_cast<uint8_t>(slot) : 0;
    // The box gathers the chunks of the write begun here until the scene transfer ends it.
    const TransferScope transfer(m_context.channel);
    if (LinkResult result = m_context.Request(MakeWriteBeginRequest(target)); !result)
        return result;
    if (LinkResult result = SendImage(model.SingImage()); !result)
        return result;
    Frame reply {};
    // The disco image is sent only if the box accepts this transfer; a refusal or a failed request
    // skips it without error.
    if (m_context.Request(MakeSceneTransferRequest(0, 0), reply)
        && ParseSceneTransferReply(reply).value_or(false)) {
        if (LinkResult result = SendImage(model.DiscoImage()); !result)
            return result;
    }
    // This closing transfer request must succeed, or the whole write fails even though every chunk
    // was sent.
    if (LinkResult result = m_context.Request(MakeSceneTransferRequest(0, 1)); !result)
        return result;
    m_context.Request(MakeSceneRequest(static_cast<uint8_t>(notify))); // its answer changes nothing
    return LinkStatus::Ok;
}

LinkResult BlockTransferService::SendEqReset(int group, int side)
{
    // side takes 0, 1 or 2. The arguments are checked before the link, so bad ones give
    // BadArgument even while the link is closed.
    if (group < 0 || group >= kGroups || side < 0 || side > 2)
        return LinkStatus::BadArgument;
    if (!m_context.link.IsLinkOpen())
        return LinkStatus::LinkClosed;
    return m_context.Request(MakeEqResetRequest(static_cast<uint8_t>(group), static_cast<uint8_t>(side)));
}
