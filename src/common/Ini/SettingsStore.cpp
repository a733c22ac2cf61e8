/*
 * Keeps config.ini as one IniDocument in memory. Load replaces that document with the file, the
 * Read methods look values up with fallbacks, and the Write methods change only memory. Nothing
 * reaches the disk until Save writes the whole document back.
 */
#include "common/Ini/SettingsStore.h"

#include <cctype>
#include <string_view>

SettingsStore::SettingsStore(std::filesystem::path file)
    : m_file(std::move(file))
{ }

SettingsStore::~SettingsStore() = default;

void SettingsStore::Load()
{
    m_doc.LoadFile(m_file); // a missing or unreadable file leaves the document empty
}

bool SettingsStore::Save() const
{
    return m_doc.SaveFile(m_file);
}

long SettingsStore::ReadInt(const char* section, const char* key, long defaultValue) const
{
    return m_doc.GetInt(section, key, defaultValue);
}

std::string SettingsStore::ReadText(
    const char* section, const char* key, const std::string& defaultValue) const
{
    std::optional<std::string> value = m_doc.GetText(section, key);
    // A key that is present but empty counts as missing, so "name=" yields defaultValue, not "".
    if (!value || value->empty())
        return defaultValue;
    return *value;
}

std::vector<std::pair<std::string, std::string>> SettingsStore::ReadSection(const char* section) const
{
    return m_doc.GetSection(section);
}

bool SettingsStore::ReadBool(const char* section, const char* key, bool defaultValue) const
{
    // Stricter than the document's own rule: only the yes-words are true, every other text false.
    const std::optional<std::string> value = m_doc.GetText(section, key);
    if (!value)
        return defaultValue;
    const std::string_view text(*value);
    // An empty value is false, not the default; only a missing key gives defaultValue.
    if (text.empty())
        return false;
    switch (text[0]) {
    case 't':
    case 'T':
    case 'y':
    case 'Y':
    case '1':
        return true;
    default:
        break;
    }
    // Only the exact two letters count: "on", "ON" and "On" are true, while "one", "on " and "off"
    // are false.
    return text.size() == 2 && std::tolower(static_cast<unsigned char>(text[0])) == 'o'
        && std::tolower(static_cast<unsigned char>(text[1])) == 'n';
}

void SettingsStore::WriteInt(const char* section, const char* key, long value)
{
    m_doc.SetInt(section, key, value);
}

void SettingsStore::WriteText(const char* section, const char* key, const std::string& value)
{
    m_doc.SetText(section, key, value);
}

void SettingsStore::WriteBool(const char* section, const char* key, bool value)
{
    m_doc.SetBool(section, key, value);
}
