#include "common/Link/LinkFacade.h"

#include "common/Link/LinkLog.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int kSlots = 16;
// Passwords, RecallMode and SavetoMode: never part of a block read from the box.
constexpr int kKeptTailBegin = kReadBlockBytes;

void CopyEffects(const ParamBlock& from, ParamBlock& to)
{
    if (&from != &to)
        std::copy_n(from.bytes.begin(), kWriteBlockBytes, to.bytes.begin());
}

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

LinkFacade::LinkFacade(ParamModel& model, CDeviceManager* manager)
    : m_model(model)
    , m_manager(manager)
    , m_usb(manager)
    , m_sender(model, *this)
{
    m_model.SetLink(this);
    if (m_manager != nullptr)
        m_manager->SetLinkFacade(this);
}

LinkFacade::~LinkFacade()
{
    if (m_manager != nullptr && m_manager->Facade() == this)
        m_manager->SetLinkFacade(nullptr);
    if (m_model.Link() == this)
        m_model.SetLink(nullptr);
}

ILinkTransport* LinkFacade::Transport() const
{
    if (m_model.linkKind.load() == LinkKind::Wireless)
        return m_wireless.load();
    return const_cast<UsbLinkTransport*>(&m_usb);
}

bool LinkFacade::IsLinkOpen() const
{
    const ILinkTransport* transport = Transport();
    return transport != nullptr && transport->IsUp() && m_model.linkOpenFlag.load();
}

int LinkFacade::TimeoutFor(uint8_t cmd) const
{
    const ILinkTransport* transport = Transport();
    return CommandTimeoutMs(cmd, transport != nullptr ? transport->Timeouts() : LinkTimeouts::Usb);
}

bool LinkFacade::SendRequest(Frame& request, Frame& reply, int timeoutMs, bool scramble)
{
    ILinkTransport* transport = Transport();
    if (transport == nullptr || !transport->IsUp())
        return false;
    if (transport->Timeouts() == LinkTimeouts::Wireless)
        timeoutMs = std::max(timeoutMs, 2000);
    return transport->SendAndReceive(request, reply, timeoutMs, kSendAttempts, scramble);
}

bool LinkFacade::Exchange(Frame& request, Frame& reply)
{
    const uint8_t cmd = request[kFrameCmd];
    return SendRequest(request, reply, TimeoutFor(cmd), IsScrambledCommand(cmd));
}

void LinkFacade::Post(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    if (IWindowSink* sink = m_sink.load())
        sink->Post(msg, wParam, lParam);
}

intptr_t LinkFacade::Send(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    if (IWindowSink* sink = m_sink.load())
        return sink->Send(msg, wParam, lParam);
    return 0;
}

void LinkFacade::SendEqReset(int group, int side)
{
    if (!IsLinkOpen() || group < 0 || group > 6 || side < 0 || side > 2)
        return;
    Frame request = MakeEqResetRequest(static_cast<uint8_t>(group), static_cast<uint8_t>(side));
    Frame reply {};
    Exchange(request, reply);
}

bool LinkFacade::OpenLink()
{
    m_model.ClearLinkFlags();
    if (m_model.linkKind.load() == LinkKind::Wireless) {
        ILinkTransport* transport = m_wireless.load();
        if (transport == nullptr || !transport->IsUp())
            return false;
    } else {
        if (m_manager == nullptr)
            return false;
        if (!m_manager->IsUsbConnected()) {
            if (m_manager->Enumerate() == 0)
                return false;
            if (!m_manager->ConnectDevice(0))
                return false;
        }
    }
    Frame request = MakeLinkRequest(LINK_OPEN);
    Frame reply {};
    if (!Exchange(request, reply))
        return false;
    if (reply[4] == 1 && reply[6] == kProtocolVersion) {
        m_model.linkOpenFlag = true;
        if (m_linkSettleMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_linkSettleMs));
        return true;
    }
    m_model.linkOpenFlag = false;
    if (reply[4] == 1) {
        VLX_LINK_LOG(vlxlog::Error, "LinkFacade::OpenLink", "box speaks protocol version %d, not %d",
            reply[6], kProtocolVersion);
        Post(UM_VERSION_MISMATCH, 0, 0);
    }
    return false;
}

