#include "sim/FrameTrace.h"

#include <cstdio>

namespace boxsim {

std::string FrameTraceLine(const char* direction, const Frame& frame)
{
    // The request's layout: mode and flag in byte 4, then the name, then the password.
    constexpr size_t kPasswordAt = kPayloadOffset + 1 + sizeof(WifiRequest::name);
    constexpr size_t kPasswordEnd = kPasswordAt + sizeof(WifiRequest::password);
    const bool hidePassword = frame[kFrameCmd] == CMD_WIFI_SET;
    char head[8];
    std::snprintf(head, sizeof head, "%-3s", direction);
    std::string line = head;
    if (CarriesPassword(frame[kFrameCmd])) {
        // Login and password frames carry the digits all through: only the code is shown.
        char code[40];
        std::snprintf(code, sizeof code, " %02X (password digits not shown)", frame[kFrameCmd]);
        return line + code;
    }
    for (size_t i = 0; i < frame.size(); ++i) {
        char byte[4];
        if (hidePassword && i >= kPasswordAt && i < kPasswordEnd)
            std::snprintf(byte, sizeof byte, " **");
        else
            std::snprintf(byte, sizeof byte, " %02X", frame[i]);
        line += byte;
    }
    return line;
}

} // namespace boxsim
