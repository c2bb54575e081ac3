/*
 * Tests the SDO server editor and its read and write object tables. Cells are range-checked column
 * by column, with the read table first. An object is one Index and SubIndex pair: it may appear
 * once per table, and in both tables only with the same N Byte. The file round-trips byte for
 * byte. A file whose section holds more than kObjects rows is refused before any row is loaded,
 * and the file is left as it was.
 */
#include "editors/sdo_server_editor.h"

#include <gtest/gtest.h>

#include "canopen_cases.h"
#include "editors/editor_texts.h"
#include "support/own_version.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

using testing::failureMessage;
using testing::ProjectFolder;
using testing::ScriptedMessenger;
using testing::ValidationCase;

// Builds the expected row message; .address is used for the Add Byte columns and the plain call
// for the others.
const testing::RowFailures serverFailure{texts::kSdoServerErrorRow};
const QString kFileName = QStringLiteral("SDO_Server_CANopen.xml");

// Index, SubIndex, N Byte, Add Byte1..4, Mnemonic.
TEST(SdoServerEditor, ValidationChecksRangesInColumnOrder) {
    // Each row has eight cells: Index, SubIndex, N Byte, Add Byte1..4 and Mnemonic.
    const int R = SdoServerEditor::kRead;
    const int W = SdoServerEditor::kWrite;
    // Read index passes from 0x2000 to 0x5FFF (24575 decimal), and 0x1FFF, 0x6000 and "0x2000 "
    // with a trailing blank fail. SubIndex fails at 256 and when empty, and its Index forms $2000
    // and x2000 passed. Only the first N Byte address cells are checked: "any" and "text" pass
    // beyond N Byte 1. A checked cell fails when empty, at 1500 or on "x". Write rows fail at
    // SubIndex -1 and N Byte 8.
    const ValidationCase cases[] = {
        {R, 1, {"0x2000", "0xFF", "4", "0", "1", "2", "1499", ""}, {}},
        {R, 1, {"0x5FFF", "0", "1", "0", "any", "text", "", ""}, {}},
        {R, 1, {"24575", "0", "2", "0", "1", "", "", ""}, {}},
        {R,
         1,
         {"0x1FFF", "0", "1", "0", "", "", "", ""},
         serverFailure(1, texts::kSdoInReadIndexRange)},
        {R,
         1,
         {"0x6000", "0", "1", "0", "", "", "", ""},
         serverFailure(1, texts::kSdoInReadIndexRange)},
        {R,
         1,
         {"0x2000 ", "0", "1", "0", "", "", "", ""},
         serverFailure(1, texts::kSdoInReadIndexRange)},
        {R,
         1,
         {"$2000", "256", "1", "0", "", "", "", ""},
         serverFailure(1, texts::kSdoInReadSubIndexRange)},
        {R,
         1,
         {"x2000", "", "1", "0", "", "", "", ""},
         serverFailure(1, texts::kSdoInReadSubIndexRange)},
        {R,
         1,
         {"8192", "0", "3", "0", "", "", "", ""},
         serverFailure(1, texts::kSdoInReadNByteRange)},
        {R,
         1,
         {"8192", "0", "1", "", "", "", "", ""},
         serverFailure.address(1, texts::kSdoInReadB1Range)},
        {R,
         1,
         {"8192", "0", "2", "0", "1500", "", "", ""},
         serverFailure.address(1, texts::kSdoInReadB2Range)},
        {R,
         2,
         {"8192", "0", "4", "0", "1", "1500", "3", ""},
         serverFailure.address(2, texts::kSdoInReadB3Range)},
        {R,
         1,
         {"8192", "0", "4", "0", "1", "2", "x", ""},
         serverFailure.address(1, texts::kSdoInReadB4Range)},
        {W,
         1,
         {"0x1FFF", "0", "1", "0", "", "", "", ""},
         serverFailure(1, texts::kSdoInWriteIndexRange)},
        {W,
         1,
         {"0x2000", "-1", "1", "0", "", "", "", ""},
         serverFailure(1, texts::kSdoInWriteSubIndexRange)},
        {W,
         1,
         {"0x2000", "0", "8", "0", "", "", "", ""},
         serverFailure(1, texts::kSdoInWriteNByteRange)},
        {W,
         3,
         {"0x2000", "0", "2", "0", "1500", "", "", ""},
         serverFailure.address(3, texts::kSdoInWriteB2Range)},
    };
    ProjectFolder folder;
    SdoServerEditor editor;
    testing::expectValidation(editor, folder.files(),
                              {QStringList{"0x2000", "1", "1", "0", "", "", "", ""},
                               QStringList{"0x2000", "2", "1", "0", "", "", "", ""}},
                              cases);
}

