#pragma once
// One INI document in memory, as the program's files use it: UTF-8 text (a leading byte-order mark
// is skipped), case-insensitive section and key names, one value per key, single-line values,
// "key = value" lines, sections and keys kept in the order they were loaded or first set. Both
// config.ini and the PC-mode files are such documents.
//
// Saved text starts with the UTF-8 byte-order mark; lines end with "\n", as SimpleIni writes on
// this platform (it writes "\r\n" on Windows, and reads both everywhere). Two empty lines stand
// between sections.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IniDocument
{
public:
    IniDocument();
    ~IniDocument();
    IniDocument(IniDocument&&) noexcept;
    IniDocument& operator=(IniDocument&&) noexcept;
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // Empties the document.
    void Reset();
    // Replaces the document with the file's content (read whole). False when the file cannot be
    // read; the document is then empty.
    bool LoadFile(const std::filesystem::path& file);
    // Replaces the document with `text` (a file's bytes; LF or CRLF line ends).
    bool LoadText(std::string_view text);

    // The whole document as a file's bytes, starting with the UTF-8 byte-order mark.
    std::string SaveToText() const;
    // Writes SaveToText() to the file (created or truncated). False when it cannot be written.
    bool SaveFile(const std::filesystem::path& file) const;

    // The value as stored, or nothing when the section or key is missing.
    std::optional<std::string> GetText(std::string_view section, std::string_view key) const;
    // Every key of a section with its value, in the order they were loaded or first set; empty
    // when the section is missing.
    std::vector<std::pair<std::string, std::string>> GetSection(std::string_view section) const;
    // Decimal, or hexadecimal after "0x"; a missing, empty or not wholly numeric value → the default.
    long GetInt(std::string_view section, std::string_view key, long defaultValue) const;
    // SimpleIni's rule: a value starting with t, y, 1 (any case) or "on" is true; f, n, 0 or "off"
    // is false; anything else, an empty value or a missing key → the default.
    bool GetBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Each replaces the key's value (or appends the key, and its section, in that order).
    void SetText(std::string_view section, std::string_view key, std::string_view value);
    void SetInt(std::string_view section, std::string_view key, long value);
    void SetBool(std::string_view section, std::string_view key, bool value);

private:
    struct Impl; // the SimpleIni document, kept out of this header
    std::unique_ptr<Impl> m_impl;
};
