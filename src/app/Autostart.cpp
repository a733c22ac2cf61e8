/*
 * Manages an XDG autostart desktop entry. ForCurrentUser takes the user config folder and the
 * system folders from the environment. IsOn looks for an entry whose first Exec line names this
 * executable, first in the user folder, then in each system folder. Toggle removes the user entry
 * or writes a new one. That entry's Exec quotes the executable path, adds "-hide", and is read
 * back by the same quoting rules in reverse.
 */
#include "app/Autostart.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kEntryName = "nyvlx.desktop";
constexpr const char* kStartHidden = "-hide";

// Inside a quoted Exec argument, ", `, $ and \ take a backslash; the desktop file's own string
// escaping then doubles every backslash.
std::string QuoteExecArgument(const std::string& text)
{
    // Example: the path /a$b becomes "/a\$b" after quoting, and /a\\$b inside the quotes once
    // backslashes are doubled.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted) {
        escaped += c;
        if (c == '\\')
            escaped += '\\';
    }
    return escaped;
}

// Example: /a\\$b collapses to /a\$b, and dropping the quoting backslash gives /a$b. A lone
// trailing backslash is kept.
std::string UnescapeExecArgument(const std::string& text)
{
    // Undo the string escaping first, then the quoting escapes.
    std::string unescaped;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\')
            ++i;
        unescaped += text[i];
    }
    std::string plain;
    for (size_t i = 0; i < unescaped.size(); ++i) {
        if (unescaped[i] == '\\' && i + 1 < unescaped.size())
            ++i;
        plain += unescaped[i];
    }
    return plain;
}

std::vector<fs::path> SplitDirs(const char* list)
{
    std::vector<fs::path> dirs;
    std::stringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ':')) {
        // Empty items, from "::" or a leading or trailing colon, are dropped.
        if (!item.empty())
            dirs.emplace_back(item);
    }
    return dirs;
}

} // namespace

AutostartEntry::AutostartEntry(
    fs::path userConfigDir, std::vector<fs::path> systemConfigDirs, fs::path executable)
    : m_userConfigDir(std::move(userConfigDir))
    , m_systemConfigDirs(std::move(systemConfigDirs))
    , m_executable(std::move(executable))
{ }

AutostartEntry AutostartEntry::ForCurrentUser(const fs::path& executable)
{
    fs::path user;
    // With neither variable set, the user folder stays empty. IsOn then checks only the system
    // folders, and Toggle refuses.
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome && *configHome)
        user = configHome;
    else if (const char* home = std::getenv("HOME"); home && *home)
        user = fs::path(home) / ".config";
    std::vector<fs::path> system;
    if (const char* configDirs = std::getenv("XDG_CONFIG_DIRS"); configDirs && *configDirs)
        system = SplitDirs(configDirs);
    else
        system = {"/etc/xdg"};
    return AutostartEntry(user, system, executable);
}

fs::path AutostartEntry::UserEntryPath() const
{
    return m_userConfigDir / "autostart" / kEntryName;
}

std::string AutostartEntry::ExecLineFor(const fs::path& executable)
{
    return QuoteExecArgument(executable.string()) + " " + kStartHidden;
}

std::string AutostartEntry::ExecutableFromExecLine(const std::string& exec)
{
    // Cut at the last quote (when there is one past the first character), then keep what follows
    // the first quote: `"/opt/velvox/velvox" -hide` names /opt/velvox/velvox.
    std::string text = exec;
    const size_t last = text.rfind('"');
    // A quote only at position 0 is not treated as a closing quote. An Exec line without quotes is
    // unescaped whole, so it still includes "-hide" and will not match the executable.
    if (last != std::string::npos && last >= 1)
        text.resize(last);
    if (const size_t first = text.find('"'); first != std::string::npos)
        text = text.substr(first + 1);
    return UnescapeExecArgument(text);
}

bool AutostartEntry::EntryNamesThisExecutable(const fs::path& entry) const
{
    std::ifstream in(entry);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first Exec line counts. A missing or unreadable file ends the loop at once and
        // gives false.
        if (line.rfind("Exec=", 0) == 0)
            return ExecutableFromExecLine(line.substr(5)) == m_executable.string();
    }
    return false;
}

bool AutostartEntry::IsOn() const
{
    if (!m_userConfigDir.empty() && EntryNamesThisExecutable(UserEntryPath()))
        return true;
    for (const fs::path& dir : m_systemConfigDirs) {
        if (EntryNamesThisExecutable(dir / "autostart" / kEntryName))
            return true;
    }
    return false;
}

bool AutostartEntry::Toggle()
{
    // Only the user folder is ever written or removed; the system entries are only read.
    if (m_userConfigDir.empty())
        return false;
    std::error_code error;
    if (IsOn()) {
        fs::remove(UserEntryPath(), error);
        return !error;
    }
    fs::create_directories(UserEntryPath().parent_path(), error);
    if (error)
        return false;
    std::ofstream out(UserEntryPath(), std::ios::trunc);
    out << "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Velvox\n"
           "Exec="
        << ExecLineFor(m_executable)
        << "\n"
           "X-GNOME-Autostart-enabled=true\n";
    out.close();
    // Success is judged from the stream state after closing, so an open or write failure gives
    // false.
    return !out.fail();
}
