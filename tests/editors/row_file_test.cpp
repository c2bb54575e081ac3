/*
 * Checks RowFile::load, which reads an XML file and, for each section path it is given, collects
 * the element children found there. The fixture writes the given bytes to a temporary file and
 * loads it with the sections V/Out and V/In, leaving any failure in error. The tests check that
 * only elements become rows, that a missing attribute reads as empty, and that every failure names
 * the file and, where the code knows one, the reason.
 */
#include "editors/row_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "text/text_indices.h"

namespace tessellor {
namespace {

class RowFileRead : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath("EtherCAT_Slave.xml");
    Message error;

    std::optional<RowFile> load(const QByteArray& content) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return RowFile::load(path, {"V/Out", "V/In"}, error);
    }
};

TEST_F(RowFileRead, GivesTheElementChildrenOfEachSection) {
    const auto file = load(
        "<Any><V><Out><row Name=\"a\"/>\n<other Name=\"b\"/><!--c--></Out><In/></V></Any>"
        "<!--SW_VERSION = 1.005-->");
    ASSERT_TRUE(file);
    // Two rows, not three: the comment inside Out is no row, and the other element counts although
    // its name is not row.
    ASSERT_EQ(file->rows(0).size(), 2u);
    EXPECT_EQ(RowFile::value(file->rows(0)[1], "Name"), "b");
    EXPECT_EQ(RowFile::value(file->rows(0)[0], "Missing"), "");
    EXPECT_TRUE(file->rows(1).empty());
}

TEST_F(RowFileRead, ReportsWhatIsWrongAndWithWhichFile) {
    const struct {
        QByteArray content;
        int reasonText;  // -1: the parser's own words
    } cases[] = {
        {"<V><Out>", -1},
        {"", -1},
        {"<?xml version=\"1.0\"?><Any><V><Out/><In/></V></Any>", texts::kRootNotElement},
        {"<Any><V><Out/></V></Any>", texts::kSectionMissing},
        // only the first V counts
        {"<Any><V><Out/></V><V><Out/><In/></V></Any>", texts::kSectionMissing},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(load(c.content)) << c.content.constData();
        // Part 1 holds the path and part 3 the reason's text index, which is compared only where a
        // case names one.
        ASSERT_GE(error.parts().size(), 4u);
        EXPECT_EQ(error.firstText(), texts::kCannotReadFile);
        EXPECT_EQ(std::get<QString>(error.parts()[1]), path);
        if (c.reasonText >= 0) {
            EXPECT_EQ(std::get<int>(error.parts()[3]), c.reasonText);
        }
    }
    EXPECT_FALSE(RowFile::load(dir.filePath("none.xml"), {"V"}, error));
}

}  // namespace
}  // namespace tessellor
