/*
 * Tests for the EtherCAT group editor. A fixture points the group file into a temporary folder and
 * shows the editor, and group() fills the name and the count of one row in table 0 or 1. The tests
 * cover the order and wording of validation failures, the rule that a blank name ends the list, a
 * byte-exact file round trip, the bytes written for no groups, and reading a written file back as
 * group lists.
 */
#include "editors/ethercat_group_editor.h"
#include "editors/editor_texts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/safe_write.h"
#include "support/own_version.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"

namespace tessellor {
namespace {

using testing::ScriptedMessenger;

class GroupEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The path is set before show so that the editor loads from, and writes to, a file inside
        // the temporary folder.
        files.etherCatSlaveGroup = folder.filePath(QStringLiteral("EtherCAT_Slave_Group.xml"));
        editor.show(files, messenger);
    }
    void group(int direction, int row, const QString& name, const QString& count) {
        editor.table(direction).setText(row, EtherCatGroupEditor::kGroupName, name);
        editor.table(direction).setText(row, EtherCatGroupEditor::kNumVariables, count);
    }

    QTemporaryDir folder;
    ProjectFiles files;
    EtherCatGroupEditor editor;
    ScriptedMessenger messenger;
};

struct GroupCase {
    int direction;
    QStringList counts;  // groups from row 1
    Message expected;    // empty: passes
};

// Worked totals: 200 + 56 = 256 passes, while 200 + 57 fails on the total. A count of "0x100"
// (256) passes, and 0, 257, blank, "x" and "12 " with its trailing space each fail the count range
// of their row.
TEST_F(GroupEditorTest, ValidationReportsTheFirstFailure) {
    const GroupCase cases[] = {
        {0, {"200", "56"}, {}},
        {0, {"200", "57"}, Message(texts::kGroupsStmTotal)},
        {1, {"200", "57"}, Message(texts::kGroupsMtsTotal)},
        {1, {"0x100"}, {}},
        {0, {"1", "0"}, Message(texts::kGroupsErrorRow).value(2).text(texts::kGroupsStmCountRange)},
        {0, {"257"}, Message(texts::kGroupsErrorRow).value(1).text(texts::kGroupsStmCountRange)},
        {0, {"5", ""}, Message(texts::kGroupsErrorRow).value(2).text(texts::kGroupsStmCountRange)},
        {1, {"x"}, Message(texts::kGroupsErrorRow).value(1).text(texts::kGroupsMtsCountRange)},
        {1, {"12 "}, Message(texts::kGroupsErrorRow).value(1).text(texts::kGroupsMtsCountRange)},
    };
    for (const GroupCase& c : cases) {
        // Each case starts with show and a cleared message list, so rows and messages left by the
        // previous case do not count.
        editor.show(files, messenger);
        messenger.shown.clear();
        for (int row = 1; row <= c.counts.size(); ++row)
            group(c.direction, row, QStringLiteral("G%1").arg(row), c.counts[row - 1]);
        const std::optional<TableFailure> failure = editor.validate();
        EXPECT_EQ(failure ? failure->message : Message(), c.expected)
            << c.counts.join(',').toStdString();
    }
}

// Both directions hold a zero count, yet the message reports row 1 of table 0, so table 0 is
// checked first.
TEST_F(GroupEditorTest, SlaveToMasterIsCheckedFirst) {
    group(0, 1, "A", "0");
    group(1, 1, "B", "0");
    EXPECT_FALSE(editor.Controllo_dati(messenger));
    EXPECT_EQ(messenger.shown.at(0).message,
              Message(texts::kGroupsErrorRow).value(1).text(texts::kGroupsStmCountRange));
}

// Row 2's name is only spaces, so its out-of-range 999 is never checked and row 2 is the first row
// left out.
TEST_F(GroupEditorTest, BlankNameEndsTheListForChecksAndFile) {
    group(0, 1, "A", "3");
    group(0, 2, "  ", "999");
    EXPECT_TRUE(editor.Controllo_dati(messenger));
    EXPECT_EQ(editor.table(0).firstRowLeftOut(), 2);
}

// The escaped "&lt;", the hexadecimal count, the empty mnemonic and the trailing version comment
// must all come back unchanged, so cell text is written as it was read.
TEST_F(GroupEditorTest, FileRoundTripsByteForByte) {
    const QByteArray bytes =
        "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
        "<row Group_Name=\"Inputs\" Num_Variables=\"0x10\" Mnemonic=\"first &lt;16>\"/>"
        "<row Group_Name=\"Rest\" Num_Variables=\"3\" Mnemonic=\"\"/></Slave_to_Master>"
        "<Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>" +
        testing::kVersionComment;
    {
        QFile file(files.etherCatSlaveGroup);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    editor.show(files, messenger);
    // The table holds the decoded text, with the entity turned into "<".
    EXPECT_EQ(editor.table(0).text(1, EtherCatGroupEditor::kMnemonic), "first <16>");
    ASSERT_TRUE(editor.accept(messenger));
    QFile file(files.etherCatSlaveGroup);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), bytes.toStdString());
    EXPECT_TRUE(messenger.shown.empty());
}

// With no file in the folder, both sections are written empty, followed by the version comment.
TEST_F(GroupEditorTest, NoGroupsWritesEmptySections) {
    EXPECT_EQ(editor.fileBytes(),
              "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master/><Master_to_Slave/>"
              "</PROFINET_Master_to_Modbus_TCP_Master>" +
                  testing::kVersionComment);
}

TEST_F(GroupEditorTest, GroupListsForTheVariableEditor) {
    group(0, 1, "A", "3");
    group(0, 2, "B", "many");
    group(1, 1, " C ", "$2");
    // fileBytes is written without validation, so the count "many" reaches the file.
    ASSERT_TRUE(writeFileAtomically(files.etherCatSlaveGroup, editor.fileBytes()).ok());
    const Result<GroupLists> read = readGroupLists(files.etherCatSlaveGroup);
    ASSERT_TRUE(read);
    const GroupLists& lists = *read;
    ASSERT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(lists[0][1].Name, "B");
    // A count that is not a number is read as 0, while "$2" is read as 2. The name " C " keeps its
    // spaces.
    EXPECT_EQ(lists[0][1].Num_Var, 0);  // not a number
    ASSERT_EQ(lists[1].size(), 1u);
    EXPECT_EQ(lists[1][0].Name, " C ");
    EXPECT_EQ(lists[1][0].Num_Var, 2);
}

}  // namespace
}  // namespace tessellor
