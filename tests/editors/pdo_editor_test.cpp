/*
 * Tests the PDO editor's Receive_PDO and Transmit_PDO tables: the range check of each column and
 * the order in which failures are reported, the cell a failure points at, byte-for-byte writing of
 * PDO_CANopen.xml, and filling address cells from variable positions. Most tests show the editor
 * on a fresh project folder, fill rows through the test helpers and compare failureMessage,
 * failedCell or allFailures with texts from editor_texts. The pdo helper builds a whole row in
 * column order, so a case states only the cells that matter.
 */
#include "editors/pdo_editor.h"
#include "editors/editor_texts.h"

#include <gtest/gtest.h>

#include "canopen_cases.h"
#include "support/own_version.h"

namespace tessellor {
namespace {

using testing::failureMessage;
using testing::ProjectFolder;
using testing::ScriptedMessenger;
using testing::ValidationCase;

// Called with a row and a range text, it gives the failure expected for that row; address() gives
// the one for an address cell of that row.
const testing::RowFailures pdoFailure{texts::kPdoErrorRow};

// COB-ID and Dimension, the eight address cells (missing ones empty), then the rest.
QStringList pdo(const QStringList& head, QStringList addresses, const QStringList& tail) {
    // Padding keeps the tail in the TimeOut or Send_Time column: pdo({"0x181", "1"}, {"0"}, {"0",
    // ""}) gives COB-ID, Dimension, "0", seven empty addresses, TimeOut "0" and an empty Mnemonic.
    while (addresses.size() < PdoEditor::kMaxDimension)
        addresses.append(QString());
    return head + addresses + tail;
}

class PdoEditorTest : public ::testing::Test {
  protected:
    ProjectFolder folder;
    PdoEditor editor;
    ScriptedMessenger messenger;
};

TEST_F(PdoEditorTest, ValidationChecksRangesInColumnOrder) {
    const int R = PdoEditor::kReceive;
    const int T = PdoEditor::kTransmit;
    // Each case fills one row of one table and expects no failure or the one named. The COB-ID
    // takes 0x, $, x or decimal up to 2047 (0x7FF); a trailing space or a minus sign fails it.
    // Dimension runs 1 to 8, address 1499 passes and 1500 fails, and TimeOut is 0 to 65535 and not
    // empty. Send_Time passes at 100000000 and fails one above, while On_Change is not checked.
    const ValidationCase cases[] = {
        {R, 1, pdo({"0x7FF", "1"}, {"1499"}, {"0", ""}), {}},
        {R, 1, pdo({"$7FF", "8"}, {"0", "1", "2", "3", "4", "5", "6", "7"}, {"65535", ""}), {}},
        {R, 1, pdo({"x7FF", "1"}, {"0"}, {"0", ""}), {}},
        {R, 1, pdo({"2047", "1"}, {"0"}, {"0", ""}), {}},
        {R, 1, pdo({"0x800", "1"}, {"0"}, {"0", ""}), pdoFailure(1, texts::kPdoReceiveCobIdRange)},
        {R, 1, pdo({"2048", "1"}, {"0"}, {"0", ""}), pdoFailure(1, texts::kPdoReceiveCobIdRange)},
        {R, 1, pdo({"2047 ", "1"}, {"0"}, {"0", ""}), pdoFailure(1, texts::kPdoReceiveCobIdRange)},
        {R, 1, pdo({"-1", "1"}, {"0"}, {"0", ""}), pdoFailure(1, texts::kPdoReceiveCobIdRange)},
        {R, 1, pdo({"1", "0"}, {"0"}, {"0", ""}), pdoFailure(1, texts::kPdoReceiveDimensionRange)},
        {R, 1, pdo({"1", "9"}, {"0"}, {"0", ""}), pdoFailure(1, texts::kPdoReceiveDimensionRange)},
        {R, 1, pdo({"1", ""}, {"0"}, {"0", ""}), pdoFailure(1, texts::kPdoReceiveDimensionRange)},
        // Address cells beyond the Dimension hold anything.
        {R, 1, pdo({"1", "3"}, {"0", "1", "2", "abc", " "}, {"0", ""}), {}},
        {R, 1, pdo({"1", "8"}, {"0", "1", "2", "3", "4", "5", "6", ""}, {"0", ""}),
         pdoFailure.address(1, texts::kPdoReceiveB8Range)},
        {R, 1, pdo({"1", "1"}, {"1500"}, {"0", ""}),
         pdoFailure.address(1, texts::kPdoReceiveB1Range)},
        {R, 1, pdo({"1", "2"}, {"0", "0x80000000"}, {"0", ""}),
         pdoFailure.address(1, texts::kPdoReceiveB2Range)},
        {R, 1, pdo({"1", "1"}, {"0"}, {"65536", ""}),
         pdoFailure(1, texts::kPdoReceiveTimeOutRange)},
        {R, 1, pdo({"1", "1"}, {"0"}, {"", ""}), pdoFailure(1, texts::kPdoReceiveTimeOutRange)},
        {R, 3, pdo({"1", "1"}, {"0"}, {"-5", ""}), pdoFailure(3, texts::kPdoReceiveTimeOutRange)},
        {T, 1, pdo({"0x7FF", "1"}, {"0"}, {"100000000", "maybe", ""}), {}},
        {T, 1, pdo({"0x800", "1"}, {"0"}, {"0", "", ""}),
         pdoFailure(1, texts::kPdoTransmitCobIdRange)},
        {T, 1, pdo({"1", "9"}, {"0"}, {"0", "", ""}),
         pdoFailure(1, texts::kPdoTransmitDimensionRange)},
        {T, 1, pdo({"1", "3"}, {"0", "1", "1500"}, {"0", "", ""}),
         pdoFailure.address(1, texts::kPdoTransmitB3Range)},
        {T, 2, pdo({"1", "1"}, {"0"}, {"100000001", "Y", ""}),
         pdoFailure(2, texts::kPdoTransmitSendTimeRange)},
    };
    testing::expectValidation(
        editor, folder.files(),
        {pdo({"0x181", "1"}, {"0"}, {"0", ""}), pdo({"0x201", "1"}, {"0"}, {"0", "", ""})}, cases);
}

// Receive row 5 fails on its Dimension and Transmit row 1 on its COB-ID 4096. The receive failure
// comes first although its row number is higher, and the transmit one shows once row 5 is
// corrected.
TEST_F(PdoEditorTest, ReceiveIsCheckedBeforeTransmit) {
    editor.show(folder.files(), messenger);
    for (int row = 1; row <= 5; ++row)
        testing::fillRow(editor.table(PdoEditor::kReceive), row, pdo({"1", "1"}, {"0"}, {"0", ""}));
    editor.table(PdoEditor::kReceive).setText(5, PdoEditor::kDimension, "0");
    testing::fillRow(editor.table(PdoEditor::kTransmit), 1, pdo({"4096", "1"}, {"0"}, {"0"}));
    EXPECT_EQ(failureMessage(editor), pdoFailure(5, texts::kPdoReceiveDimensionRange));
    EXPECT_FALSE(editor.accept(messenger));
    // A refused accept leaves failedCell on the cell of the failure reported first.
    EXPECT_EQ(editor.failedCell(), (TableCell{PdoEditor::kReceive, 5, PdoEditor::kDimension}));
    editor.table(PdoEditor::kReceive).setText(5, PdoEditor::kDimension, "1");
    EXPECT_EQ(failureMessage(editor), pdoFailure(1, texts::kPdoTransmitCobIdRange));
}

TEST_F(PdoEditorTest, AFailedAddressNamesItsCell) {
    editor.show(folder.files(), messenger);
    testing::fillRow(editor.table(PdoEditor::kTransmit), 1,
                     pdo({"1", "2"}, {"0", "1500"}, {"0", "", ""}));
    EXPECT_FALSE(editor.accept(messenger));
    // 1500 sits in the second address, so the cell is kAddressB1 + 1 rather than the row's first
    // cell.
    EXPECT_EQ(editor.failedCell(), (TableCell{PdoEditor::kTransmit, 1, PdoEditor::kAddressB1 + 1}));
}

TEST_F(PdoEditorTest, AllFailuresNameEveryBadCellButNoAddressBeyondABadCount) {
    editor.show(folder.files(), messenger);
    Table& receive = editor.table(PdoEditor::kReceive);
    // Row 1 fails three times: COB-ID 0x900 is beyond 0x7FF, its second address is 1500, and
    // TimeOut 70000 is beyond 65535.
    testing::fillRow(receive, 1, pdo({"0x900", "2"}, {"0", "1500"}, {"70000"}));
    // Row 2's Dimension 9 is a bad count, so its address 1500 is not named: only row 2's Dimension
    // cell is listed.
    testing::fillRow(receive, 2, pdo({"0x181", "9"}, {"1500"}, {"0"}));
    std::vector<TableCell> cells;
    for (const TableFailure& failure : editor.allFailures())
        cells.push_back(failure.cell);
    EXPECT_EQ(cells, (std::vector<TableCell>{{0, 1, PdoEditor::kCobId},
                                             {0, 1, PdoEditor::kAddressB1 + 1},
                                             {0, 1, PdoEditor::kTimeValue},
                                             {0, 2, PdoEditor::kDimension}}));
    EXPECT_EQ(editor.allFailures().front().message, editor.validate()->message);
}

// The text keeps each COB-ID and address as written ($10, x11, decimal 385) and an address beyond
// the Dimension ("abc"). It also keeps the escaped quote, ampersand and angle bracket of the
// Mnemonic, and it ends with the version comment after the root.
TEST_F(PdoEditorTest, FileRoundTripsByteForByte) {
    testing::expectRoundTrip(
        editor, folder, "PDO_CANopen.xml",
        "<PDO_CANopen><Receive_PDO>"
        "<row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"$10\" Address_B2=\"x11\" "
        "Address_B3=\"abc\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
        "Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"motor &lt;1> &amp; &quot;2&quot;\"/>"
        "<row COB-ID=\"385\" Dimension=\"1\" Address_B1=\"1499\" Address_B2=\"\" "
        "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
        "Address_B8=\"\" TimeOut=\"65535\" Mnemonic=\"\"/></Receive_PDO><Transmit_PDO>"
        "<row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"7\" Address_B2=\"\" "
        "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
        "Address_B8=\"\" Send_Time=\"100\" On_Change=\"Y\" Mnemonic=\"\"/>"
        "<row COB-ID=\"0x202\" Dimension=\"1\" Address_B1=\"8\" Address_B2=\"\" "
        "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
        "Address_B8=\"\" Send_Time=\"0\" On_Change=\"\" Mnemonic=\"never touched\"/>"
        "</Transmit_PDO></PDO_CANopen>" +
            testing::kVersionComment);
}

// A row lacking attributes comes back with every one, empty where missing, in the fixed column
// order; the empty Receive_PDO stays self-closing.
TEST_F(PdoEditorTest, EveryAttributeIsWrittenEvenWhenTheFileLackedIt) {
    folder.write("PDO_CANopen.xml",
                 "<PDO_CANopen><Receive_PDO/><Transmit_PDO>"
                 "<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" Send_Time=\"5\"/>"
                 "</Transmit_PDO></PDO_CANopen>");
    editor.show(folder.files(), messenger);
    EXPECT_EQ(editor.fileBytes(),
              "<PDO_CANopen><Receive_PDO/><Transmit_PDO>"
              "<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" "
              "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
              "Address_B7=\"\" Address_B8=\"\" Send_Time=\"5\" On_Change=\"\" Mnemonic=\"\"/>"
              "</Transmit_PDO></PDO_CANopen>" +
                  testing::kVersionComment);
}

// Ctrl+E: the variables' positions fill the row from the byte under the cursor on.
TEST(PdoEditorPositions, VariablesFillTheRowFromTheCursorsByteOn) {
    using P = PdoEditor;
    const CanOpenEditor::VariablePositions status{"status", {10, 11}};
    const CanOpenEditor::VariablePositions position{"position", {20, 21, 22, 23}};
    const CanOpenEditor::VariablePositions mode{"mode", {30}};
    const struct {
        const char* title;
        QString dimension;
        int firstByte;
        std::vector<CanOpenEditor::VariablePositions> variables;
        QString expected;  // Dimension and Address_B1..B8, or the refusal
    } cases[] = {
        {"three objects of a drive's PDO in one step",
         "",
         1,
         {status, position, mode},
         "7 10 11 20 21 22 23 30 -"},
        {"one object from the third byte of a counted row",
         "7",
         3,
         {position},
         "7 - - 20 21 22 23 - -"},
        {"past the row's count",
         "7",
         5,
         {status, position},
         "The variables \"status\", \"position\" take 6 bytes from data byte 5 on; the row "
         "holds 7."},
        {"more than a PDO carries",
         "",
         1,
         {position, position, mode},
         "The variables \"position\", \"position\", \"mode\" take 9 bytes from data byte 1 "
         "on, which a row of this table cannot carry."},
    };
    // Traced: status, position and mode make 2 + 4 + 1 = 7 bytes from byte 1, so an empty
    // Dimension becomes 7 and B8 stays empty. Position from byte 3 fills B3 to B6 of a 7-byte row.
    // Status and position from byte 5 would reach byte 10, past 7. The 9 bytes of the last case
    // exceed the eight a row carries.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PdoEditor editor;
        Table& receive = editor.table(P::kReceive);
        receive.setText(1, P::kCobId, "0x182");
        receive.setText(1, P::kDimension, c.dimension);
        // On success the row is read back and compared; otherwise the Status's error text is
        // compared.
        const Status taken = editor.takePositions(P::kReceive, 1, c.firstByte, c.variables);
        QStringList row{receive.text(1, P::kDimension)};
        for (int k = 0; k < 8; ++k) {
            const QString cell = receive.text(1, P::kAddressB1 + k);
            row << (cell.isEmpty() ? QStringLiteral("-") : cell);
        }
        EXPECT_EQ(taken ? row.join(u' ') : taken.error().render(), c.expected);
    }
    PdoEditor editor;
    // addressByte turns a column into its data byte number: the third address column is byte 3,
    // while the COB-ID column, which is no address, gives 1.
    EXPECT_EQ(editor.addressByte(P::kReceive, P::kAddressB1 + 2), 3);
    EXPECT_EQ(editor.addressByte(P::kReceive, P::kCobId), 1);
}

}  // namespace
}  // namespace tessellor
