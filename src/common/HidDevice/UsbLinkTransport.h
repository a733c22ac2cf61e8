#pragma once
// The USB transport behind the link facade: every exchange goes through the device manager's
// current engine. Bringing it up means finding the first box and opening its device.

#include "common/HidDevice/DeviceManager.h"
#include "common/Link/LinkTransport.h"

class UsbLinkTransport : public ILinkTransport
{
public:
    // `manager` must outlive the transport.
    explicit UsbLinkTransport(CDeviceManager& manager);
    ~UsbLinkTransport() override;

    bool IsUp() const override;
    // Connected already, or the first box enumerated now has been opened (no command is sent).
    bool EnsureUp() override;
    LinkResult SendAndReceive(
        const Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble) override;
    void CancelRequest() override;
    bool SendNotReceive(Frame& frame) override;
    void UnscramblePayload(Frame& frame) override;
    void SetListener(ILinkListener* listener) override { m_manager.SetLinkListener(listener); }

private:
    CDeviceManager& m_manager;
};
