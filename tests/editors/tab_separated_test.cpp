#include "editors/tab_separated.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace tessellor {
namespace {

struct Case {
    const char* text;
    QList<QStringList> rows;
};

TEST(TabSeparated, ReadsRowsAsSpreadsheetsWriteThem) {
    const Case cases[] = {
        {"", {}},
        {"a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},  // a final line break opens no row
        {"a\t\n\tb", {{"a", ""}, {"", "b"}}},
        {"\n", {{""}}},
        {"\"two\nlines\"\t\"say \"\"hi\"\"\"", {{"two\nlines", "say \"hi\""}}},
        {"\"open\tx", {{"\"open", "x"}}},      // no closing quote: an ordinary character
        {"\"a\"b\tc", {{"\"a\"b", "c"}}},      // text after the closing quote: not quoted
        {"5\" pipe\tx", {{"5\" pipe", "x"}}},  // a quote inside a cell is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fromTabSeparated(QString::fromUtf8(c.text)), c.rows);
    }
}

TEST(TabSeparated, WritesWhatItReadsBack) {
    const QList<QStringList> rows = {{"Int16", "2", "", "tab\there"},
                                     {"\"quoted", "line\nbreak", "Y", "end"}};
    const QString text = toTabSeparated(rows);
    EXPECT_EQ(text.count(u'\n'), 2);  // one inside the quoted cell
    EXPECT_EQ(fromTabSeparated(text), rows);
}

}  // namespace
}  // namespace tessellor