bool LinkFacade::CloseLink()
{
    m_sender.StopWirelessSender();
    if (!IsLinkOpen())
        return true;
    Frame request = MakeLinkRequest(LINK_CLOSE);
    Frame reply {};
    if (!Exchange(request, reply) || reply[4] != 1)
        return false;
    m_model.ClearLinkFlags();
    if (ILinkTransport* transport = Transport())
        transport->OnLinkClosed();
    return true;
}

bool LinkFacade::ConfirmLink()
{
    if (!IsLinkOpen())
        return false;
    if (m_model.linkKind.load() != LinkKind::Wireless)
        return true;
    Frame frame = MakeLinkRequest(LINK_OPEN);
    ILinkTransport* transport = Transport();
    return transport != nullptr && transport->SendNotReceive(frame);
}

bool LinkFacade::AckLinkState()
{
    if (!IsLinkOpen())
        return false;
    if (m_model.linkKind.load() != LinkKind::Wireless)
        return true;
    Frame frame = MakeStateAckRequest();
    ILinkTransport* transport = Transport();
    return transport != nullptr && transport->SendNotReceive(frame);
}

bool LinkFacade::ReadBlock(ParamBlock& scratch)
{
    scratch.bytes.fill(0);
    int received = 0;
    uint8_t chunk = 1;
    while (received < kReadBlockBytes) {
        const int want = std::min(kReadChunkMax, kReadBlockBytes - received);
        Frame request
            = MakeReadBlockRequest(chunk, static_cast<uint8_t>(want), static_cast<uint16_t>(received));
        Frame reply {};
        if (!Exchange(request, reply))
            break;
        const int delivered = reply[4];
        if (reply[2] != chunk || delivered == 0)
            break;
        if (delivered > want) {
            VLX_LINK_LOG(vlxlog::Error, "LinkFacade::ReadBlock", "chunk %d delivers %d bytes, %d asked",
                chunk, delivered, want);
            break;
        }
        std::copy_n(reply.begin() + 5, delivered, scratch.bytes.begin() + received);
        received += delivered;
        chunk = static_cast<uint8_t>(chunk + 1);
    }
    if (received != kReadBlockBytes) {
        VLX_LINK_LOG(vlxlog::Error, "LinkFacade::ReadBlock", "block read stopped after %d of %d bytes",
            received, kReadBlockBytes);
        return false;
    }
    return true;
}

bool LinkFacade::ReadAll()
{
    if (!IsLinkOpen())
        return false;
    Frame request = MakeSceneTransferRequest(1, 0);
    Frame reply {};
    if (!Exchange(request, reply) || reply[4] != 1)
        return false;
    ParamBlock sing;
    if (!ReadBlock(sing))
        return false;
    ParamBlock disco;
    bool haveDisco = false;
    request = MakeSceneTransferRequest(1, 1);
    if (Exchange(request, reply) && reply[4] == 1) {
        if (!ReadBlock(disco))
            return false;
        haveDisco = true;
    }
    request = MakeSceneRequest(0);
    const bool singActive = Exchange(request, reply) && reply[4] == 0;
    // Everything arrived: only now do the blocks change.
    m_model.SingImage() = sing;
    if (haveDisco)
        m_model.DiscoImage() = disco;
    const ParamBlock& active = singActive ? m_model.SingImage() : m_model.DiscoImage();
    std::copy_n(active.bytes.begin(), kKeptTailBegin, m_model.Current().bytes.begin());
    return true;
}

