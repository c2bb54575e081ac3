/*
 * Exercises the EtherCAT variable editor through its two direction tables, Slave to Master and
 * Master to Slave. The fixture opens the editor on slave and group file paths in a temporary
 * folder. It fills rows the way an edit would: set the Enable check and type, call cellChanged,
 * write length and initial value, then run Calc_Position_Bit followed by Show_Group. Helpers read
 * back the computed position, start bit and group columns as strings, so each test compares whole
 * lists. Cases cover the type-to-length rule, byte and bit layout, group assignment, validation,
 * row operations, pasted text and loading.
 */
#include "editors/ethercat_variable_editor.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/safe_write.h"
#include "editors/editor_texts.h"
#include "support/own_version.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

using testing::ScriptedMessenger;
using VariableEditor = EtherCatVariableEditor;
// Short names for the two direction indices that table(), fill() and the editor's column helpers
// take.
constexpr int kStM = VariableEditor::kSlaveToMaster;
constexpr int kMtS = VariableEditor::kMasterToSlave;

// A variable as the tests write it: "-" before the type marks a disabled row.
struct Variable {
    // Type text as the tests write it; fill strips a leading '-' and clears the row's Enable check
    // instead.
    QString type;
    // Left empty, fill writes no length, so the value the type rule put in stays.
    QString length = {};
    // Written only for Slave to Master rows, the one direction that fill gives an init-value
    // column.
    QString init = {};
};

// Each test gets its own temporary folder, so the slave and group files are absent unless a test
// writes them.
class VariableEditorTest : public ::testing::Test {
  protected:
    // The file paths must be set before show, which reads them; a folder that could not be created
    // stops the test.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        files.etherCatSlave = folder.filePath(QStringLiteral("EtherCAT_Slave.xml"));
        files.etherCatSlaveGroup = folder.filePath(QStringLiteral("EtherCAT_Slave_Group.xml"));
        editor.show(files, messenger);
    }
    // Direction defaults to Slave to Master, the one most tests use.
    Table& table(int direction = kStM) { return editor.table(direction); }

    // Rows are numbered from 1, so variables[i] lands in row i + 1. The length is written after
    // cellChanged, so a given value replaces what the type rule set; this is how the validation
    // cases give Int8 a length of 999. Positions are computed once for all rows, and groups are
    // shown after that.
    void fill(int direction, const std::vector<Variable>& variables) {
        for (int row = 1; row <= static_cast<int>(variables.size()); ++row) {
            const Variable& v = variables[static_cast<size_t>(row - 1)];
            const bool disabled = v.type.startsWith('-');
            table(direction).setChecked(row, VariableEditor::kEnable, !disabled);
            table(direction).setText(row, VariableEditor::kType, disabled ? v.type.mid(1) : v.type);
            // Lets the editor react to the type edit as it would to a typed cell, which applies
            // the type rule to the length cell.
            editor.cellChanged(direction, row, VariableEditor::kType);
            if (!v.length.isEmpty())
                table(direction).setText(row, VariableEditor::kLength, v.length);
            if (direction == kStM)
                table(direction).setText(row, VariableEditor::initValueColumn(kStM), v.init);
        }
        editor.Calc_Position_Bit(direction);
        editor.Show_Group(direction);
    }
    // "position/bit" of each row.
    QStringList layout(int rows, int direction = kStM) {
        QStringList places;
        for (int row = 1; row <= rows; ++row) {
            places.append(table(direction).text(row, VariableEditor::positionColumn(direction)) +
                          '/' +
                          table(direction).text(row, VariableEditor::startBitColumn(direction)));
        }
        return places;
    }
    // Group column text of rows 1 to rows; an empty string means the row got no group.
    QStringList groupsOf(int rows, int direction = kStM) {
        QStringList names;
        for (int row = 1; row <= rows; ++row)
            names.append(table(direction).text(row, VariableEditor::groupColumn(direction)));
        return names;
    }
    // Wraps the given row elements in the group file's root, with one section per direction. It
    // writes the file and shows the editor again so the groups are read.
    void writeGroups(const QByteArray& stm, const QByteArray& mts = {}) {
        ASSERT_TRUE(
            writeFileAtomically(files.etherCatSlaveGroup,
                                "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>" + stm +
                                    "</Slave_to_Master><Master_to_Slave>" + mts +
                                    "</Master_to_Slave></PROFINET_Master_to_Modbus_TCP_Master>")
                .ok());
        editor.show(files, messenger);
    }

    QTemporaryDir folder;
    ProjectFiles files;
    VariableEditor editor;
    ScriptedMessenger messenger;
};

