#pragma once
// TCP is a stream: the box's 64-byte frames may arrive split across reads or several in one read.
// The assembler buffers what arrived and hands out whole frames, never reading past what was delivered.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

inline constexpr size_t kStreamFrameSize = 64;

class FrameAssembler
{
public:
    using Frame = std::array<uint8_t, kStreamFrameSize>;

    // Appends `length` bytes and calls `onFrame` once for every frame they complete.
    void Feed(const uint8_t* data, size_t length, const std::function<void(const Frame&)>& onFrame);
    // Drops a partial frame, e.g. when a new connection starts.
    void Reset() { m_filled = 0; }
    size_t Buffered() const { return m_filled; }

private:
    Frame m_partial {};
    size_t m_filled = 0;
};