bool LinkFacade::WriteBlocks(
    const ParamBlock& current, const ParamBlock& sing, const ParamBlock& disco, int slot, int notify)
{
    ParamBlock& cur = m_model.Current();
    uint8_t masters[3];
    std::copy_n(cur.bytes.begin(), 3, masters);
    CopyEffects(current, cur);
    CopyEffects(sing, m_model.SingImage());
    CopyEffects(disco, m_model.DiscoImage());
    std::copy_n(masters, 3, cur.bytes.begin());
    VLX_TRACE("\nVLXQ7: Import Data:\n");
    m_model.DumpBlock();

    const uint8_t target = slot >= 0 && slot <= kSlots ? static_cast<uint8_t>(slot) : 0;
    Frame request = MakeWriteBeginRequest(target);
    Frame reply {};
    if (!Exchange(request, reply))
        return false;
    auto sendImage = [&](const ParamBlock& image) {
        for (int i = 0; i < kWriteChunkCount; ++i) {
            Frame chunk = MakeWriteChunkRequest(static_cast<uint8_t>(i), image);
            if (!Exchange(chunk, reply))
                return false;
        }
        return true;
    };
    if (!sendImage(m_model.SingImage()))
        return false;
    request = MakeSceneTransferRequest(0, 0);
    if (Exchange(request, reply) && reply[4] == 1) {
        if (!sendImage(m_model.DiscoImage()))
            return false;
    }
    request = MakeSceneTransferRequest(0, 1);
    if (!Exchange(request, reply))
        return false;
    request = MakeSceneRequest(static_cast<uint8_t>(notify));
    Exchange(request, reply);
    return true;
}

bool LinkFacade::SaveToModeSlot(int slot)
{
    if (slot < 0 || slot >= kSlots || !IsLinkOpen())
        return false;
    const bool disco = (m_model.GetParam(epi_MainWorkMode) & 0x7F) != 0;
    (disco ? m_model.DiscoImage() : m_model.SingImage()) = m_model.Current();
    return WriteBlocks(m_model.Current(), m_model.SingImage(), m_model.DiscoImage(), slot + 1, 1);
}

bool LinkFacade::ReadModeNames()
{
    auto& names = m_model.DeviceModeNames();
    if (!IsLinkOpen())
        return false;
    std::array<DeviceModeName, kDeviceModeSlots> fresh {};
    uint8_t currentMode = 0;
    for (int k = 1; k <= kSlots / 2; ++k) {
        Frame request = MakeReadModeNamesRequest(static_cast<uint8_t>(k));
        Frame reply {};
        if (!Exchange(request, reply) || reply[1] != 0 || reply[2] != k) {
            for (auto& n : names)
                n.fill(0);
            m_model.modeNamesLoaded = false;
            return false;
        }
        std::copy_n(reply.begin() + 4, kDeviceModeNameChars, fresh[static_cast<size_t>(2 * k - 2)].begin());
        std::copy_n(reply.begin() + 24, kDeviceModeNameChars, fresh[static_cast<size_t>(2 * k - 1)].begin());
        currentMode = reply[44];
    }
    names = fresh;
    m_model.SetCurrentDeviceMode(currentMode);
    m_model.modeNamesLoaded = true;
    return true;
}

bool LinkFacade::NameModeSlot(std::string_view name, int slot)
{
    if (slot < 0 || slot >= kSlots || name.empty() || !IsLinkOpen())
        return false;
    const std::string_view cut = name.substr(0, kDeviceModeNameChars);
    Frame request = MakeNameModeRequest(static_cast<uint8_t>(slot + 1), cut);
    Frame reply {};
    if (!Exchange(request, reply))
        return false;
    DeviceModeName& entry = m_model.DeviceModeNames()[static_cast<size_t>(slot)];
    entry.fill(0);
    std::copy(cut.begin(), cut.end(), entry.begin());
    return true;
}

bool LinkFacade::RecallMode(int slot)
{
    if (slot < 0 || slot >= kSlots || !IsLinkOpen())
        return false;
    Frame request = MakeRecallModeRequest(static_cast<uint8_t>(slot + 1));
    Frame reply {};
    return Exchange(request, reply);
}