// Runs VarSetLength on row 1 for every type, in VarType's order, which must match the cases.
// Fixed-size types write their byte count and lock the cell, while Array and String write 10 and
// leave it editable.
TEST_F(VariableEditorTest, TypeRuleSetsLengthAndLock) {
    const struct {
        const char* type;
        const char* length;
        bool readOnly;
    } cases[] = {{"Bool", "1", true},    {"Int8", "1", true},    {"Int16", "2", true},
                 {"Int32", "4", true},   {"UInt8", "1", true},   {"UInt16", "2", true},
                 {"UInt32", "4", true},  {"Float32", "4", true}, {"Array", "10", false},
                 {"String", "10", false}};
    ASSERT_EQ(VariableEditor::VarType().size(), static_cast<qsizetype>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(VariableEditor::VarType()[static_cast<qsizetype>(i)], cases[i].type);
        // Preset to a value no rule writes, so each case proves the call replaced it.
        table().setText(1, VariableEditor::kLength, "77");
        editor.VarSetLength(kStM, cases[i].type, 1);
        EXPECT_EQ(table().text(1, VariableEditor::kLength), cases[i].length) << cases[i].type;
        EXPECT_EQ(table().isReadOnly(1, VariableEditor::kLength), cases[i].readOnly)
            << cases[i].type;
    }
    // Int32 first leaves 4 and a lock, so the lower-case name below can be seen to touch neither.
    editor.VarSetLength(kStM, "Int32", 1);
    editor.VarSetLength(kStM, "bool", 1);  // unknown: cell and lock unchanged
    EXPECT_EQ(table().text(1, VariableEditor::kLength), "4");
    EXPECT_TRUE(table().isReadOnly(1, VariableEditor::kLength));
}

// Worked example: Bools take one bit each in the current byte, giving 0/0 then 0/1. A wider type
// starts at the next whole byte, so Int16 goes to byte 1 and fills bytes 1-2, and the next Bool
// opens byte 3. A String takes its length plus one byte, so String 5 at byte 4 puts Int8 at 10.
// Eight Bools fill byte 0 exactly, so Int8 goes to byte 1, while a ninth Bool moves it to 2.
TEST_F(VariableEditorTest, PositionLayout) {
    const struct {
        const char* name;
        std::vector<Variable> variables;
        QStringList expected;
    } cases[] = {
        {"worked example",
         {{"Bool"}, {"Bool"}, {"Int16"}, {"Bool"}, {"String", "5"}, {"Int8"}},
         {"0/0", "0/1", "1/0", "3/0", "4/0", "10/0"}},
        {"nine Bools then Int8",
         {{"Bool"},
          {"Bool"},
          {"Bool"},
          {"Bool"},
          {"Bool"},
          {"Bool"},
          {"Bool"},
          {"Bool"},
          {"Bool"},
          {"Int8"}},
         {"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7", "1/0", "2/0"}},
        {"eight Bools then Int8",
         {{"Bool"}, {"Bool"}, {"Bool"}, {"Bool"}, {"Bool"}, {"Bool"}, {"Bool"}, {"Bool"}, {"Int8"}},
         {"0/0", "0/1", "0/2", "0/3", "0/4", "0/5", "0/6", "0/7", "1/0"}},
        {"Bools across a disabled row", {{"Bool"}, {"-Int32"}, {"Bool"}}, {"0/0", "0/0", "0/1"}},
        {"String and Array sizes",
         {{"String", "10"}, {"Array", "10"}, {"Float32"}, {"UInt16"}, {"Int8"}},
         {"0/0", "11/0", "21/0", "25/0", "27/0"}},
        {"hex and broken lengths",
         {{"Array", "$0A"}, {"String", "abc"}, {"Int8"}},
         {"0/0", "10/0", "11/0"}},
        {"unknown type laid out as Array", {{"Blob", "3"}, {"Int8"}}, {"0/0", "3/0"}},
    };
    // A disabled row shows 0/0 and takes no space. "$0A" reads as hex 10, and an unreadable String
    // length still takes one byte. An unknown type takes its length like an Array. All cases are
    // laid out in the Master to Slave table.
    for (const auto& c : cases) {
        // Each case starts from a freshly shown editor before its rows are filled.
        editor.show(files, messenger);
        fill(kMtS, c.variables);
        EXPECT_EQ(layout(static_cast<int>(c.variables.size()), kMtS), c.expected) << c.name;
    }
}

