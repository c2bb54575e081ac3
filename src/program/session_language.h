#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace tessellor {

// The locale variables of the session that name the language of its messages.
struct LocaleVariables {
    QString language;    // LANGUAGE: languages in order of preference, separated by colons
    QString lcAll;       // LC_ALL
    QString lcMessages;  // LC_MESSAGES
    QString lang;        // LANG

    static LocaleVariables fromEnvironment();
};

// The language among `available` (names such as "German") that the session asks for, as message
// catalogues choose: LC_ALL, else LC_MESSAGES, else LANG fixes the locale ("de_DE.UTF-8" asks for
// German); unless that locale is "C" or "POSIX", the languages listed in LANGUAGE come first, the
// first of them that is available winning. "English" when none is available.
QString sessionLanguage(const LocaleVariables& locale, const QStringList& available);

// The locale of a language named as its file is ("German"); the C locale for a name that is no
// language.
QLocale languageLocale(const QString& language);

}  // namespace tessellor
