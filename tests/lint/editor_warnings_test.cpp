/*
 * Tests the warnings worked out from a PdoEditor's unsaved table contents. The fixture writes a
 * project whose one receive PDO feeds the one slave-to-master variable whole, then shows it in the
 * editor. Each test edits the receive table through addRow or setText, then asks editorWarnings or
 * newMixedSources what those edits cause.
 */
#include "lint/editor_warnings.h"

#include <gtest/gtest.h>

#include "editors/pdo_editor.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"

namespace tessellor::lint {
namespace {

// Slave To Master: D1_Statusword (UInt16, positions 0-1). Receive PDO 0x181 feeds it whole.
class EditorWarningsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        project.write("EtherCAT_Slave.xml",
                      "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                      "<row Enable=\"Y\" Type=\"UInt16\" Length=\"2\" Name=\"D1_Statusword\" "
                      "Position=\"0\" BitStart=\"0\"/></EtherCAT_Slave_To_Master>"
                      "<EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>");
        project.write("PDO_CANopen.xml",
                      "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\" "
                      "Address_B1=\"0\" Address_B2=\"1\" TimeOut=\"0\"/></Receive_PDO>"
                      "<Transmit_PDO/></PDO_CANopen>");
        editor.show(project.files(), messenger);
    }
    // Cell k of the list goes to column k+1, so column 0 is never written; an empty string still
    // overwrites its cell.
    void addRow(int row, const QStringList& cells) {
        for (int column = 1; column <= cells.size(); ++column)
            editor.table(PdoEditor::kReceive).setText(row, column, cells[column - 1]);
    }

    testing::ProjectFolder project;
    testing::ScriptedMessenger messenger;
    PdoEditor editor;
};

TEST_F(EditorWarningsTest, TheRowsAsTheyStandAreCheckedNotTheSavedFile) {
    // Freshly shown, row 1 puts positions 0-1 and no other row puts them, so there is nothing to
    // warn about.
    EXPECT_TRUE(editorWarnings(editor).empty());
    // A second frame puts position 1 too.
    addRow(2, {"0x182", "1", "1", "", "", "", "", "", "", "", "0"});
    const std::vector<CellWarning> warnings = editorWarnings(editor);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0].cell, (TableCell{PdoEditor::kReceive, 2, PdoEditor::kAddressB1}));
    EXPECT_TRUE(warnings[0].message.render().contains("also put by row 1"))
        << warnings[0].message.render().toStdString();
    // The saved file is what it was: nothing was written.
    EXPECT_FALSE(project.read("PDO_CANopen.xml").contains("0x182"));
}

TEST_F(EditorWarningsTest, OnlyAValueTheEditNewlyFeedsFromTwoRowsIsNew) {
    // Before any edit the statusword already has its single source, so nothing counts as newly
    // mixed.
    EXPECT_TRUE(newMixedSources(editor).empty());
    // 0x181 now carries one byte; 0x182 feeds the statusword's other byte.
    editor.table(PdoEditor::kReceive).setText(1, PdoEditor::kDimension, "1");
    addRow(2, {"0x182", "1", "1", "", "", "", "", "", "", "", "0"});
    // After the edits row 1 feeds position 0 and row 2 feeds position 1, so the two-byte
    // statusword takes its bytes from two rows: one new message.
    const std::vector<Message> mixed = newMixedSources(editor);
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_TRUE(mixed[0].render().contains("D1_Statusword")) << mixed[0].render().toStdString();
}

}  // namespace
}  // namespace tessellor::lint
