/*
 * Wraps a SimpleIni document behind a pimpl, set up for UTF-8, one value per key and single-line
 * values. Every load starts from an empty document and empties it again on failure. Every section
 * and key name is passed on as a zero-terminated copy, and each setter overwrites an existing
 * value rather than adding a second one.
 */
#include "common/Ini/IniDocument.h"

#include <SimpleIni.h>

#include <algorithm>

namespace {

// SimpleIni takes zero-terminated names.
std::string Z(std::string_view text)
{
    // A string_view need not end in '\0', so each name is copied into a std::string; its c_str()
    // stays valid until the end of the full expression that uses it.
    return std::string(text);
}

// Values are single-line: a line break inside one would start a new line in the saved file.
std::string SingleLine(std::string_view value)
{
    std::string line(value);
    // Each CR or LF becomes a space, so "a\r\nb" is stored as "a  b" with two spaces.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return line;
}

} // namespace

struct IniDocument::Impl
{
    // SetSpaces(true) makes saved lines read "key = value" instead of "key=value".
    Impl() { ini.SetSpaces(true); }

    CSimpleIniA ini {/*isUtf8=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

IniDocument::IniDocument()
    : m_impl(std::make_unique<Impl>())
{ }

IniDocument::~IniDocument() = default;
IniDocument::IniDocument(IniDocument&&) noexcept = default;
IniDocument& IniDocument::operator=(IniDocument&&) noexcept = default;

void IniDocument::Reset()
{
    m_impl->ini.Reset();
}

bool IniDocument::LoadFile(const std::filesystem::path& file)
{
    // Reset first so the file's content replaces the document instead of being added to it.
    m_impl->ini.Reset();
    if (m_impl->ini.LoadFile(file.c_str()) < 0) {
        // Resetting again leaves the document empty on failure, whatever was read before the
        // error.
        m_impl->ini.Reset();
        return false;
    }
    return true;
}

bool IniDocument::LoadText(std::string_view text)
{
    m_impl->ini.Reset();
    // Empty text is a valid empty document: it returns true without calling LoadData.
    if (text.empty())
        return true;
    if (m_impl->ini.LoadData(text.data(), text.size()) < 0) {
        m_impl->ini.Reset();
        return false;
    }
    return true;
}

std::string IniDocument::SaveToText() const
{
    std::string text;
    // A successful save always starts with the byte-order mark, so an empty result can only mean
    // failure.
    if (m_impl->ini.Save(text, /*addSignature=*/true) < 0)
        return {};
    return text;
}

bool IniDocument::SaveFile(const std::filesystem::path& file) const
{
    return m_impl->ini.SaveFile(file.c_str(), /*addSignature=*/true) >= 0;
}

std::optional<std::string> IniDocument::GetText(std::string_view section, std::string_view key) const
{
    const char* value = m_impl->ini.GetValue(Z(section).c_str(), Z(key).c_str(), nullptr);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::vector<std::pair<std::string, std::string>> IniDocument::GetSection(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    CSimpleIniA::TNamesDepend keys;
    if (!m_impl->ini.GetAllKeys(Z(section).c_str(), keys))
        return entries;
    // GetAllKeys gives no set order; sorting by LoadOrder restores the order in which keys were
    // loaded or first set.
    keys.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& key : keys) {
        // A key without a value reads as "" rather than being dropped.
        const char* value = m_impl->ini.GetValue(Z(section).c_str(), key.pItem, "");
        entries.emplace_back(key.pItem, value != nullptr ? value : "");
    }
    return entries;
}

long IniDocument::GetInt(std::string_view section, std::string_view key, long defaultValue) const
{
    return m_impl->ini.GetLongValue(Z(section).c_str(), Z(key).c_str(), defaultValue);
}

bool IniDocument::GetBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return m_impl->ini.GetBoolValue(Z(section).c_str(), Z(key).c_str(), defaultValue);
}

void IniDocument::SetText(std::string_view section, std::string_view key, std::string_view value)
{
    m_impl->ini.SetValue(
        Z(section).c_str(), Z(key).c_str(), SingleLine(value).c_str(), nullptr, /*forceReplace=*/true);
}

void IniDocument::SetInt(std::string_view section, std::string_view key, long value)
{
    m_impl->ini.SetLongValue(
        Z(section).c_str(), Z(key).c_str(), value, nullptr, /*useHex=*/false, /*forceReplace=*/true);
}

void IniDocument::SetBool(std::string_view section, std::string_view key, bool value)
{
    m_impl->ini.SetBoolValue(Z(section).c_str(), Z(key).c_str(), value, nullptr, /*forceReplace=*/true);
}
