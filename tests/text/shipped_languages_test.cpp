#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <set>

#include "support/qt_printers.h"
#include "text/english_texts.h"
#include "text/text_table.h"

namespace tessellor {
namespace {

const QString kLanguageFolder = QStringLiteral(TESSELLOR_LANGUAGE_DIR);

// The texts a language file can carry: one line each, so not those holding a line break.
std::vector<int> translatableIndices() {
    std::vector<int> indices;
    for (const BuiltinText& entry : englishTexts()) {
        if (!QString::fromUtf8(entry.utf8).contains(u'\n'))
            indices.push_back(entry.index);
    }
    return indices;
}

// The indices the file names in its text lines.
std::set<int> indicesIn(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QRegularExpression textLine(QStringLiteral("^STR(\\d+) = "));
    std::set<int> indices;
    for (const QString& line : splitLines(decodeLanguageFile(file.readAll()))) {
        if (const auto match = textLine.match(line); match.hasMatch())
            indices.insert(match.captured(1).toInt());
    }
    return indices;
}

TEST(ShippedLanguages, EnglishFileGivesBackEveryBuiltInText) {
    TextTable table;
    for (const int index : translatableIndices())
        table.overlay({QStringLiteral("STR%1 = changed").arg(index)});
    ASSERT_TRUE(table.overlayFile(kLanguageFolder + QStringLiteral("/English.lng")));
    const TextTable builtIn;
    for (const int index : translatableIndices())
        EXPECT_EQ(table[index], builtIn[index]) << "index " << index;
}

class ShippedTranslation : public ::testing::TestWithParam<const char*> {
  protected:
    QString path() const { return kLanguageFolder + u'/' + QLatin1String(GetParam()) + ".lng"; }
};

TEST_P(ShippedTranslation, TranslatesEveryText) {
    const std::set<int> present = indicesIn(path());
    for (const int index : translatableIndices())
        EXPECT_TRUE(present.count(index)) << GetParam() << " lacks index " << index;
}

// Texts stand between values the program fills in (a row number, a name, a bound): their blanks
// at either end and every "%d" must survive, or the message runs words and numbers together.
TEST_P(ShippedTranslation, KeepsThePlacesOfTheValues) {
    TextTable table;
    ASSERT_TRUE(table.overlayFile(path()));
    const TextTable english;
    const auto countOf = [](const QString& text) { return text.count(QStringLiteral("%d")); };
    for (const int index : translatableIndices()) {
        const QString& original = english[index];
        const QString& translated = table[index];
        SCOPED_TRACE(::testing::Message() << GetParam() << " index " << index << ": \""
                                          << translated.toStdString() << '"');
        EXPECT_FALSE(translated.trimmed().isEmpty());
        EXPECT_EQ(translated.startsWith(u' '), original.startsWith(u' '));
        EXPECT_EQ(translated.endsWith(u' '), original.endsWith(u' '));
        EXPECT_EQ(countOf(translated), countOf(original));
    }
}

// Every index the code names has its English wording and a German and an Italian text, read from
// the shipped files the way the program reads them. A text of several lines (the usage of the
// programs) stays English: a language file holds one line a text.
TEST(ShippedLanguages, EveryNamedTextHasEnglishGermanAndItalian) {
    const TextTable english;
    const QString untranslated = QStringLiteral("(not translated)");
    for (const char* language : {"German", "Italian"}) {
        TextTable table;
        for (const TextName& named : textNames())
            table.overlay({QStringLiteral("STR%1 = %2").arg(named.index).arg(untranslated)});
        ASSERT_TRUE(table.overlayFile(kLanguageFolder + u'/' + QLatin1String(language) + ".lng"));
        for (const TextName& named : textNames()) {
            SCOPED_TRACE(::testing::Message()
                         << language << ' ' << named.name << " = " << named.index);
            EXPECT_NE(english[named.index].trimmed(), QString());
            if (!english[named.index].contains(u'\n')) {
                EXPECT_NE(table[named.index], untranslated);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTranslation, ::testing::Values("German", "Italian"));

TEST(ShippedLanguages, EachLanguageHasItsFlagAndThereIsADefault) {
    for (const char* name : {"English", "German", "Italian", "DefaultFlag"}) {
        QFile picture(kLanguageFolder + u'/' + QLatin1String(name) + ".bmp");
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(picture.read(2) == "BM") << name;
    }
}

}  // namespace
}  // namespace tessellor
