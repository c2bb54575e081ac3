/*
 * Tests the SDO client editor and its two tables, read requests and write requests. Each row's
 * cells are range-checked in column order, and the read table is checked before the write table.
 * Each validation case gives a table, a row, the row's cells and the expected message, which is
 * empty where the row passes. The file round-trips byte for byte, and a read row without a TimeOut
 * attribute loads but is refused on OK.
 */
#include "editors/sdo_client_editor.h"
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

// failure(row, text) builds the expected row message; failure.address is used for the Add Byte
// columns and the plain call for all the others.
const testing::RowFailures failure{texts::kSdoClientErrorRow};

// Read rows: ID Device, Index, SubIndex, N Byte, Poll Time, Add Byte1..4, TimeOut, Mnemonic.
// Write rows: ID Device, Index, SubIndex, N Byte, Poll Time, On Change, Add Byte1..4, Mnemonic.
TEST(SdoClientEditor, ValidationChecksRangesInColumnOrder) {
    // R and W pick the table a case fills; rows are counted from 1.
    const int R = SdoClientEditor::kRead;
    // Write cases: a poll time of 0 passes here and 100000001 fails, an empty Index fails, and a
    // B4 of "3 " fails, so a trailing blank makes a number invalid.
    const int W = SdoClientEditor::kWrite;
    // The first two cases mark the read edges that pass: device ID 127, index 0x1000 to 65535,
    // SubIndex up to 0xFF, poll time 100000000 and TimeOut 65535. Device ID 0 or 128 and index
    // 0x0FFF or 0x10000 fail. Because checks run in column order, a case that fails at SubIndex
    // shows its Index passed, so $1000, x1000 and 4096 are accepted forms. N Byte decides how many
    // address cells are checked: with 1 only Add Byte1 is checked, and with 2 the first two.
    const ValidationCase cases[] = {
        {R, 1, {"0x7F", "0x1000", "0xFF", "4", "1", "0", "1", "2", "1499", "65535", ""}, {}},
        {R, 1, {"127", "65535", "0", "1", "100000000", "0", "", "", "", "0", ""}, {}},
        {R,
         1,
         {"0", "0x1000", "0", "1", "1", "0", "", "", "", "0", ""},
         failure(1, texts::kSdoReadDeviceIdRange)},
        {R,
         1,
         {"128", "0x1000", "0", "1", "1", "0", "", "", "", "0", ""},
         failure(1, texts::kSdoReadDeviceIdRange)},
        {R,
         1,
         {"1", "0x0FFF", "0", "1", "1", "0", "", "", "", "0", ""},
         failure(1, texts::kSdoReadIndexRange)},
        {R,
         1,
         {"1", "0x10000", "0", "1", "1", "0", "", "", "", "0", ""},
         failure(1, texts::kSdoReadIndexRange)},
        {R,
         1,
         {"1", "$1000", "256", "1", "1", "0", "", "", "", "0", ""},
         failure(1, texts::kSdoReadSubIndexRange)},
        {R,
         1,
         {"1", "x1000", "0", "3", "1", "0", "", "", "", "0", ""},
         failure(1, texts::kSdoReadNByteRange)},
        {R,
         1,
         {"1", "4096", "0", "", "1", "0", "", "", "", "0", ""},
         failure(1, texts::kSdoReadNByteRange)},
        {R,
         1,
         {"1", "4096", "0", "1", "0", "0", "", "", "", "0", ""},
         failure(1, texts::kSdoReadPollTimeRange)},
        // Unused address cells hold anything.
        {R, 1, {"1", "4096", "0", "1", "1", "0", "zz", "zz", "zz", "0", ""}, {}},
        {R, 1, {"1", "4096", "0", "2", "1", "0", "1", "zz", "zz", "0", ""}, {}},
        {R,
         1,
         {"1", "4096", "0", "2", "1", "", "0", "", "", "0", ""},
         failure.address(1, texts::kSdoReadB1Range)},
        {R,
         1,
         {"1", "4096", "0", "2", "1", "0", "", "", "", "0", ""},
         failure.address(1, texts::kSdoReadB2Range)},
        {R,
         1,
         {"1", "4096", "0", "4", "1", "0", "0", "0", "1500", "0", ""},
         failure.address(1, texts::kSdoReadB4Range)},
        {R,
         1,
         {"1", "4096", "0", "1", "1", "0", "", "", "", "", ""},
         failure(1, texts::kSdoReadTimeOutRange)},
        {R,
         2,
         {"1", "4096", "0", "1", "1", "0", "", "", "", "65536", ""},
         failure(2, texts::kSdoReadTimeOutRange)},
        {W, 1, {"1", "4096", "0", "1", "0", "Y", "0", "", "", "", ""}, {}},
        {W,
         1,
         {"1", "", "0", "1", "0", "", "0", "", "", "", ""},
         failure(1, texts::kSdoWriteIndexRange)},
        {W,
         1,
         {"1", "4096", "0", "3", "0", "", "0", "", "", "", ""},
         failure(1, texts::kSdoWriteNByteRange)},
        {W,
         1,
         {"1", "4096", "0", "1", "100000001", "", "0", "", "", "", ""},
         failure(1, texts::kSdoWritePollTimeRange)},
        {W,
         2,
         {"1", "4096", "0", "1", "0", "", "-1", "", "", "", ""},
         failure.address(2, texts::kSdoWriteB1Range)},
        {W,
         1,
         {"1", "4096", "0", "4", "0", "", "0", "1", "2", "3 ", ""},
         failure.address(1, texts::kSdoWriteB4Range)},
    };
    ProjectFolder folder;
    SdoClientEditor editor;
    testing::expectValidation(editor, folder.files(),
                              {QStringList{"1", "4096", "0", "1", "1", "0", "", "", "", "0", ""},
                               QStringList{"1", "4096", "0", "1", "0", "", "0", "", "", "", ""}},
                              cases);
}

