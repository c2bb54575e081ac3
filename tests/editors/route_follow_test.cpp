/*
 * Tests how saving the EtherCAT variable editor keeps the address cells of PDO_CANopen.xml
 * pointing at the same variables when the Slave To Master layout changes. byteMoves compares
 * placed variables before and after, and reports the positions that moved and those whose bits
 * were split. The fixture writes three variables and two Receive PDO rows that point at them. Each
 * test then edits the variable table, answers the question accept asks, and reads the PDO file
 * back with a fresh PdoEditor. Yes moves the address cells and No leaves the PDO file as it was.
 */
#include "editors/route_follow.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/safe_write.h"
#include "editors/editor_texts.h"
#include "editors/ethercat_variable_editor.h"
#include "editors/pdo_editor.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"

namespace tessellor {
namespace {

using testing::ProjectFolder;
using testing::ScriptedMessenger;
// Every edit in these tests is made in the Slave To Master table.
constexpr int kSending = EtherCatVariableEditor::kSlaveToMaster;

TEST(ByteMoves, BoolBytesMoveOnlyWhenEveryBitKeepsItsPlace) {
    // Before the edit, X and Y share position 0 at bits 0 and 1.
    const std::vector<PlacedVariable> before = {{1, "X", {0}, 0}, {2, "Y", {0}, 1}};
    // A byte inserted before the Bools moves them together.
    const ByteMoves shifted =
        byteMoves(before, {{0, "W", {0}, -1}, {1, "X", {1}, 0}, {2, "Y", {1}, 1}});
    // Both keep bits 0 and 1 and go from position 0 to 1, so position 0 maps to 1.
    EXPECT_EQ(shifted.moved, (std::map<int, int>{{0, 1}}));
    EXPECT_TRUE(shifted.lost.empty());
    // A Bool inserted before them moves their bits: the byte cannot follow.
    const ByteMoves split =
        byteMoves(before, {{0, "W", {0}, 0}, {1, "X", {0}, 1}, {2, "Y", {0}, 2}});
    EXPECT_TRUE(split.moved.empty());
    // W takes bit 0 and pushes X and Y to bits 1 and 2, so position 0 is lost and named by the
    // variables that held it.
    EXPECT_EQ(split.lost, (std::map<int, QString>{{0, "X, Y"}}));
}

// Slave To Master: A (UInt16, positions 0-1), B (UInt32, 2-5), C (UInt8, 6). Receive PDO 0x181
// carries A, 0x182 carries B and C.
class RouteFollowTest : public ::testing::Test {
  protected:
    // The table-driven test calls this again for each case, rewriting both files and showing them
    // afresh; answers queued on the messenger are not cleared here.
    void SetUp() override {
        project.write("EtherCAT_Slave.xml",
                      "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" +
                          variable("UInt16", 2, "A", 0) + variable("UInt32", 4, "B", 2) +
                          variable("UInt8", 1, "C", 6) +
                          "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>"
                          "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
        project.write("PDO_CANopen.xml",
                      "<PDO_CANopen><Receive_PDO>"
                      "<row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"1\" "
                      "TimeOut=\"0\"/>"
                      "<row COB-ID=\"0x182\" Dimension=\"5\" Address_B1=\"2\" Address_B2=\"3\" "
                      "Address_B3=\"4\" Address_B4=\"5\" Address_B5=\"6\" TimeOut=\"0\"/>"
                      "</Receive_PDO><Transmit_PDO/></PDO_CANopen>");
        // Kept to show that No, or an unchanged layout, leaves the PDO file as it was.
        pdoBefore = project.read("PDO_CANopen.xml");
        messenger.shown.clear();
        editor.show(project.files(), messenger);
        ASSERT_TRUE(messenger.shown.empty());
    }

    // One enabled Slave To Master row with BitStart 0, since none of these variables is a Bool.
    static QByteArray variable(const char* type, int length, const char* name, int position) {
        return QStringLiteral(
                   "<row Enable=\"Y\" Type=\"%1\" Length=\"%2\" Name=\"%3\" Position=\"%4\" "
                   "BitStart=\"0\"/>")
            .arg(QLatin1String(type))
            .arg(length)
            .arg(QLatin1String(name))
            .arg(position)
            .toUtf8();
    }

    // The address cells each Receive PDO row uses, as saved.
    std::vector<QStringList> savedAddresses() {
        PdoEditor pdos;
        // open must report no problems for the file that was saved.
        EXPECT_TRUE(pdos.open(project.files()).empty());
        std::vector<QStringList> rows;
        const Table& table = pdos.table(0);
        for (int row = 1; row <= table.rowsInUse(); ++row) {
            QStringList cells;
            // Column 2 holds the Dimension and column 2 + n the n-th address, so the 0x182 row
            // with Dimension 5 yields its cells 3 to 7.
            for (int byte = 1; byte <= table.text(row, 2).toInt(); ++byte)
                cells << table.text(row, 2 + byte);
            rows.push_back(cells);
        }
        return rows;
    }

    ProjectFolder project;
    ScriptedMessenger messenger;
    EtherCatVariableEditor editor;
    QByteArray pdoBefore;
};

struct EditCase {
    const char* name;
    std::function<void(EtherCatVariableEditor&, ScriptedMessenger&)> edit;
    std::vector<QStringList> followed;  // the addresses after Yes
};

TEST_F(RouteFollowTest, OkAsksAndMovesTheAddressesWithTheirVariablesOnYesOnly) {
    // Traced from A 0-1, B 2-5, C 6. Inserting a UInt8 W shifts every position by one, and
    // deleting A takes B to 0-3 and C to 4. Moving C above B puts C at 2 and B at 3-6. Retyping B
    // as UInt16 moves only C, from 6 to 4, while B's cells 2 to 5 keep their text.
    const std::vector<EditCase> cases = {
        {"insert before A",
         [](EtherCatVariableEditor& e, ScriptedMessenger& m) {
             e.insertRow(kSending, 1, m);
             e.enterText(kSending, 1, EtherCatVariableEditor::kType, "UInt8");
             e.enterText(kSending, 1, EtherCatVariableEditor::kName, "W");
         },
         {{"1", "2"}, {"3", "4", "5", "6", "7"}}},
        {"delete A",
         [](EtherCatVariableEditor& e, ScriptedMessenger& m) {
             m.answers.push_back(true);  // the delete question
             e.deleteRow(kSending, 1, m);
         },
         {{"0", "1"}, {"0", "1", "2", "3", "4"}}},
        {"move C above B",
         [](EtherCatVariableEditor& e, ScriptedMessenger&) { e.MoveRow_ASG(kSending, 3, true); },
         {{"0", "1"}, {"3", "4", "5", "6", "2"}}},
        {"B becomes UInt16",
         [](EtherCatVariableEditor& e, ScriptedMessenger&) {
             e.enterText(kSending, 2, EtherCatVariableEditor::kType, "UInt16");
         },
         {{"0", "1"}, {"2", "3", "4", "5", "4"}}},
    };
    const std::vector<QStringList> unchanged = {{"0", "1"}, {"2", "3", "4", "5", "6"}};
    for (const EditCase& edit : cases) {
        for (const bool yes : {true, false}) {
            SCOPED_TRACE(std::string(edit.name) + (yes ? ", Yes" : ", No"));
            // Each case starts from the fixture's files and a freshly shown editor.
            SetUp();
            edit.edit(editor, messenger);
            // Whichever answer is given, the variables file must be saved as the editor holds it
            // after the edit.
            const QByteArray variables = editor.fileBytes();
            // This answers the question accept asks about moving the addresses.
            messenger.answers.push_back(yes);
            ASSERT_TRUE(editor.accept(messenger));
            ASSERT_FALSE(messenger.shown.empty());
            EXPECT_EQ(messenger.shown.back().message.firstText(), texts::kRoutesMoveIntro);
            EXPECT_EQ(savedAddresses(), yes ? edit.followed : unchanged);
            EXPECT_EQ(project.read("EtherCAT_Slave.xml"), variables);
        }
    }
}

TEST_F(RouteFollowTest, ABytePointedAtWhoseVariableIsGoneIsNamedAndNoKeepsTheEditorOpen) {
    messenger.answers = {true, false};  // delete C; do not save
    editor.deleteRow(kSending, 3, messenger);
    const QByteArray saved = project.read("EtherCAT_Slave.xml");
    // No to the lost-position question makes accept fail and writes nothing.
    EXPECT_FALSE(editor.accept(messenger));
    const Message& question = messenger.shown.back().message;
    EXPECT_EQ(question.firstText(), texts::kRoutesLostIntro);
    EXPECT_TRUE(
        question.render().contains("Row 2 of Receive_PDO in PDO_CANopen.xml, byte 5, "
                                   "points at position 6, which held C"))
        << question.render().toStdString();
    EXPECT_EQ(project.read("EtherCAT_Slave.xml"), saved);

    // Yes saves the variables, yet the PDO file is left as it was: the byte whose variable is gone
    // is only named.
    messenger.answers = {true};
    EXPECT_TRUE(editor.accept(messenger));
    EXPECT_EQ(project.read("EtherCAT_Slave.xml"), editor.fileBytes());
    EXPECT_EQ(project.read("PDO_CANopen.xml"), pdoBefore);
}

TEST_F(RouteFollowTest, AnUnchangedLayoutAsksNothing) {
    // A new name keeps every position, so accept asks nothing.
    editor.enterText(kSending, 1, EtherCatVariableEditor::kName, "Renamed");
    EXPECT_TRUE(editor.accept(messenger));
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(project.read("PDO_CANopen.xml"), pdoBefore);
}

}  // namespace
}  // namespace tessellor
