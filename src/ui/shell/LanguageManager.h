#pragma once
// The interface language: two translators compiled into the program, "cn" (Simplified Chinese,
// language name "ch") for index 0 and "en" (language name "en") for any other index. Loading one
// replaces the installed translator; Qt then sends every widget a LanguageChange event.

#include <QString>

#include <memory>

class QTranslator;

class LanguageManager
{
public:
    LanguageManager();
    ~LanguageManager();

    static QString ResourceName(int languageIndex); // "cn" or "en"
    static QString ResourcePath(int languageIndex);
    static QString LanguageName(int languageIndex); // "ch" or "en"

    // Loads and installs the translator of the index. A translator that does not load leaves the
    // installed one in place and returns false.
    bool Load(int languageIndex);
    // The language name of the installed translator, empty when none is installed.
    QString InstalledLanguage() const { return m_installedName; }
    void Unload();

private:
    std::unique_ptr<QTranslator> m_translator;
    QString m_installedName;
};