bool LinkFacade::ReadPasswords()
{
    if (!IsLinkOpen())
        return false;
    Frame request = MakeReadPasswordsRequest();
    Frame reply {};
    if (!Exchange(request, reply))
        return false;
    auto& bytes = m_model.Current().bytes;
    std::copy_n(reply.begin() + 4, kAdminPasswordDigits, bytes.begin() + kAdminPasswordOffset);
    std::copy_n(reply.begin() + 10, kKeyPasswordDigits, bytes.begin() + kKeyPasswordOffset);
    m_model.passwordsLoaded = true;
    return true;
}

int LinkFacade::CheckAdminPassword(std::string_view text)
{
    if (!IsLinkOpen())
        return PWD_LINK_CLOSED;
    if (!m_model.passwordsLoaded.load() && !ReadPasswords())
        return PWD_READ_FAILED;
    if (text.size() != kAdminPasswordDigits)
        return PWD_BAD_INPUT;
    const auto& bytes = m_model.Current().bytes;
    for (int i = 0; i < kAdminPasswordDigits; ++i) {
        if (text[static_cast<size_t>(i)]
            != static_cast<char>(bytes[static_cast<size_t>(kAdminPasswordOffset + i)] + '0'))
            return PWD_MISMATCH;
    }
    m_model.adminLoggedIn = true;
    return PWD_OK;
}

int LinkFacade::ChangePassword(int which, std::string_view oldText, std::string_view newText)
{
    if (which != 0 && which != 1)
        return PWD_BAD_INPUT;
    if (!IsLinkOpen())
        return PWD_LINK_CLOSED;
    if (!m_model.passwordsLoaded.load() && !ReadPasswords())
        return PWD_READ_FAILED;
    const size_t digits = which == 0 ? kAdminPasswordDigits : kKeyPasswordDigits;
    const int offset = which == 0 ? kAdminPasswordOffset : kKeyPasswordOffset;
    if (oldText.size() != digits || newText.size() != digits || !AllDigits(oldText) || !AllDigits(newText))
        return PWD_BAD_INPUT;
    auto& bytes = m_model.Current().bytes;
    for (size_t i = 0; i < digits; ++i) {
        if (oldText[i] != static_cast<char>(bytes[static_cast<size_t>(offset) + i] + '0'))
            return PWD_MISMATCH;
    }
    std::array<uint8_t, kAdminPasswordDigits> values {};
    for (size_t i = 0; i < digits; ++i)
        values[i] = static_cast<uint8_t>(newText[i] - '0');
    Frame request
        = MakeSetPasswordRequest(which == 0 ? 2 : 1, std::span<const uint8_t>(values.data(), digits));
    Frame reply {};
    if (!Exchange(request, reply))
        return PWD_SEND_FAILED;
    std::copy_n(values.begin(), digits, bytes.begin() + offset);
    return PWD_OK;
}

bool LinkFacade::SetSystemByte(int index, uint8_t value)
{
    const ParamDesc& row = g_ParamDesc[static_cast<size_t>(index)];
    const ParamRecord record {static_cast<uint16_t>(row.offset), static_cast<uint8_t>(row.bytes), value};
    Frame request {};
    MakeSetParamsRequest(std::span<const ParamRecord>(&record, 1), request);
    Frame reply {};
    if (!Exchange(request, reply))
        return false;
    StoreParam(index, value, m_model.Current());
    return true;
}

bool LinkFacade::SetUserMode(bool administrator)
{
    if (!IsLinkOpen())
        return false;
    if (!administrator)
        m_model.adminLoggedIn = false;
    return SetSystemByte(epi_SysControl_Mode, administrator ? 0x80 : 0);
}

bool LinkFacade::IsAdminMode() const
{
    return IsLinkOpen() && m_model.GetParam(epi_SysControl_Mode) == 0x80;
}

bool LinkFacade::SetKeyLock(bool locked)
{
    if (!IsLinkOpen())
        return false;
    return SetSystemByte(epi_SysAutoKeyLockMode, locked ? 0x80 : 0);
}

bool LinkFacade::IsKeyLocked() const
{
    return IsLinkOpen() && m_model.GetParam(epi_SysAutoKeyLockMode) == 0x80;
}