// Three Int32 rows sit at 0, 4 and 8. Blanking row 2's type ends the list after row 1. Changing
// row 1 to Int8 afterwards moves nothing below it: rows 2 and 3 keep 4/0 and 8/0 instead of being
// laid out again.
TEST_F(VariableEditorTest, EmptyTypeEndsTheListAndRowsBelowKeepTheirPlaces) {
    fill(kStM, {{"Int32"}, {"Int32"}, {"Int32"}});
    // A single space counts as an empty type here.
    table().setText(2, VariableEditor::kType, " ");
    editor.cellChanged(kStM, 2, VariableEditor::kType);
    table().setText(1, VariableEditor::kType, "Int8");
    editor.cellChanged(kStM, 1, VariableEditor::kType);
    EXPECT_EQ(layout(3), (QStringList{"0/0", "4/0", "8/0"}));
    EXPECT_EQ(table().rowsInUse(), 1);
}

// Slave to Master groups A of 3, Z of 0 and B of 2 go to enabled rows in order. Rows 1, 3 and 4
// take A, skipping disabled row 2; Z takes no row; rows 5 and 6 take B; rows past the counts stay
// blank. In Master to Slave, a count of "x" gives M no rows, so N goes to row 2.
TEST_F(VariableEditorTest, GroupAssignment) {
    writeGroups(
        R"(<row Group_Name="A" Num_Variables="3"/><row Group_Name="Z" Num_Variables="0"/>)"
        R"(<row Group_Name="B" Num_Variables="2"/>)",
        R"(<row Group_Name="M" Num_Variables="x"/><row Group_Name="N" Num_Variables="1"/>)");
    fill(kStM, {{"Int8"}, {"-Int8"}, {"Int8"}, {"Int8"}, {"Int8"}, {"Int8"}, {"Int8"}});
    EXPECT_EQ(groupsOf(8), (QStringList{"A", "", "A", "A", "B", "B", "", ""}));
    fill(kMtS, {{"-Bool"}, {"Bool"}});
    EXPECT_EQ(groupsOf(3, kMtS), (QStringList{"", "N", ""}));
    // Only the check box counts: enabled rows past the end of the list get groups too.
    table(kMtS).setChecked(2, VariableEditor::kEnable, false);
    // cellChanged on the Enable column reassigns groups without an explicit Show_Group, moving N
    // from row 2 to row 3.
    editor.cellChanged(kMtS, 2, VariableEditor::kEnable);
    EXPECT_EQ(groupsOf(3, kMtS), (QStringList{"", "", "N"}));
}

// A count of 300 runs past the table's kVariables rows. With row 1 disabled, A starts at row 2 and
// still covers the last row, so B is never placed.
TEST_F(VariableEditorTest, GroupsLongerThanTheTableStopAtItsEnd) {
    writeGroups(
        R"(<row Group_Name="A" Num_Variables="300"/><row Group_Name="B" Num_Variables="5"/>)");
    table().setChecked(1, VariableEditor::kEnable, false);
    // Called directly because the check was changed without going through cellChanged.
    editor.Show_Group(kStM);
    EXPECT_EQ(table().text(1, VariableEditor::groupColumn(kStM)), "");
    EXPECT_EQ(table().text(VariableEditor::kVariables, VariableEditor::groupColumn(kStM)), "A");
}

// Accepts the empty string and any run of hex digits in either case. A non-hex letter, an "0x"
// prefix or a leading space is refused.
TEST_F(VariableEditorTest, CheckArrayString) {
    EXPECT_TRUE(CheckArraySting(""));
    EXPECT_TRUE(CheckArraySting("0123456789abcdefABCDEF"));
    EXPECT_FALSE(CheckArraySting("0G"));
    EXPECT_FALSE(CheckArraySting("0x"));
    EXPECT_FALSE(CheckArraySting(" A"));
}

