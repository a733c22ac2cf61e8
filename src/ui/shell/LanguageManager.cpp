/*
 * Loads one of two translators compiled into the program and keeps the installed one, removing it
 * on unload or destruction. Index 0 selects the "cn" resource and every other index selects "en".
 */
#include "ui/shell/LanguageManager.h"

#include <QCoreApplication>
#include <QTranslator>

LanguageManager::LanguageManager() = default;

LanguageManager::~LanguageManager()
{
    Unload();
}

QString LanguageManager::ResourceName(int languageIndex)
{
    return languageIndex != 0 ? QStringLiteral("en") : QStringLiteral("cn");
}

QString LanguageManager::ResourcePath(int languageIndex)
{
    return QStringLiteral(":/velvox/i18n/velvox_%1.qm").arg(ResourceName(languageIndex));
}

QString LanguageManager::LanguageName(int languageIndex)
{
    return languageIndex != 0 ? QStringLiteral("en") : QStringLiteral("ch");
}

bool LanguageManager::Load(int languageIndex)
{
    auto translator = std::make_unique<QTranslator>();
    // A failed load returns before Unload, so the previously installed translator stays in place.
    if (!translator->load(ResourcePath(languageIndex)))
        return false;
    Unload();
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_installedName = LanguageName(languageIndex);
    return true;
}

void LanguageManager::Unload()
{
    if (m_translator) {
        // Removal is skipped when no application object exists any more, as when this runs after
        // it.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
        m_installedName.clear();
    }
}
