/*
 * Cuts a byte stream into 64-byte frames, carrying a partial frame across Feed calls.
 */
#include "common/NetWork/FrameAssembler.h"

#include <algorithm>

void FrameAssembler::Feed(
    const uint8_t* data, size_t length, const std::function<void(const Frame&)>& onFrame)
{
    while (length > 0) {
        // For example, 100 bytes with nothing buffered give one frame and keep 36 bytes.
        const size_t take = std::min(length, kStreamFrameSize - m_filled);
        std::copy_n(data, take, m_partial.begin() + static_cast<std::ptrdiff_t>(m_filled));
        m_filled += take;
        data += take;
        length -= take;
        if (m_filled == kStreamFrameSize) {
            m_filled = 0;
            onFrame(m_partial);
        }
    }
}
