#pragma once
// USB HID access to the box: find it, open it, write output reports, read input reports. Knows
// nothing of commands; the protocol engine embeds one CHidBase and drives it.

#include "common/HidDevice/HidBackend.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

inline constexpr int kMaxHidDevices = 10;
inline constexpr int kMaxReportLength = 128;

class CHidBase
{
public:
    explicit CHidBase(IHidBackend* backend);
    virtual ~CHidBase();
    CHidBase(const CHidBase&) = delete;
    CHidBase& operator=(const CHidBase&) = delete;

    // Fills `paths` with at most 10 matching device paths; returns how many matched in all.
    int EnumDevices(std::vector<std::string>& paths, uint16_t vendorId, uint16_t productId);
    bool OpenDevice(const std::string& path);
    // Safe to call when closed. A read still running keeps its handle until its slice ends.
    void CloseDevice();
    bool IsOpen() const;
    const std::string& DevicePath() const { return m_devicePath; }
    int InputReportLength() const { return m_inputLength; }
    int OutputReportLength() const { return m_outputLength; }

    // Writes one frame of `length` bytes (1 … output report length − 1) as a report with ID 0.
    bool Write(const uint8_t* frame, int length);
    // Blocks until an input report arrives (true, *frame = the bytes after the report ID), the
    // reader is woken (true, *frame = all zeros) or the device fails (false). Reads run in
    // short timed slices so a wake-up always takes effect.
    bool Read(const uint8_t** frame);
    // Makes a blocked Read return.
    void WakeReader();

    // Reads the vendor and product id out of a Windows-style interface path ("…#VID_2B53&PID_0016…").
    static bool ParseVidPid(const std::string& path, uint16_t& vendorId, uint16_t& productId);

    static constexpr int kReadSliceMs = 25;

private:
    std::shared_ptr<IHidHandle> Handle() const;

    IHidBackend* m_backend;
    std::string m_devicePath;
    mutable std::mutex m_handleMutex;
    std::shared_ptr<IHidHandle> m_handle;
    int m_inputLength = 0;
    int m_outputLength = 0;
    uint8_t m_readBuffer[kMaxReportLength] = {};
    uint8_t m_writeBuffer[kMaxReportLength] = {};
    std::mutex m_writeMutex; // writes come from the caller's thread and the receive thread (acks)
    std::atomic<bool> m_wake {false};
};