// Each variable goes in row 2 behind a Bool, so every error names row 2. An Array of length 0 is
// refused, and its init must be an even run of hex digits holding no more bytes than the length. A
// String init may not exceed its length, and a length of 256 or a non-number is refused. A fixed
// type passes with length 999, and disabled rows and unknown types are not checked. Master to
// Slave rows have no init value and report length errors with their own text.
TEST_F(VariableEditorTest, Validation) {
    const struct {
        int direction;
        Variable variable;
        Message expected;  // empty: passes
    } cases[] = {
        {kStM, {"Array", "2", "0a1B"}, {}},
        {kStM, {"Array", "2", ""}, {}},
        {kStM,
         {"Array", "0", ""},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kVariablesArrayLengthRange)},
        {kStM,
         {"Array", "2", "0A1"},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kVariablesArrayInitOdd)},
        {kStM,
         {"Array", "2", "0A1B2C"},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kVariablesArrayInitTooLong)},
        {kStM,
         {"Array", "2", "0G"},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kVariablesArrayInitNotHex)},
        {kStM, {"String", "10", "abcdefghij"}, {}},
        {kStM,
         {"String", "10", "abcdefghijk"},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kVariablesStringInitTooLong)},
        {kStM,
         {"String", "256", ""},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kVariablesStringLengthRange)},
        {kStM,
         {"String", "abc", ""},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kVariablesStringLengthRange)},
        {kStM, {"-String", "abc", "far too long"}, {}},
        {kStM, {"Int8", "999", "-128"}, {}},
        {kStM,
         {"Int8", "1", "300"},
         Message(texts::kVariablesErrorRow)
             .value(2)
             .text(texts::kInitValueRange1)
             .value(-128)
             .text(texts::kInitValueRange2)
             .value(127)
             .text(texts::kInitValueRange3)
             .value(2)
             .text(texts::kInitValueRange4)},
        {kStM,
         {"UInt32", "", "4294967296"},
         Message(texts::kVariablesErrorRow)
             .value(2)
             .text(texts::kInitValueRange1)
             .value(0)
             .text(texts::kInitValueRange2)
             .value(4294967295)
             .text(texts::kInitValueRange3)
             .value(8)
             .text(texts::kInitValueRange4)},
        {kStM,
         {"Bool", "", "2"},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kInitValueNotABit)},
        {kStM,
         {"Float32", "", "abc"},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kInitValueNotAFloat)},
        {kStM, {"String", "10", "Zoë"}, {}},
        {kStM,
         {"String", "10", "Ω"},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kInitValueWideCharacter)},
        {kStM, {"-Int8", "1", "300"}, {}},
        {kStM, {"Noname", "1", "300"}, {}},
        {kMtS, {"Array", "255"}, {}},
        {kMtS,
         {"Array", "0"},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kVariablesLengthRange)},
        {kMtS,
         {"String", "$100"},
         Message(texts::kVariablesErrorRow).value(2).text(texts::kVariablesLengthRange)},
        {kMtS, {"-Array", "0"}, {}},
    };
    for (const auto& c : cases) {
        // Init values are range-checked per type. Int8 300 reports -128 to 127, and UInt32 one
        // past 4294967295 reports 0 to 4294967295. A Bool takes only a bit and a Float32 must
        // parse. A String accepts "ë" but refuses "Ω" as a wide character.
        editor.show(files, messenger);
        messenger.shown.clear();
        fill(c.direction, {{"Bool"}, c.variable});
        // An absent failure compares as an empty Message, which is what the passing cases expect.
        const std::optional<TableFailure> failure = editor.validate();
        EXPECT_EQ(failure ? failure->message : Message(), c.expected)
            << c.variable.type.toStdString() << " " << c.variable.length.toStdString();
    }
}

// 70000 is outside Int16's range, so accept fails and points failedCell at row 2's init-value
// column. No slave file is created.
TEST_F(VariableEditorTest, AnInitialValueThatDoesNotFitShowsItsCell) {
    fill(kStM, {{"Int16"}, {"Int16", "", "70000"}});
    EXPECT_FALSE(editor.accept(messenger));
    EXPECT_EQ(editor.failedCell(), (TableCell{kStM, 2, VariableEditor::initValueColumn(kStM)}));
    EXPECT_FALSE(QFile::exists(files.etherCatSlave));
}

// The first shown message comes from Master to Slave row 1. Slave to Master row 1 passes, and its
// Array of length 0 in row 3 lies below the empty type in row 2 that ends the list, so it is never
// checked.
TEST_F(VariableEditorTest, SlaveToMasterIsCheckedFirstAndRowsBelowTheListAreNot) {
    fill(kStM, {{"Int8"}, {""}, {"Array", "0"}});
    fill(kMtS, {{"Array", "0"}});
    editor.Controllo_dati(messenger);
    EXPECT_EQ(messenger.shown.at(0).message,
              Message(texts::kVariablesErrorRow).value(1).text(texts::kVariablesLengthRange));
}