// Read row 2 fails on Add Byte1 1500, and the write row's index 0x1000 is below the read range.
// The message names read row 2, so the read table is checked first.
TEST(SdoServerEditor, ReadObjectsAreCheckedBeforeWriteObjects) {
    ProjectFolder folder;
    ScriptedMessenger messenger;
    SdoServerEditor editor;
    editor.show(folder.files(), messenger);
    testing::fillRow(editor.table(SdoServerEditor::kRead), 1, {"0x2000", "1", "1", "0"});
    testing::fillRow(editor.table(SdoServerEditor::kRead), 2, {"0x2000", "2", "1", "1500"});
    testing::fillRow(editor.table(SdoServerEditor::kWrite), 1, {"0x1000", "3", "1", "0"});
    EXPECT_EQ(failureMessage(editor), serverFailure.address(2, texts::kSdoInReadB1Range));
}

// One Index and SubIndex is one object: once in a table, and in both tables only with the same
// N Byte (one read-write object). Numbers compare by value, whatever their form.
TEST(SdoServerEditor, AnObjectIsDefinedOnce) {
    using Rows = std::vector<QStringList>;
    // Values compare as numbers. In "read-write", 0x2000/1 and 8192/$1 are one object with N Byte
    // 2 in both tables, so it passes. In "twice in read", row 3 (8192, 0x01) repeats row 1, and
    // the message names row 3 and then row 1. "both, other size" names row 1 of each table because
    // N Byte is 1 in one and 4 in the other.
    const struct {
        const char* name;
        Rows read;
        Rows write;
        Message expected;  // empty: passes
    } cases[] = {
        {"distinct",
         {{"0x2000", "1", "1", "0"}, {"0x2000", "2", "1", "0"}},
         {{"0x2000", "3", "2", "0", "1"}},
         {}},
        {"read-write", {{"0x2000", "1", "2", "0", "1"}}, {{"8192", "$1", "2", "4", "5"}}, {}},
        {"twice in read",
         {{"0x2000", "1", "1", "0"}, {"0x3000", "1", "1", "0"}, {"8192", "0x01", "1", "9"}},
         {},
         Message(texts::kSdoServerErrorRow).value(3).text(texts::kSdoReadObjectTwice).value(1)},
        {"twice in write",
         {},
         {{"0x2000", "1", "1", "0"}, {"0x2000", "1", "1", "0"}},
         Message(texts::kSdoServerErrorRow).value(2).text(texts::kSdoWriteObjectTwice).value(1)},
        {"both, other size",
         {{"0x2000", "1", "1", "0"}},
         {{"0x2000", "1", "4", "0", "1", "2", "3"}},
         Message(texts::kSdoServerErrorRow)
             .value(1)
             .text(texts::kSdoByteCountDiffers1)
             .value(1)
             .text(texts::kSdoByteCountDiffers2)},
    };
    // Each case gets a fresh folder and editor, so both tables start empty and the rows fill from
    // row 1.
    for (const auto& c : cases) {
        ProjectFolder folder;
        ScriptedMessenger messenger;
        SdoServerEditor editor;
        editor.show(folder.files(), messenger);
        for (size_t row = 0; row < c.read.size(); ++row)
            testing::fillRow(editor.table(SdoServerEditor::kRead), static_cast<int>(row) + 1,
                             c.read[row]);
        for (size_t row = 0; row < c.write.size(); ++row)
            testing::fillRow(editor.table(SdoServerEditor::kWrite), static_cast<int>(row) + 1,
                             c.write[row]);
        // failureMessage and accept must agree: accept succeeds exactly when the expected message
        // is empty.
        EXPECT_EQ(failureMessage(editor), c.expected) << c.name;
        EXPECT_EQ(editor.accept(messenger), c.expected.isEmpty()) << c.name;
    }
    // When a read object and a write object differ in N Byte, the failed cell is the N Byte cell
    // of write row 1, not the read row's.
    ProjectFolder folder;
    ScriptedMessenger messenger;
    SdoServerEditor editor;
    editor.show(folder.files(), messenger);
    testing::fillRow(editor.table(SdoServerEditor::kRead), 1, {"0x2000", "1", "1", "0"});
    testing::fillRow(editor.table(SdoServerEditor::kWrite), 1, {"0x2000", "1", "2", "0", "1"});
    EXPECT_FALSE(editor.accept(messenger));
    EXPECT_EQ(editor.failedCell(),
              (TableCell{SdoServerEditor::kWrite, 1, SdoServerEditor::kNByte}));
}

