#include "editors/pdo_editor.h"

#include <gtest/gtest.h>

#include "canopen_cases.h"

namespace tessellor {
namespace {

using testing::ProjectFolder;
using testing::ScriptedMessenger;
using testing::ValidationCase;
using Editor = PdoEditor;

const testing::RowFailures failure{2668};

// COB-ID and Dimension, the eight address cells (missing ones empty), then the rest.
QStringList pdo(const QStringList& head, QStringList addresses, const QStringList& tail) {
    while (addresses.size() < Editor::kMaxDimension)
        addresses.append(QString());
    return head + addresses + tail;
}

class PdoEditorTest : public ::testing::Test {
  protected:
    ProjectFolder folder;
    Editor editor;
    ScriptedMessenger messenger;
};

TEST_F(PdoEditorTest, ValidationChecksRangesInColumnOrder) {
    const int R = Editor::kReceive;
    const int T = Editor::kTransmit;
    const ValidationCase cases[] = {
        {R, 1, pdo({"0x7FF", "1"}, {"1499"}, {"0", ""}), {}},
        {R, 1, pdo({"$7FF", "8"}, {"0", "1", "2", "3", "4", "5", "6", "7"}, {"65535", ""}), {}},
        {R, 1, pdo({"x7FF", "1"}, {"0"}, {"0", ""}), {}},
        {R, 1, pdo({"2047", "1"}, {"0"}, {"0", ""}), {}},
        {R, 1, pdo({"0x800", "1"}, {"0"}, {"0", ""}), failure(1, 2669)},
        {R, 1, pdo({"2048", "1"}, {"0"}, {"0", ""}), failure(1, 2669)},
        {R, 1, pdo({"2047 ", "1"}, {"0"}, {"0", ""}), failure(1, 2669)},
        {R, 1, pdo({"-1", "1"}, {"0"}, {"0", ""}), failure(1, 2669)},
        {R, 1, pdo({"1", "0"}, {"0"}, {"0", ""}), failure(1, 2670)},
        {R, 1, pdo({"1", "9"}, {"0"}, {"0", ""}), failure(1, 2670)},
        {R, 1, pdo({"1", ""}, {"0"}, {"0", ""}), failure(1, 2670)},
        // Address cells beyond the Dimension hold anything.
        {R, 1, pdo({"1", "3"}, {"0", "1", "2", "abc", " "}, {"0", ""}), {}},
        {R, 1, pdo({"1", "8"}, {"0", "1", "2", "3", "4", "5", "6", ""}, {"0", ""}),
         failure.address(1, 2678)},
        {R, 1, pdo({"1", "1"}, {"1500"}, {"0", ""}), failure.address(1, 2671)},
        {R, 1, pdo({"1", "2"}, {"0", "0x80000000"}, {"0", ""}), failure.address(1, 2672)},
        {R, 1, pdo({"1", "1"}, {"0"}, {"65536", ""}), failure(1, 2679)},
        {R, 1, pdo({"1", "1"}, {"0"}, {"", ""}), failure(1, 2679)},
        {R, 3, pdo({"1", "1"}, {"0"}, {"-5", ""}), failure(3, 2679)},
        {T, 1, pdo({"0x7FF", "1"}, {"0"}, {"100000000", "maybe", ""}), {}},
        {T, 1, pdo({"0x800", "1"}, {"0"}, {"0", "", ""}), failure(1, 2680)},
        {T, 1, pdo({"1", "9"}, {"0"}, {"0", "", ""}), failure(1, 2681)},
        {T, 1, pdo({"1", "3"}, {"0", "1", "1500"}, {"0", "", ""}), failure.address(1, 2684)},
        {T, 2, pdo({"1", "1"}, {"0"}, {"100000001", "Y", ""}), failure(2, 2690)},
    };
    testing::expectValidation(
        editor, folder.files(),
        {pdo({"0x181", "1"}, {"0"}, {"0", ""}), pdo({"0x201", "1"}, {"0"}, {"0", "", ""})}, cases);
}

TEST_F(PdoEditorTest, ReceiveIsCheckedBeforeTransmit) {
    editor.show(folder.files(), messenger);
    for (int row = 1; row <= 5; ++row)
        testing::fillRow(editor.table(Editor::kReceive), row, pdo({"1", "1"}, {"0"}, {"0", ""}));
    editor.table(Editor::kReceive).setText(5, Editor::kDimension, "0");
    testing::fillRow(editor.table(Editor::kTransmit), 1, pdo({"4096", "1"}, {"0"}, {"0"}));
    EXPECT_EQ(editor.firstFailure(), failure(5, 2670));
    EXPECT_FALSE(editor.accept(messenger));
    EXPECT_EQ(editor.failedCell(), (TableCell{Editor::kReceive, 5, Editor::kDimension}));
    editor.table(Editor::kReceive).setText(5, Editor::kDimension, "1");
    EXPECT_EQ(editor.firstFailure(), failure(1, 2680));
}

TEST_F(PdoEditorTest, AFailedAddressNamesItsCell) {
    editor.show(folder.files(), messenger);
    testing::fillRow(editor.table(Editor::kTransmit), 1,
                     pdo({"1", "2"}, {"0", "1500"}, {"0", "", ""}));
    EXPECT_FALSE(editor.accept(messenger));
    EXPECT_EQ(editor.failedCell(), (TableCell{Editor::kTransmit, 1, Editor::kAddressB1 + 1}));
}

TEST_F(PdoEditorTest, AddressBoundComesFromTheArraySizeSetOnShow) {
    editor.show(folder.files(), messenger);
    testing::fillRow(editor.table(Editor::kTransmit), 1, pdo({"1", "1"}, {"20"}, {"0", "", ""}));
    editor.PROFINET_NByte_OUT = 10;
    EXPECT_EQ(editor.firstFailure(), failure(1, 2682).value(9));
    editor.show(folder.files(), messenger);
    EXPECT_EQ(editor.PROFINET_NByte_OUT, 1500);
    EXPECT_EQ(editor.PROFINET_NByte_IN, 1500);
}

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
        "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.005-->");
}

TEST_F(PdoEditorTest, EveryAttributeIsWrittenEvenWhenTheFileLackedIt) {
    folder.write("PDO_CANopen.xml",
                 "<PDO_CANopen><Receive_PDO/><Transmit_PDO>"
                 "<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" Send_Time=\"5\"/>"
                 "</Transmit_PDO></PDO_CANopen>");
    editor.show(folder.files(), messenger);
    EXPECT_EQ(editor.fileBytes().toStdString(),
              "<PDO_CANopen><Receive_PDO/><Transmit_PDO>"
              "<row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" "
              "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
              "Address_B7=\"\" Address_B8=\"\" Send_Time=\"5\" On_Change=\"\" Mnemonic=\"\"/>"
              "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.005-->");
}

}  // namespace
}  // namespace tessellor
