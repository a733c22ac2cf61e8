#pragma once
// Start with the session, hidden: an XDG autostart entry "nyvlx.desktop" whose Exec line runs
// this executable with "-hide". The entry in the user's config folder is ours to write and remove;
// an entry in a system folder (XDG_CONFIG_DIRS) also counts as on but is never touched.

#include <filesystem>
#include <string>
#include <vector>

class AutostartEntry
{
public:
    // userConfigDir: $XDG_CONFIG_HOME (or ~/.config); systemConfigDirs: $XDG_CONFIG_DIRS (or /etc/xdg).
    AutostartEntry(std::filesystem::path userConfigDir, std::vector<std::filesystem::path> systemConfigDirs,
        std::filesystem::path executable);

    // The folders of the environment this process runs in.
    static AutostartEntry ForCurrentUser(const std::filesystem::path& executable);

    // On when an entry exists whose command is this very executable; one for another copy is off.
    bool IsOn() const;
    // Off → writes the user's entry for this executable (replacing another copy's); on → removes
    // the user's entry. Returns false when the entry could not be written or removed.
    bool Toggle();

    std::filesystem::path UserEntryPath() const;

    // The Exec value for an executable, and the executable an Exec value names (the quoted part).
    static std::string ExecLineFor(const std::filesystem::path& executable);
    static std::string ExecutableFromExecLine(const std::string& exec);

private:
    bool EntryNamesThisExecutable(const std::filesystem::path& entry) const;

    std::filesystem::path m_userConfigDir;
    std::vector<std::filesystem::path> m_systemConfigDirs;
    std::filesystem::path m_executable;
};
