#include "common/Ini/SettingsStore.h"

#include <SimpleIni.h>

#include <cctype>
#include <cstdio>
#include <string_view>

struct SettingsStore::Document
{
    CSimpleIniA ini {/*isUtf8=*/true, /*multiKey=*/false, /*multiLine=*/false};
};

SettingsStore::SettingsStore(std::filesystem::path file)
    : m_file(std::move(file))
    , m_doc(std::make_unique<Document>())
{
    m_doc->ini.SetSpaces(true);
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::Load()
{
    m_doc->ini.Reset();
    if (m_doc->ini.LoadFile(m_file.c_str()) < 0)
        m_doc->ini.Reset();
}

bool SettingsStore::Save() const
{
    return m_doc->ini.SaveFile(m_file.c_str(), /*addSignature=*/true) >= 0;
}

long SettingsStore::ReadInt(const char* section, const char* key, long defaultValue) const
{
    return m_doc->ini.GetLongValue(section, key, defaultValue);
}

std::string SettingsStore::ReadText(
    const char* section, const char* key, const std::string& defaultValue) const
{
    const char* value = m_doc->ini.GetValue(section, key, nullptr);
    if (value == nullptr || *value == '\0')
        return defaultValue;
    return value;
}

bool SettingsStore::ReadBool(const char* section, const char* key, bool defaultValue) const
{
    const char* value = m_doc->ini.GetValue(section, key, nullptr);
    if (value == nullptr)
        return defaultValue;
    switch (value[0]) {
    case 't':
    case 'T':
    case 'y':
    case 'Y':
    case '1':
        return true;
    default:
        break;
    }
    const std::string_view text(value);
    return text.size() == 2 && std::tolower(static_cast<unsigned char>(text[0])) == 'o'
        && std::tolower(static_cast<unsigned char>(text[1])) == 'n';
}

void SettingsStore::WriteInt(const char* section, const char* key, long value)
{
    m_doc->ini.SetLongValue(section, key, value, nullptr, /*useHex=*/false, /*forceReplace=*/true);
}

void SettingsStore::WriteText(const char* section, const char* key, const std::string& value)
{
    m_doc->ini.SetValue(section, key, value.c_str(), nullptr, /*forceReplace=*/true);
}

void SettingsStore::WriteBool(const char* section, const char* key, bool value)
{
    m_doc->ini.SetBoolValue(section, key, value, nullptr, /*forceReplace=*/true);
}