// MoveRow_ASG swaps a row with its neighbour and returns the row that ends up current. Moving row
// 1 up or the last row down swaps nothing and returns the same row.
TEST_F(VariableEditorTest, MoveUpAndDown) {
    const int last = VariableEditor::kVariables;
    const struct {
        int row;
        bool up;
        int current;
        bool swapped;
    } cases[] = {{1, true, 1, false},
                 {2, true, 1, true},
                 {254, false, 255, true},
                 {last - 1, false, last, true},
                 {last, false, last, false}};
    for (const auto& c : cases) {
        editor.show(files, messenger);
        // The neighbour the row swaps with; its Enable check starts set, so after a swap the old
        // row reads checked.
        const int other = c.up ? c.row - 1 : c.row + 1;
        table().setText(c.row, VariableEditor::kName, "moving");
        table().setChecked(c.row, VariableEditor::kEnable, false);
        EXPECT_EQ(editor.MoveRow_ASG(kStM, c.row, c.up), c.current) << c.row;
        if (c.swapped) {
            EXPECT_EQ(table().text(other, VariableEditor::kName), "moving") << c.row;
            EXPECT_FALSE(table().isChecked(other, VariableEditor::kEnable)) << c.row;
            EXPECT_TRUE(table().isChecked(c.row, VariableEditor::kEnable)) << c.row;
        } else {
            EXPECT_EQ(table().text(c.row, VariableEditor::kName), "moving") << c.row;
        }
    }
}

// The table starts with group A of 2 and rows Int16, Array 20 with init AA, and Int8. Inserting at
// row 1 adds an enabled row with an editable length and shifts the rest down with their length
// locks. Groups are recomputed, so the new row takes A.
TEST_F(VariableEditorTest, RowOperationsKeepEnableChecksAndRecompute) {
    writeGroups(R"(<row Group_Name="A" Num_Variables="2"/>)");
    fill(kStM, {{"Int16"}, {"Array", "20", "AA"}, {"Int8"}});

    editor.insertRow(kStM, 1, messenger);
    EXPECT_TRUE(table().isChecked(1, VariableEditor::kEnable));
    EXPECT_FALSE(table().isReadOnly(1, VariableEditor::kLength));
    EXPECT_TRUE(table().isReadOnly(2, VariableEditor::kLength));  // the mark moved with its row
    EXPECT_EQ(groupsOf(3), (QStringList{"A", "A", ""}));

    editor.copyRow(kStM, 3);
    messenger.answers = {true};  // the new row shows its group, so it counts as used
    editor.pasteRow(kStM, 1, messenger);
    EXPECT_EQ(table().text(1, VariableEditor::kLength), "10");  // the type rule after a paste
    EXPECT_EQ(table().text(1, VariableEditor::initValueColumn(kStM)), "AA");
    // The pasted Array 10 sits at 0, the moved Int16 at 10, Array 20 at 12 and Int8 at 32.
    EXPECT_EQ(layout(4), (QStringList{"0/0", "10/0", "12/0", "32/0"}));

    editor.copyRow(kMtS, 1);
    editor.pasteRow(kStM, 2, messenger);  // copied in the other direction
    // The first index is the confirmation asked before pasting over a used row. The second is
    // shown for the cross-direction paste, since a copy made in the other table does not count for
    // this one.
    EXPECT_EQ(messenger.textIndices(),
              (std::vector<int>{texts::kRowAlreadyUsed, texts::kCopyRowFirst}));

    messenger.answers = {true};
    // Unchecking the last row shows that deletion shifts rows up and brings in a last row whose
    // Enable is set again.
    table().setChecked(VariableEditor::kVariables, VariableEditor::kEnable, false);
    editor.deleteRow(kStM, 1, messenger);
    EXPECT_EQ(table().text(1, VariableEditor::kType), "Int16");
    EXPECT_TRUE(table().isChecked(VariableEditor::kVariables, VariableEditor::kEnable));
    // With the pasted row gone, Int16 sits at 0, Array 20 at 2 and Int8 at 22.
    EXPECT_EQ(layout(3), (QStringList{"0/0", "2/0", "22/0"}));
}

