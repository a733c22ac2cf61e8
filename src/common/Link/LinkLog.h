#pragma once
// Link traces carry the name of the operation they come from ("CProtocol::SendAndReceive"),
// which __func__ alone does not give for member functions.
//
// The operation names and texts of these lines are fixed: support staff and their log tooling
// match them as they stand. Source names inside them ("CDeviceManager::OnRecvEncryptData",
// "CEffectSender::Run m_pProtocol->DoRecvThreadProc return.", "CProtocol::DoRecvThreadProc") are
// part of that text, not names of classes in this code; keep them when code moves or is renamed.

#include "model/Log.h"

#define VLX_LINK_LOG(level, function, ...)                                                                   \
    ::vlxlog::Writef((level), "soui", __FILE__, __LINE__, (function), __VA_ARGS__)
#define VLX_LINK_TRACE(function, ...)                                                                        \
    ::vlxlog::Writef(::vlxlog::Debug, "debug", __FILE__, __LINE__, (function), __VA_ARGS__)
