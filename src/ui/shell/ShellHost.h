#pragma once
// What the windows need of the process around them: the settings document, the interface
// language, the autostart entry and the single-instance lock. The application object implements
// it; the UI layers see only this interface, never the application itself.

#include <filesystem>

class LanguageManager;
class SettingsStore;

class IShellHost
{
public:
    virtual ~IShellHost() = default;

    // The program-wide settings document (config.ini).
    virtual SettingsStore& Settings() = 0;
    // 0 = Simplified Chinese, any other = English.
    virtual int LanguageIndex() const = 0;
    virtual void SetLanguageIndex(int index) = 0;
    virtual LanguageManager& Languages() = 0;
    // The per-user folder of config.ini, the log and the presets.
    virtual const std::filesystem::path& AppDataFolder() const = 0;

    // "Run on startup": whether this program starts with the session, and the switch.
    virtual bool IsAutostartOn() const = 0;
    virtual bool ToggleAutostart() = 0;

    // The close path lets a new copy start while this one tears down.
    virtual void ReleaseInstance() = 0;
};