// Junk, empty address cells and the $, x and 0x forms come back as written, and the empty
// SDO_Write section stays a self-closing element.
TEST(SdoServerEditor, FileRoundTripsByteForByte) {
    ProjectFolder folder;
    SdoServerEditor editor;
    testing::expectRoundTrip(
        editor, folder, kFileName,
        "<SDO_Server_CANopen><SDO_Read>"
        "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"0\" Address_B2=\"junk\" "
        "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"status\"/>"
        "<row Index=\"8192\" SubIndex=\"2\" NByte=\"4\" Address_B1=\"$10\" Address_B2=\"x11\" "
        "Address_B3=\"0x12\" Address_B4=\"19\" Mnemonic=\"\"/></SDO_Read><SDO_Write/>"
        "</SDO_Server_CANopen>" +
            testing::kVersionComment);
}

// Every row uses index 0x2000 with SubIndex row % 256, which stays within 0..255, and N Byte 1.
// The same rows in both sections therefore define objects of equal size in both tables.
QByteArray objectRows(int count) {
    QByteArray rows;
    for (int row = 0; row < count; ++row)
        rows += "<row Index=\"0x2000\" SubIndex=\"" + QByteArray::number(row % 256) +
                "\" NByte=\"1\" Address_B1=\"0\"/>";
    return rows;
}

// A hand-edited file with more objects than the table holds is refused unread, naming the
// file and the section; nothing is written unless the user replaces it.
TEST(SdoServerEditor, FullTablesLoadAndSurplusRowsAreRefused) {
    ProjectFolder folder;
    ScriptedMessenger messenger;
    SdoServerEditor editor;
    // Exactly kObjects rows in each section fill both tables and load without a message.
    folder.write(kFileName, "<SDO_Server_CANopen><SDO_Read>" +
                                objectRows(SdoServerEditor::kObjects) + "</SDO_Read><SDO_Write>" +
                                objectRows(SdoServerEditor::kObjects) +
                                "</SDO_Write></SDO_Server_CANopen>");
    editor.show(folder.files(), messenger);
    EXPECT_TRUE(messenger.shown.empty());
    EXPECT_EQ(editor.table(SdoServerEditor::kWrite).rowsInUse(), SdoServerEditor::kObjects);

    // One row more than kObjects in SDO_Write is refused with one message naming the file and the
    // section. No row of the file is loaded, accept returns false, and the file keeps its surplus
    // bytes.
    const QByteArray surplus = "<SDO_Server_CANopen><SDO_Read/><SDO_Write>" +
                               objectRows(SdoServerEditor::kObjects + 1) +
                               "</SDO_Write></SDO_Server_CANopen>";
    folder.write(kFileName, surplus);
    editor.show(folder.files(), messenger);
    ASSERT_EQ(messenger.shown.size(), 1u);
    const QString shown = messenger.shown[0].message.render();
    EXPECT_EQ(messenger.shown[0].message.firstText(), texts::kCannotReadFile);
    EXPECT_TRUE(shown.contains(kFileName)) << shown.toStdString();
    EXPECT_TRUE(shown.contains("SDO_Write")) << shown.toStdString();
    EXPECT_EQ(editor.table(SdoServerEditor::kWrite).rowsInUse(), 0);
    EXPECT_FALSE(editor.accept(messenger));
    EXPECT_EQ(folder.read(kFileName), surplus);
}

}  // namespace
}  // namespace tessellor
