#pragma once
// One line of velvox-boxsim's frame trace: the direction and the frame's 64 bytes in hex. The
// password field of CMD_WIFI_SET is shown as "**" bytes, and of a login or password frame only the
// command code is shown: no password reaches a trace.

#include "common/Link/Frame.h"

#include <string>

namespace boxsim {

std::string FrameTraceLine(const char* direction, const Frame& frame);

} // namespace boxsim
