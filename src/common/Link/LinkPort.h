#pragma once
// The link as a transport layer sees it when it plugs in (the link facade implements it): a place
// for its transport, the parameter sender it may give a thread of its own, and the device
// operations its worker runs.

#include "common/Link/LinkSession.h"

class ILinkTransport;
class IDeviceOperations;
class ParamSender;

class ILinkPort
{
public:
    virtual ~ILinkPort() = default;
    // Plugs a transport in for a link kind (null unplugs it); the link becomes its listener.
    virtual void SetTransport(LinkKind kind, ILinkTransport* transport) = 0;
    virtual ParamSender& Sender() = 0;
    virtual IDeviceOperations& Operations() = 0;
};
