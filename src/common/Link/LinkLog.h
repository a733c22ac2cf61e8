#pragma once
// Link traces carry the name of the operation they come from ("CProtocol::SendAndReceive"),
// which __func__ alone does not give for member functions.

#include "model/Log.h"

#define VLX_LINK_LOG(level, function, ...)                                                                   \
    ::vlxlog::Writef((level), "soui", __FILE__, __LINE__, (function), __VA_ARGS__)
#define VLX_LINK_TRACE(function, ...)                                                                        \
    ::vlxlog::Writef(::vlxlog::Debug, "debug", __FILE__, __LINE__, (function), __VA_ARGS__)
