// Fuzz entry over what the wireless link reads from the network: a TCP byte stream cut into
// arbitrary reads, reassembled into frames and handed to the unasked-frame handler, and UDP
// datagrams read as announcements. Input byte 0 chooses the read sizes; the rest is the stream.
#include "common/Link/Frame.h"
#include "common/Link/LinkFacade.h"
#include "common/Link/LinkTransport.h"
#include "common/NetWork/FrameAssembler.h"
#include "common/NetWork/UdpBroadCastManager.h"
#include "model/Log.h"
#include "model/ParamModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class NullSink : public IWindowSink
{
public:
    void Post(uint32_t, uintptr_t, intptr_t) override { }
    intptr_t Send(uint32_t, uintptr_t, intptr_t) override { return 0; }
};

class SilentPath : public ILinkTransport
{
public:
    bool IsUp() const override { return true; }
    LinkResult SendAndReceive(const Frame&, Frame&, int, int, bool) override { return LinkStatus::Timeout; }
    void SetListener(ILinkListener*) override { }
    bool SendNotReceive(Frame& frame) override
    {
        SealFrame(frame);
        return true;
    }
    void UnscramblePayload(Frame&) override { }
};

struct Rig
{
    Rig()
    {
        vlxlog::SetSink([](const vlxlog::Record&) {});
        model = new ParamModel;
        facade = new LinkFacade(*model);
        facade->SetLinkKind(LinkKind::Wireless);
        facade->SetWindowSink(&sink);
        facade->SetTransport(LinkKind::Wireless, &path);
        current = model->Current();
    }
    ParamModel* model; // kept for the life of the process
    LinkFacade* facade;
    NullSink sink;
    SilentPath path;
    ParamBlock current;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Rig rig;
    if (size == 0)
        return 0;
    const uint8_t cutSeed = data[0];
    const uint8_t* stream = data + 1;
    const size_t length = size - 1;

    // However the stream is cut into reads, the frames that come out are its 64-byte pieces.
    FrameAssembler assembler;
    std::vector<uint8_t> reassembled;
    size_t at = 0;
    size_t cut = 1 + cutSeed % 97;
    while (at < length) {
        const size_t take = std::min(cut, length - at);
        assembler.Feed(stream + at, take, [&](const FrameAssembler::Frame& frame) {
            reassembled.insert(reassembled.end(), frame.begin(), frame.end());
            rig.facade->OnUnaskedFrame(frame, LinkKind::Wireless, rig.path);
        });
        at += take;
        cut = 1 + (cut * 31 + cutSeed) % 97;
    }
    if (reassembled.size() != length / kStreamFrameSize * kStreamFrameSize
        || !std::equal(reassembled.begin(), reassembled.end(), stream)
        || assembler.Buffered() != length % kStreamFrameSize)
        std::abort();

    // The same bytes as a datagram on the announcement port.
    Announcement datagram {};
    std::copy_n(stream, std::min(length, datagram.size()), datagram.begin());
    std::string address;
    uint16_t port = 0;
    if (AnnouncementCheckIsValid(datagram) && ParseAnnouncement(datagram, address, port)
        && (address.empty() || address.size() > 15 || port == 0))
        std::abort();

    // Nothing a peer sends unasked may change the blocks or queue a change.
    if (!(rig.model->Current() == rig.current) || rig.model->PendingCount() != 0)
        std::abort();
    return 0;
}
