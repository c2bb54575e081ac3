/*
 * Picks the UI language from the session's locale variables, matching language names
 * case-insensitively against the available files. It also maps a language name back to a QLocale.
 */
#include "program/session_language.h"

#include <QLocale>

namespace tessellor {
namespace {

// "de_DE.UTF-8@euro" names German: the part before the territory, codeset and modifier.
QString languageName(const QString& locale) {
    // The codeset and modifier are cut off and QLocale parses the rest, so "de_DE" gives German,
    // while a string QLocale cannot parse gives C, which counts as no language.
    const QString code = locale.section(u'.', 0, 0).section(u'@', 0, 0);
    if (code.isEmpty())
        return {};
    const QLocale::Language language = QLocale(code).language();
    return language == QLocale::C ? QString() : QLocale::languageToString(language);
}

bool isPlainLocale(const QString& locale) {
    return locale == QLatin1String("C") || locale.startsWith(QLatin1String("C.")) ||
           locale == QLatin1String("POSIX");
}

}  // namespace

LocaleVariables LocaleVariables::fromEnvironment() {
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

QString sessionLanguage(const LocaleVariables& locale, const QStringList& available) {
    QString messages = locale.lcAll;
    for (const QString* next : {&locale.lcMessages, &locale.lang}) {
        if (messages.isEmpty())
            messages = *next;
    }
    QStringList wanted;
    // LANGUAGE counts only when a locale is set and is not C or POSIX, and the locale itself is
    // always tried last. For example, LANGUAGE=fr:de with LANG=de_DE.UTF-8 tries French, then
    // German, then German again.
    if (!messages.isEmpty() && !isPlainLocale(messages))
        wanted = locale.language.split(u':', Qt::SkipEmptyParts);
    wanted << messages;
    for (const QString& entry : wanted) {
        const QString name = languageName(entry);
        for (const QString& candidate : available) {
            if (!name.isEmpty() && candidate.compare(name, Qt::CaseInsensitive) == 0)
                return candidate;
        }
    }
    return QStringLiteral("English");
}

QLocale languageLocale(const QString& language) {
    // Scans every QLocale language by its English name, and the first case-insensitive match wins.
    for (int value = QLocale::AnyLanguage + 1; value <= QLocale::LastLanguage; ++value) {
        const auto candidate = static_cast<QLocale::Language>(value);
        if (QLocale::languageToString(candidate).compare(language, Qt::CaseInsensitive) == 0)
            return QLocale(candidate);
    }
    return QLocale::c();
}

}  // namespace tessellor
