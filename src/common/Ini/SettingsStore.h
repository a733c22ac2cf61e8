#pragma once
// The settings document, config.ini: one INI file in the app-data folder, UTF-8 with a BOM,
// case-insensitive section and key names, one value per key. Reads and writes change the
// document in memory; Save() writes the whole document at the moments the program chooses.

#include "common/Ini/IniDocument.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class SettingsStore
{
public:
    explicit SettingsStore(std::filesystem::path file);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reads the file whole. A missing, unreadable or malformed file leaves the document empty,
    // so every key reads as its default.
    void Load();
    // Writes the whole document (created or truncated). Returns false when the file cannot be
    // written; the document in memory is kept either way.
    bool Save() const;

    // Integers are decimal, or hexadecimal after "0x"; empty or not wholly numeric → the default.
    long ReadInt(const char* section, const char* key, long defaultValue) const;
    // Empty or missing → the default.
    std::string ReadText(const char* section, const char* key, const std::string& defaultValue = {}) const;
    // Every key of a section with its value, in file order (empty when the section is missing).
    std::vector<std::pair<std::string, std::string>> ReadSection(const char* section) const;
    // True when the text starts with t, T, y, Y or 1, or is "on" in any case; other text → false;
    // a missing key → the default.
    bool ReadBool(const char* section, const char* key, bool defaultValue = false) const;

    void WriteInt(const char* section, const char* key, long value);
    void WriteText(const char* section, const char* key, const std::string& value);
    void WriteBool(const char* section, const char* key, bool value);

    const std::filesystem::path& FilePath() const { return m_file; }

private:
    std::filesystem::path m_file;
    IniDocument m_doc;
};
