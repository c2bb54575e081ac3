/*
 * Installs Qt's own translations for the language shown, removing any earlier installation first,
 * and removes them again when the object is destroyed.
 */
#include "program/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "program/session_language.h"

namespace tessellor {

QtTranslations::~QtTranslations() {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
}

bool QtTranslations::show(const QString& language) {
    if (installed_)
        QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    const QLocale locale = languageLocale(language);
    // English and names that map to no language install nothing, which leaves Qt's built-in
    // English.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return false;
    if (!translator_.load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    installed_ = QCoreApplication::installTranslator(&translator_);
    return installed_;
}

}  // namespace tessellor