// The read row fails only on its poll time of 0, which read requests refuse. The write row holds
// device ID 0, which the read table also refuses, yet the message names read row 1.
TEST(SdoClientEditor, ReadRequestsAreCheckedBeforeWriteRequests) {
    ProjectFolder folder;
    ScriptedMessenger messenger;
    SdoClientEditor editor;
    editor.show(folder.files(), messenger);
    testing::fillRow(editor.table(SdoClientEditor::kRead), 1,
                     {"1", "4096", "0", "1", "0", "0", "", "", "", "0", ""});
    testing::fillRow(editor.table(SdoClientEditor::kWrite), 1,
                     {"0", "4096", "0", "1", "0", "", "0", "", "", "", ""});
    EXPECT_EQ(failureMessage(editor), failure(1, texts::kSdoReadPollTimeRange));
}

// A read request without a TimeOut attribute opens with an empty cell that OK refuses.
TEST(SdoClientEditor, FileRoundTripsAndAMissingTimeOutIsRefused) {
    // Attributes keep their written form: 0x7F, $B, "not used", an empty B4 and the decimal 24576
    // all come back unchanged, followed by testing::kVersionComment after the root.
    ProjectFolder folder;
    SdoClientEditor editor;
    testing::expectRoundTrip(
        editor, folder, "SDO_Client_CANopen.xml",
        "<SDO_Client_CANopen><SDO_Read>"
        "<row Device_ID=\"0x7F\" Index=\"0x6000\" SubIndex=\"1\" NByte=\"2\" Poll_Time=\"100\" "
        "Address_B1=\"10\" Address_B2=\"$B\" Address_B3=\"not used\" Address_B4=\"\" "
        "TimeOut=\"0\" Mnemonic=\"speed\"/></SDO_Read><SDO_Write>"
        "<row Device_ID=\"5\" Index=\"24576\" SubIndex=\"0xFF\" NByte=\"4\" Poll_Time=\"0\" "
        "On_Change=\"N\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" "
        "Mnemonic=\"\"/></SDO_Write></SDO_Client_CANopen>" +
            testing::kVersionComment);

    // This file has no TimeOut attribute and nothing after the root; it still loads without a
    // word, with an empty TimeOut cell.
    folder.write("SDO_Client_CANopen.xml",
                 "<SDO_Client_CANopen><SDO_Read><row Device_ID=\"1\" Index=\"0x1000\" "
                 "SubIndex=\"0\" NByte=\"1\" Poll_Time=\"1\" Address_B1=\"0\"/></SDO_Read>"
                 "<SDO_Write/></SDO_Client_CANopen>");
    ScriptedMessenger messenger;
    editor.show(folder.files(), messenger);
    EXPECT_EQ(editor.table(SdoClientEditor::kRead).text(1, SdoClientEditor::kReadTimeOut), "");
    // OK treats the empty TimeOut like an out-of-range value, and the first message shown is that
    // row failure.
    EXPECT_FALSE(editor.accept(messenger));
    EXPECT_EQ(messenger.shown.at(0).message, failure(1, texts::kSdoReadTimeOutRange));
}

}  // namespace
}  // namespace tessellor
