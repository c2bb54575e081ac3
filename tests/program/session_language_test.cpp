/*
 * Checks how sessionLanguage picks one of the shipped language names from the locale variables,
 * falling back to English when nothing shipped matches.
 */
#include "program/session_language.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace tessellor {
namespace {

TEST(SessionLanguage, LocaleVariablesChooseAShippedLanguage) {
    const QStringList shipped{"English", "German", "Italian"};
    // Each locale gives LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order, as the failure
    // message prints them. Only the language part before the underscore, dot or at sign counts, so
    // de_AT.ISO-8859-1@euro gives German and an unshipped fr_FR gives English.
    const struct {
        LocaleVariables locale;
        const char* language;
    } cases[] = {
        {{"", "", "", "de_DE.UTF-8"}, "German"},
        {{"", "", "", "it_IT"}, "Italian"},
        {{"", "", "", "de_AT.ISO-8859-1@euro"}, "German"},
        {{"", "", "", "en_GB.UTF-8"}, "English"},
        {{"", "", "", "fr_FR.UTF-8"}, "English"},
        {{"", "", "", ""}, "English"},
        {{"", "", "", "C.UTF-8"}, "English"},
        // LC_ALL over LC_MESSAGES over LANG.
        {{"", "it_IT.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"}, "Italian"},
        {{"", "", "de_DE.UTF-8", "it_IT.UTF-8"}, "German"},
        // LANGUAGE lists preferences; the first one shipped wins, else the locale's.
        {{"it:de", "", "", "de_DE.UTF-8"}, "Italian"},
        {{"fr:de_CH", "", "", "en_US.UTF-8"}, "German"},
        {{"fr:es", "", "", "it_IT.UTF-8"}, "Italian"},
        // A "C" or "POSIX" locale keeps English whatever LANGUAGE says.
        {{"de", "C", "", "it_IT.UTF-8"}, "English"},
        {{"de", "", "", "POSIX"}, "English"},
        {{"de", "", "", ""}, "English"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sessionLanguage(c.locale, shipped), c.language)
            << c.locale.language.toStdString() << " | " << c.locale.lcAll.toStdString() << " | "
            << c.locale.lcMessages.toStdString() << " | " << c.locale.lang.toStdString();
    }
}

TEST(SessionLanguage, OnlyALanguageThatHasAFileIsChosen) {
    const LocaleVariables german{"", "", "", "de_DE.UTF-8"};
    // German is wanted but has no file, so the English fallback is returned.
    EXPECT_EQ(sessionLanguage(german, {"English", "Italian"}), "English");
    // Matching ignores case and returns the name as it appears in the shipped list.
    EXPECT_EQ(sessionLanguage(german, {"german"}), "german");
}

}  // namespace
}  // namespace tessellor
