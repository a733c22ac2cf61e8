// Fuzz entry over the frames that reach the PC without being asked for, and over the reply
// rules. Input: up to 64 frame bytes; a 65th byte picks the link kinds. Whatever arrives, the
// handler must neither crash nor touch the parameter blocks.
#include "common/Link/Frame.h"
#include "common/Link/LinkFacade.h"
#include "common/Link/LinkTransport.h"
#include "model/Log.h"
#include "model/ParamModel.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class NullSink : public IWindowSink
{
public:
    void Post(uint32_t, uintptr_t, intptr_t) override { ++posted; }
    intptr_t Send(uint32_t, uintptr_t, intptr_t) override { return 0; }
    int posted = 0;
};

class CountingPath : public ILinkTransport
{
public:
    bool IsUp() const override { return true; }
    LinkResult SendAndReceive(const Frame&, Frame&, int, int, bool) override { return LinkStatus::Timeout; }
    void SetListener(ILinkListener*) override { }
    bool SendNotReceive(Frame& frame) override
    {
        SealFrame(frame);
        ++sent;
        return true;
    }
    void UnscramblePayload(Frame& frame) override { ScramblePayload(key, frame); }
    ScrambleKey key {0x1357, 101, 0x2F3, 0x1D};
    int sent = 0;
};

struct Rig
{
    Rig()
    {
        vlxlog::SetSink([](const vlxlog::Record&) {});
        model = new ParamModel;
        facade = new LinkFacade(*model);
        facade->SetWindowSink(&sink);
        facade->SetTransport(LinkKind::Wireless, &path);
        sing = model->SingImage();
        disco = model->DiscoImage();
        current = model->Current();
    }
    ParamModel* model; // kept for the life of the process
    LinkFacade* facade;
    NullSink sink;
    CountingPath path;
    ParamBlock sing, disco, current;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Rig rig;
    Frame frame {};
    if (size > 0) // an empty input may come with a null pointer
        std::memcpy(frame.data(), data, size < kFrameSize ? size : kFrameSize);
    const uint8_t mode = size > kFrameSize ? data[kFrameSize] : 0;

    CheckReply(frame.data(), static_cast<uint8_t>(frame[0]), kCheckedBytes);
    CheckReply(frame.data(), mode, kCheckedBytes);
    CheckReply(frame.data(), mode, mode % (kCheckedBytes + 1));

    rig.facade->SetLinkKind((mode & 1) ? LinkKind::Wireless : LinkKind::Usb);
    rig.facade->Session().SetLinkOpenFlag((mode & 4) != 0);
    rig.facade->OnUnaskedFrame(frame, (mode & 2) ? LinkKind::Wireless : LinkKind::Usb, rig.path);

    if (!(rig.model->Current() == rig.current) || !(rig.model->SingImage() == rig.sing)
        || !(rig.model->DiscoImage() == rig.disco) || rig.model->PendingCount() != 0)
        std::abort();
    return 0;
}
