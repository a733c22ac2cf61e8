#pragma once
// What the link facade's feature services share: the model they read and fill, the session flags,
// the request channel every exchange goes through, and whether the link is open now.

#include "common/Link/LinkSession.h"
#include "common/Link/RequestChannel.h"
#include "model/ParamModel.h"

struct ServiceContext
{
    ParamModel& model;
    LinkSession& session;
    IRequestChannel& channel;
    const ILinkState& link;

    // One exchange of a freshly built request.
    LinkResult Request(const Frame& request, Frame& reply) const { return channel.Request(request, reply); }
    LinkResult Request(const Frame& request) const
    {
        Frame reply {};
        return channel.Request(request, reply);
    }
};
