#pragma once
// The state of the link to the box, as opposed to the box's data (ParamModel): which link is in
// use and what the current session has established. Kept by the link facade; every flag may be
// read from any thread.

#include <atomic>
#include <cstdint>

enum class LinkKind : uint8_t { Usb = 0, Wireless = 1 };

class LinkSession
{
public:
    // Which transport every exchange goes through. The UI chooses it (LinkFacade::SetLinkKind).
    LinkKind Kind() const { return m_kind.load(); }
    void SetKind(LinkKind kind) { m_kind = kind; }

    // The box accepted the link (CMD_LINK open, or its own link-state frame).
    bool LinkOpenFlag() const { return m_linkOpen.load(); }
    void SetLinkOpenFlag(bool open) { m_linkOpen = open; }
    // The passwords were read from the box in this session.
    bool PasswordsLoaded() const { return m_passwordsLoaded.load(); }
    void SetPasswordsLoaded(bool loaded) { m_passwordsLoaded = loaded; }
    // The user gave the right administrator password in this session.
    bool AdminLoggedIn() const { return m_adminLoggedIn.load(); }
    void SetAdminLoggedIn(bool loggedIn) { m_adminLoggedIn = loggedIn; }
    // The device-mode names were read from the box in this session.
    bool ModeNamesLoaded() const { return m_modeNamesLoaded.load(); }
    void SetModeNamesLoaded(bool loaded) { m_modeNamesLoaded = loaded; }

    // A session ends (link opened again, closed, device gone): every flag clears; the kind stays.
    void ClearFlags()
    {
        m_linkOpen = false;
        m_passwordsLoaded = false;
        m_adminLoggedIn = false;
        m_modeNamesLoaded = false;
    }

private:
    std::atomic<LinkKind> m_kind {LinkKind::Usb};
    std::atomic<bool> m_linkOpen {false};
    std::atomic<bool> m_passwordsLoaded {false};
    std::atomic<bool> m_adminLoggedIn {false};
    std::atomic<bool> m_modeNamesLoaded {false};
};
