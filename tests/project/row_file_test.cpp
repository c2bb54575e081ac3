/*
 * Tests loading an XML project file into sections of rows, as the given layout names them by
 * element path under a root element. Loading parses the file, finds each section by its path and
 * gives its element children as rows with attribute values; a failure yields a message naming the
 * file and the reason. Rows and sections also build messages that point at the file, section and
 * row, and check row counts.
 */
#include "project/row_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "project/row_texts.h"
#include "support/own_version.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

constexpr const char* kAttributes[] = {"Name"};
constexpr project::SectionLayout kSections[] = {{"V/Out", 4, kAttributes},
                                                {"V/In", 4, kAttributes}};
// The root element must be named "Any" and the two sections live under the same V element.
constexpr project::FileLayout kLayout{"EtherCAT_Slave.xml", "Any", kSections};

class RowFileRead : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath("EtherCAT_Slave.xml");

    // Writes `content` to the fixture's path and loads it, so each case reads a real file.
    Result<RowFile> load(const QByteArray& content) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return RowFile::load(path, kLayout);
    }
};

TEST_F(RowFileRead, GivesTheElementChildrenOfEachSection) {
    // A declaration and a comment before the root and the version comment after it are accepted.
    const auto file = load(
        "<?xml version='1.0' encoding='utf-8'?>\n<!--written by a script--><Any><V><Out><row "
        "Name=\"a\"/>\n<other Name=\"b\"/><!--c--></Out><In/></V></Any>" +
        testing::kVersionComment);
    ASSERT_TRUE(file);
    // Element children of any name count as rows, so <other> is row 1; the comment is not a row.
    ASSERT_EQ(file->section(0).size(), 2);
    EXPECT_EQ(file->section(0).row(1).value("Name"), "b");
    // An attribute that is not there reads as an empty string.
    EXPECT_EQ(file->section(0).row(0).value("Missing"), "");
    EXPECT_EQ(file->section(1).size(), 0);
}

TEST_F(RowFileRead, ReportsWhatIsWrongAndWithWhichFile) {
    const struct {
        QByteArray content;
        int reasonText;  // -1: the parser's own words
    } cases[] = {
        {"<V><Out>", -1},
        {"", -1},
        {"<Any><V><Out/></V></Any>", texts::kSectionMissing},
        // only the first V counts
        {"<Any><V><Out/></V><V><Out/><In/></V></Any>", texts::kSectionMissing},
    };
    for (const auto& c : cases) {
        const auto file = load(c.content);
        ASSERT_FALSE(file) << c.content.constData();
        const Message& error = file.error();
        ASSERT_GE(error.parts().size(), 4u);
        EXPECT_EQ(error.firstText(), texts::kCannotReadFile);
        // The path here is as given, without native separators.
        EXPECT_EQ(std::get<QString>(error.parts()[1]), path);
        if (c.reasonText >= 0) {
            EXPECT_EQ(std::get<int>(error.parts()[3]), c.reasonText);
        }
    }
    // A file that does not exist is an error when it is required.
    EXPECT_FALSE(RowFile::load(dir.filePath("none.xml"), kLayout));
}

TEST_F(RowFileRead, AMissingFileIsNoErrorWhenItMayBeMissing) {
    const auto missing = RowFile::loadIfPresent(dir.filePath("none.xml"), kLayout);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(*missing);
    // Only absence is excused: a present file that lacks a section still fails.
    ASSERT_TRUE(load("<Any><V><Out/></V></Any>").error().firstText() == texts::kCannotReadFile);
    EXPECT_FALSE(RowFile::loadIfPresent(path, kLayout));
}

// Every message about a row names the file, the section by its last element and the row from 1.
TEST_F(RowFileRead, MessagesNameTheFileTheSectionAndTheRow) {
    // Row index 1 is reported as row 2, since rows are counted from 1 in messages.
    const auto file = load("<Any><V><Out><row/><row Name=\"x\"/></Out><In/></V></Any>");
    ASSERT_TRUE(file);
    // Row messages show the path with the platform's separators.
    const QString where = QDir::toNativeSeparators(path);
    EXPECT_EQ(file->section(0).row(1).valueError("Name", texts::kOutOfRange),
              Message(texts::kErrorInFile)
                  .value(where)
                  .text(texts::kInSection)
                  .value(QStringLiteral("Out"))
                  .text(texts::kAtRow)
                  .value(2)
                  .text(texts::kTheValue)
                  .value(QStringLiteral("x"))
                  .text(texts::kValueOf)
                  .value(QStringLiteral("Name"))
                  .text(texts::kOutOfRange));
    // Custom wording indices; the place message uses the first two, text 1 before the path and
    // text 2 before the section name.
    const PlaceWording other{1, 2, 3};
    EXPECT_EQ(file->section(1).place(other),
              Message(1).value(where).text(2).value(QStringLiteral("In")));
    // Two rows fit a limit of 2; with a limit of 1 the message adds the limit and the rows text to
    // the section's place.
    EXPECT_TRUE(file->section(0).countFits(2));
    EXPECT_EQ(file->section(0).countFits(1).error(),
              file->section(0).place().text(texts::kMoreThan).value(1).text(texts::kRows));
}

}  // namespace
}  // namespace tessellor