// Four tab-separated lines fill rows 1 to 4 starting at the Enable column. The type rule keeps
// Int16's length at 2 in place of 7, and the Mnemonic lands right after the group column. "N"
// clears Enable, and "int8" is not a type, so it is left out. A single kPastedValuesRefused
// message is shown for the whole paste.
TEST_F(VariableEditorTest, AVariableListPastesInOneStepAsIfTyped) {
    // Enable, Type, Length, Name, Init Value, then the computed Position, Start Bit and Group,
    // then Mnemonic.
    editor.pasteText(kStM, 1, VariableEditor::kEnable,
                     "Y\tInt16\t7\tSpeed\t5\t99\t9\tG\tmotor\n"
                     "Y\tArray\t20\tBuffer\n"
                     "N\tint8\t\tOff\n"
                     "Y\tBool",
                     messenger);
    EXPECT_EQ(table().text(1, VariableEditor::kLength), "2");  // the type rule locked it: 7 skipped
    EXPECT_EQ(table().text(1, VariableEditor::initValueColumn(kStM)), "5");
    EXPECT_EQ(table().text(1, VariableEditor::groupColumn(kStM) + 1), "motor");
    EXPECT_EQ(table().text(2, VariableEditor::kLength), "20");
    EXPECT_FALSE(table().isChecked(3, VariableEditor::kEnable));
    EXPECT_EQ(table().text(3, VariableEditor::kType), "");  // not one of the types
    EXPECT_EQ(table().text(3, VariableEditor::kName), "Off");
    // Int16 takes bytes 0-1, so the Array starts at 2.
    EXPECT_EQ(layout(2), (QStringList{"0/0", "2/0"}));
    EXPECT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kPastedValuesRefused});
}

// A file written with the version comment is read back byte for byte by fileBytes. Row 1's String
// keeps an editable length, and row 2's Int32 gets the lock even though it is disabled.
TEST_F(VariableEditorTest, LoadingClearsEnableOnlyForNAndRoundTrips) {
    const QByteArray bytes =
        "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
        "<row Enable=\"Y\" Type=\"String\" Length=\"4\" Name=\"s\" InitValue=\"ab\" "
        "Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"text\"/>"
        "<row Enable=\"N\" Type=\"Int32\" Length=\"4\" Name=\"\" InitValue=\"\" "
        "Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>"
        "<row Enable=\"Y\" Type=\"Bool\" Length=\"1\" Name=\"b\" InitValue=\"1\" "
        "Position=\"5\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>"
        "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>"
        "<row Enable=\"Y\" Type=\"Array\" Length=\"7\" Name=\"a\" "
        "Position=\"0\" BitStart=\"0\" Group=\"\" Mnemonic=\"\"/>"
        "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>" +
        testing::kVersionComment;
    ASSERT_TRUE(writeFileAtomically(files.etherCatSlave, bytes).ok());
    editor.show(files, messenger);
    EXPECT_EQ(editor.fileBytes().toStdString(), bytes.toStdString());
    EXPECT_FALSE(table().isReadOnly(1, VariableEditor::kLength));
    EXPECT_TRUE(table().isReadOnly(2, VariableEditor::kLength));

    // Only an Enable of exactly "N" clears the check; a missing attribute and a lower-case "n"
    // both load as enabled. A missing Length stays empty, a stored Group is not shown, and loading
    // raises no message.
    ASSERT_TRUE(writeFileAtomically(
                    files.etherCatSlave,
                    "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                    "<row Type=\"Array\" Group=\"stale\"/><row Enable=\"n\" Type=\"Bool\"/>"
                    "<row Enable=\"N\" Type=\"Bool\"/></EtherCAT_Slave_To_Master>"
                    "<EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>")
                    .ok());
    editor.show(files, messenger);
    EXPECT_TRUE(table().isChecked(1, VariableEditor::kEnable));
    EXPECT_TRUE(table().isChecked(2, VariableEditor::kEnable));
    EXPECT_FALSE(table().isChecked(3, VariableEditor::kEnable));
    EXPECT_EQ(table().text(1, VariableEditor::kLength), "");  // a missing Length stays empty
    EXPECT_EQ(table().text(1, VariableEditor::groupColumn(kStM)), "");
    EXPECT_TRUE(messenger.shown.empty());
}

// A group file that does not parse yields one kCannotReadFile message and an empty first group
// list.
TEST_F(VariableEditorTest, UnreadableGroupFileIsReportedAndGivesNoGroups) {
    ASSERT_TRUE(writeFileAtomically(files.etherCatSlaveGroup, "<broken").ok());
    editor.show(files, messenger);
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kCannotReadFile});
    EXPECT_TRUE(editor.groups()[0].empty());
}

}  // namespace
}  // namespace tessellor
