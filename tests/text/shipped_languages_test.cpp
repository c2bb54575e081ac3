#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <set>

#include "support/qt_printers.h"
#include "text/english_texts.h"
#include "text/text_table.h"

namespace tessellor {
namespace {

const QString kLanguageFolder = QStringLiteral(TESSELLOR_LANGUAGE_DIR);

// Every translation the program ships: each language file but the English one, which the build
// writes from the built-in texts.
std::vector<std::string> translations() {
    std::vector<std::string> names;
    for (const QFileInfo& file :
         QDir(kLanguageFolder).entryInfoList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name)) {
        if (file.completeBaseName() != u"English")
            names.push_back(file.completeBaseName().toStdString());
    }
    return names;
}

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

class ShippedTranslation : public ::testing::TestWithParam<std::string> {
  protected:
    QString path() const {
        return kLanguageFolder + u'/' + QString::fromStdString(GetParam()) + ".lng";
    }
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

// Every index the code names has its English wording and a text in every shipped translation,
// read from the shipped files the way the program reads them. A text of several lines (the usage
// of the programs) stays English: a language file holds one line a text.
TEST(ShippedLanguages, EveryNamedTextHasEnglishAndEveryTranslation) {
    const TextTable english;
    const QString untranslated = QStringLiteral("(not translated)");
    ASSERT_GE(translations().size(), 2u);
    for (const std::string& language : translations()) {
        TextTable table;
        for (const TextName& named : textNames())
            table.overlay({QStringLiteral("STR%1 = %2").arg(named.index).arg(untranslated)});
        ASSERT_TRUE(
            table.overlayFile(kLanguageFolder + u'/' + QString::fromStdString(language) + ".lng"));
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

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTranslation, ::testing::ValuesIn(translations()),
                         [](const auto& info) { return info.param; });

TEST(ShippedLanguages, EachLanguageHasItsFlagAndThereIsADefault) {
    std::vector<std::string> names = translations();
    names.insert(names.end(), {"English", "DefaultFlag"});
    for (const std::string& name : names) {
        QFile picture(kLanguageFolder + u'/' + QString::fromStdString(name) + ".bmp");
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly)) << name;
        EXPECT_TRUE(picture.read(2) == "BM") << name;
    }
}

}  // namespace
}  // namespace tessellor