uint8_t LinkFacade::ReadWifiState()
{
    if (!IsLinkOpen())
        return 0;
    Frame request = MakeWifiStateRequest();
    Frame reply {};
    if (!Exchange(request, reply))
        return 0;
    return reply[4];
}

bool LinkFacade::ReadWifiScanList()
{
    for (auto& entry : m_scan)
        entry.fill(0);
    if (!IsLinkOpen())
        return false;
    for (int i = 0; i < kWifiScanEntries; ++i) {
        Frame request = MakeWifiScanRequest(static_cast<uint8_t>(i));
        Frame reply {};
        const bool ok = Exchange(request, reply);
        if (ok && reply[24] == 0) {
            std::copy_n(reply.begin() + 4, kWifiNameBytes, m_scan[static_cast<size_t>(i)].begin());
            continue;
        }
        if (ok && reply[24] == 1)
            return true;
        for (auto& entry : m_scan)
            entry.fill(0);
        return false;
    }
    return true;
}

const char* LinkFacade::ReadWifiCurrent()
{
    std::memset(m_wifiCurrent, 0, sizeof m_wifiCurrent);
    if (!IsLinkOpen())
        return m_wifiCurrent;
    Frame request = MakeWifiCurrentRequest();
    Frame reply {};
    if (Exchange(request, reply))
        std::copy_n(reply.begin() + 4, kWifiNameBytes, m_wifiCurrent);
    return m_wifiCurrent;
}

int LinkFacade::WriteWifiSettings(const WifiRequest& wifi)
{
    if (!IsLinkOpen())
        return -1;
    Frame request = MakeWifiSetRequest(wifi);
    Frame reply {};
    if (!Exchange(request, reply))
        return -1;
    return reply[4];
}

void LinkFacade::OnUnaskedFrame(const uint8_t* data, LinkKind from, IUnaskedReplyPath& path)
{
    if (data == nullptr)
        return;
    Frame frame;
    std::copy_n(data, kFrameSize, frame.begin());
    const uint8_t code = frame[kFrameCmd];
    const uint8_t computed = CheckByte(std::span<const uint8_t>(frame.data(), kCheckedBytes));
    const bool checkRight = frame[kFrameCheck] == computed;
    if (code == EVT_PUSH_DATA) {
        if (!checkRight) {
            VLX_LINK_LOG(vlxlog::Error, "CDeviceManager::OnRecvEncryptData",
                "OnRecvEncryptData CheckReply error: reply crc 0x%02x != 0x%02x  cmd=0x%02x\n",
                frame[kFrameCheck], computed, code);
        }
        Frame ack = MakePushAck(frame, checkRight);
        const bool sent = path.SendNotReceive(ack);
        if (!checkRight || !sent)
            return;
    } else if (!checkRight) {
        // A link-state or 0x71 frame that fails its check is line noise, not news from the box.
        VLX_LINK_LOG(vlxlog::Error, "CDeviceManager::OnUnsolicitedFrame",
            "unasked frame dropped: crc 0x%02x != 0x%02x  cmd=0x%02x", frame[kFrameCheck], computed, code);
        return;
    }
    if (from == LinkKind::Usb)
        path.UnscramblePayload(frame);
    if (code == EVT_LINK_STATE) {
        if (frame[4] == 1) {
            m_model.linkOpenFlag = true;
            AckLinkState();
        } else {
            ConfirmLink();
            m_model.linkOpenFlag = false;
        }
        Post(UM_LINK_STATE, 0, frame[4]);
    }
    if (code == EVT_USB_STATE && frame[5] == 1)
        Post(UM_USB_STATE, 0, 0);
    if (code == EVT_PUSH_DATA)
        Post(UM_UI_UPDATE, UPDATE_SPDIF, 0);
}

void LinkFacade::OnUsbDisconnected()
{
    if (m_model.linkKind.load() == LinkKind::Wireless)
        return;
    m_model.ClearLinkFlags();
    Send(UM_UI_UPDATE, UPDATE_ALL, 2);
}
