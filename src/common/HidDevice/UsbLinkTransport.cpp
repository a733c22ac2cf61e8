/*
 * Forwards each link operation to the device manager's current engine, which is fetched again on
 * every call. With no engine, SendAndReceive reports LinkClosed and SendNotReceive false, while
 * cancel and unscramble do nothing.
 */
#include "common/HidDevice/UsbLinkTransport.h"

UsbLinkTransport::UsbLinkTransport(CDeviceManager& manager)
    : m_manager(manager)
{ }

UsbLinkTransport::~UsbLinkTransport()
{
    // Clears the listener that SetListener handed to the manager, so the manager keeps none set
    // through this transport once it is gone.
    m_manager.SetLinkListener(nullptr);
}

bool UsbLinkTransport::IsUp() const
{
    return m_manager.IsUsbConnected();
}

bool UsbLinkTransport::EnsureUp()
{
    if (m_manager.IsUsbConnected())
        return true;
    // Only the first box is tried. If Enumerate finds two, index 0 is opened; if it finds none,
    // the call returns false without trying to connect.
    return m_manager.Enumerate() > 0 && m_manager.ConnectDevice(0);
}

LinkResult UsbLinkTransport::SendAndReceive(
    const Frame& request, Frame& reply, int timeoutMs, int attempts, bool scramble)
{
    CProtocolDev* engine = m_manager.Engine();
    if (engine == nullptr)
        return LinkStatus::LinkClosed;
    // The engine takes attempts before timeoutMs, the reverse of this method's parameter order.
    return engine->SendAndReceive(request.data(), reply.data(), attempts, timeoutMs, scramble);
}

void UsbLinkTransport::CancelRequest()
{
    if (CProtocolDev* engine = m_manager.Engine())
        engine->CancelRequest();
}

bool UsbLinkTransport::SendNotReceive(Frame& frame)
{
    CProtocolDev* engine = m_manager.Engine();
    return engine != nullptr && engine->SendNotReceive(frame.data());
}

void UsbLinkTransport::UnscramblePayload(Frame& frame)
{
    if (CProtocolDev* engine = m_manager.Engine())
        engine->Unscramble(frame.data() + kPayloadOffset, static_cast<int>(kPayloadBytes));
}
