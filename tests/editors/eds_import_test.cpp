/*
 * Tests that turn objects and PDOs read from an EDS description into rows of the SDO client and
 * PDO editors. Most tests build a fresh editor, fill some rows with fillRow, run importSdoRequests
 * or importPdos, then compare whole rows through rowOf and expect the editor's own checks to pass
 * through failureMessage. The refusal test checks that a failed import changes neither the file
 * bytes nor any row. The remaining tests cover sdoRefusal and sdoTable, which decide which objects
 * are offered and which table each one goes to.
 */
#include "editors/eds_import.h"

#include <gtest/gtest.h>

#include "canopen_cases.h"
#include "descriptions/eds_writer.h"
#include "editors/eds_import_texts.h"

namespace tessellor {
namespace {

using testing::failureMessage;
using testing::fillRow;
using C = SdoClientEditor;
using P = PdoEditor;

// Collects the data columns from 1 to columnCount, which is the order fillRow writes, so an
// expected QStringList compares directly with what the import wrote.
QStringList rowOf(const Table& table, int row) {
    QStringList cells;
    for (int column = 1; column <= table.columnCount(); ++column)
        cells << table.text(row, column);
    return cells;
}

// Sets index, sub-index, data type, access and name, and leaves every other field at its default,
// so each case can state an object in one call.
eds::EdsVariable object(quint16 index, quint8 sub, quint16 type, eds::Access access,
                        const char* name) {
    eds::EdsVariable variable;
    variable.index = index;
    variable.subIndex = sub;
    variable.dataType = type;
    variable.access = access;
    variable.name = QString::fromUtf8(name);
    return variable;
}

// Reads the drive fixture from the directory given by TESSELLOR_FIXTURES. A failed read is
// recorded by EXPECT_TRUE.
eds::EdsDevice drive() {
    Result<eds::EdsDevice> device = eds::readEdsFile(TESSELLOR_FIXTURES "/eds_drive_d12.eds");
    EXPECT_TRUE(device.ok());
    return std::move(*device);
}

// Rows in use: positions 10..13 and 20; Add Byte2 of the one-byte row is not used, so its
// 999 does not count.
void fillReadRows(Table& read) {
    // Column 4 is the byte count and columns 6 to 9 hold one array position per byte, so a 4 here
    // uses all four position columns.
    fillRow(read, 1, {"3", "0x2000", "0", "4", "100", "10", "11", "12", "13", "0", "a"});
    fillRow(read, 2, {"3", "0x2000", "1", "1", "100", "20", "999", "", "", "0", "b"});
}

// New rows take the first free runs of positions: none that the table's rows or the project's
// other files use.
TEST(EdsImport, SdoObjectsBecomeRowsOnFreePositionsAndPassTheChecks) {
    // The editor is never shown, so the import sees only the rows set here and the positions
    // marked in import.elsewhere.
    SdoClientEditor editor;
    fillReadRows(editor.table(C::kRead));
    SdoImport import;
    // The table uses 10..13 and 20 and another file uses 0, 1, 2 and 30, so the first free run of
    // two starts at 3. Statusword, at 2 bytes, gets 3 and 4; the 4-byte object gets 5..8; the next
    // read object starts at 9.
    for (const int used : {0, 1, 2, 30})
        import.elsewhere[0].set(used);
    import.nodeId = 5;
    import.prefix = QStringLiteral("D1");
    import.pollTime = 200;
    import.timeOut = 300;
    import.items = {
        // A character that a project file cannot hold is left out of the name.
        {object(0x6041, 0, 0x0006, eds::Access::ReadOnly, "Status\x01word"), C::kRead},
        {object(0x6040, 0, 0x0006, eds::Access::ReadWriteOutput, "Controlword"), C::kWrite},
        {object(0x2001, 0, 0x0004, eds::Access::ReadWriteInput,
                "A name much longer than the forty characters a mnemonic keeps"),
         C::kRead},
        // A cut after the last whole word leaves out the punctuation before it.
        {object(0x2002, 0, 0x0005, eds::Access::ReadOnly,
                "Thirty-nine characters before a smile: \U0001F600"),
         C::kRead},
    };
    ASSERT_TRUE(importSdoRequests(editor, import).ok());

    const Table& read = editor.table(C::kRead);
    // Row 3 is the first row after the two filled ones. Node id 5, the D1 prefix, poll time 200
    // and timeout 300 come from the import, and the control character is dropped from the name.
    EXPECT_EQ(rowOf(read, 3), QStringList({"5", "0x6041", "0x00", "2", "200", "3", "4", "", "",
                                           "300", "D1: Statusword"}));
    // The name is cut after its last whole word and ends in an ellipsis.
    EXPECT_EQ(rowOf(read, 4), QStringList({"5", "0x2001", "0x00", "4", "200", "5", "6", "7", "8",
                                           "300", "D1: A name much longer than the forty…"}));
    // addressColumn gives the first position column. This object's run starts at 9, right after
    // 5..8.
    EXPECT_EQ(read.text(5, C::addressColumn(C::kRead)), u"9");
    EXPECT_EQ(read.text(5, 11), u"D1: Thirty-nine characters before a…");
    // Three imported read rows follow the two rows that were filled before the import.
    EXPECT_EQ(read.rowsInUse(), 5);
    const Table& write = editor.table(C::kWrite);
    // The write table takes positions 0 and 1 even though elsewhere[0] marks both as used, so
    // those marks do not bind this table. The ReadWriteOutput object goes to the write table
    // because its item names kWrite.
    EXPECT_EQ(rowOf(write, 1), QStringList({"5", "0x6040", "0x00", "2", "200", "N", "0", "1", "",
                                            "", "D1: Controlword"}));
    EXPECT_EQ(write.rowsInUse(), 1);
    // The rendered message is printed only when a check fails, to show which row broke.
    EXPECT_TRUE(failureMessage(editor).isEmpty()) << failureMessage(editor).render().toStdString();
}

// Calling recordStep after the import makes one undo take back the rows of both tables, and it
// leaves no further step to undo.
TEST(EdsImport, OneUndoStepTakesBackTheRowsOfBothTables) {
    SdoClientEditor editor;
    testing::ProjectFolder folder;
    testing::ScriptedMessenger messenger;
    editor.show(folder.files(), messenger);
    SdoImport import;
    import.items = {{object(0x6041, 0, 0x0006, eds::Access::ReadOnly, "Statusword"), C::kRead},
                    { object(0x6040, 0, 0x0006, eds::Access::WriteOnly, "Controlword"),
                      C::kWrite }};
    ASSERT_TRUE(importSdoRequests(editor, import).ok());
    editor.recordStep();
    ASSERT_TRUE(editor.undo().has_value());
    EXPECT_EQ(editor.table(C::kRead).rowsInUse(), 0);
    EXPECT_EQ(editor.table(C::kWrite).rowsInUse(), 0);
    EXPECT_FALSE(editor.canUndo());
}

// Every case imports two read items and one write item. A refusal must return the expected error
// and leave the file bytes, row 4 and the empty write table as they were.
TEST(EdsImport, RefusesWholeWhenRowsOrPositionsDoNotFit) {
    const auto statusword = object(0x6041, 0, 0x0006, eds::Access::ReadOnly, "Statusword");
    device::PositionsInUse nearlyFull;
    // Marks every position of array 0 as used and then frees only 1498 and 1499. That leaves two
    // free positions, while the two 2-byte Statusword reads need four.
    nearlyFull[0].set();
    nearlyFull[0].reset(1498).reset(1499);
    const struct {
        const char* title;
        std::function<void(SdoClientEditor&)> prepare;
        const char* message;
        device::PositionsInUse elsewhere = {};
    } cases[] = {
        {"no room below the rows in use",
         [](SdoClientEditor& editor) {
             // Fills every row but the last, so one row is free for the two read items, as the
             // expected "room for 1 more rows" states.
             for (int row = 1; row <= C::kRequests - 1; ++row)
                 fillRow(editor.table(C::kRead), row, {"1", "0x2000", "0", "1", "1", "0"});
         },
         "Error! There is room for 1 more rows in the table SDO Read; the import brings 2"},
        {"data below the rows in use",
         [](SdoClientEditor& editor) {
             fillReadRows(editor.table(C::kRead));
             // Rows 1 and 2 are in use, so data in row 4 lies below them and would be overwritten.
             editor.table(C::kRead).setText(4, C::kIndex, "0x3000");
         },
         "Error! Row 4 below the rows in use holds data, which the import would overwrite"},
        {"no free positions left in the array", [](SdoClientEditor&) {},
         "Error! The array positions of the import into the table SDO Read would run past the "
         "last position, 1499",
         nearlyFull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SdoClientEditor editor;
        c.prepare(editor);
        // Snapshot taken before the import, so that a refusal is proven to leave the file
        // unchanged.
        const QByteArray before = editor.fileBytes();
        const QStringList fourth = rowOf(editor.table(C::kRead), 4);
        SdoImport import;
        import.items = {{statusword, C::kRead}, {statusword, C::kRead}, { statusword, C::kWrite }};
        import.elsewhere = c.elsewhere;
        const Status status = importSdoRequests(editor, import);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().render(), QString::fromUtf8(c.message));
        EXPECT_EQ(editor.fileBytes(), before);
        EXPECT_EQ(rowOf(editor.table(C::kRead), 4), fourth);
        EXPECT_EQ(editor.table(C::kWrite).rowsInUse(), 0);
    }
}

// A value of -1 means the object is offered; any other value is the id of the text that explains
// the refusal.
TEST(EdsImport, OffersObjectsOfOneTwoOrFourBytesFromIndex1000) {
    const struct {
        quint16 index;
        quint16 type;
        std::optional<eds::Access> access;
        int refusal;
    } cases[] = {
        {0x1000, 0x0007, eds::Access::Constant, -1},
        {0x2000, 0x0005, eds::Access::WriteOnly, -1},
        {0x2000, 0x0001, eds::Access::ReadOnly, -1},  // a BOOLEAN travels in one byte
        {0x0FFF, 0x0007, eds::Access::ReadOnly, texts::kSdoIndexRefused},
        {0x2000, 0x0010, eds::Access::ReadOnly, texts::kSdoSizeRefused},  // INTEGER24
        {0x2000, 0x001B, eds::Access::ReadOnly, texts::kSdoSizeRefused},
        {0x2000, 0x0009, eds::Access::ReadOnly, texts::kSdoSizeRefused},
        {0x2000, 0x0006, std::nullopt, texts::kSdoAccessUnknown},
    };
    for (const auto& c : cases) {
        eds::EdsVariable variable = object(c.index, 0, c.type, eds::Access::ReadOnly, "x");
        // object() takes a definite access, so the optional one, which may be nullopt, is set
        // afterwards.
        variable.access = c.access;
        EXPECT_EQ(sdoRefusal(variable), c.refusal) << std::hex << c.index << ' ' << c.type;
    }
}

// What can only be read is read, what can only be written is written; what can be both goes to
// the table the user chose.
TEST(EdsImport, AnObjectsAccessChoosesItsTable) {
    const struct {
        eds::Access access;
        int table;
    } cases[] = {
        {eds::Access::ReadOnly, SdoClientEditor::kRead},
        {eds::Access::Constant, SdoClientEditor::kRead},
        {eds::Access::WriteOnly, SdoClientEditor::kWrite},
        {eds::Access::ReadWrite, -7},
        {eds::Access::ReadWriteInput, -7},
        {eds::Access::ReadWriteOutput, -7},
    };
    // -7 stands for the user's choice. sdoTable returns it unchanged only for accesses that allow
    // both directions, and it cannot be mistaken for either table id.
    for (const auto& c : cases)
        EXPECT_EQ(sdoTable(c.access, -7), c.table) << eds::accessName(c.access).toStdString();
}

TEST(EdsImport, ADevicesTransmitPdosBecomeReceiveRowsAndItsReceivePdosTransmitRows) {
    PdoEditor editor;
    // Row 1 is already in use with positions 40 and 41. The import appends at row 2, and its
    // positions 0..6 do not clash with them.
    fillRow(editor.table(P::kReceive), 1, {"0x181", "2", "40", "41", "", "", "", "", "", "", "0"});
    // Node 5 is passed, and the expected COB-IDs 0x185 and 0x205 carry it.
    const eds::DevicePdos pdos = *eds::devicePdos(drive(), 5);
    PdoImport import;
    import.timeOut = 250;
    import.sendTime = 50;
    // Only PDOs with no refusal are handed to the import.
    for (const eds::EdsPdo& pdo : pdos.pdos) {
        if (pdo.refusal() == eds::EdsPdo::Refusal::None)
            import.pdos.push_back(pdo);
    }
    ASSERT_TRUE(importPdos(editor, import).ok());
    // Seven bytes at positions 0..6, the timeout 250 from the import, and a name made of object
    // names joined by commas.
    EXPECT_EQ(rowOf(editor.table(P::kReceive), 2),
              QStringList({"0x185", "7", "0", "1", "2", "3", "4", "5", "6", "", "250",
                           "Statusword, Motor temperature \u00B0C"}));
    // Three bytes at positions 0..2 and the send time 50 from the import.
    EXPECT_EQ(rowOf(editor.table(P::kTransmit), 1),
              QStringList({"0x205", "3", "0", "1", "2", "", "", "", "", "", "50", "N",
                           "Controlword, Outputs 1 to 8"}));
    EXPECT_EQ(editor.table(P::kReceive).rowsInUse(), 2);
    EXPECT_EQ(editor.table(P::kTransmit).rowsInUse(), 1);
    EXPECT_TRUE(failureMessage(editor).isEmpty()) << failureMessage(editor).render().toStdString();
}

// The EDS one converter's project writes configures the other side of the line in another.
TEST(EdsImport, TheEdsThisProgramWritesImportsIntoAnotherProject) {
    EdsContent content;
    content.pdos.receive = {{0x201, 8}};
    content.pdos.transmit = {{0x181, 2}};
    content.objects = {{0x2000, {{1, 2, true}, {2, 4, false}}}};
    const Result<eds::EdsDevice> device =
        eds::readEds(edsText(content, QDateTime(QDate(2024, 3, 7), QTime(14, 30))));
    ASSERT_TRUE(device.ok());

    PdoEditor pdos;
    PdoImport pdoImport;
    // The written device's transmit PDO 0x181 becomes a receive row here and its receive PDO 0x201
    // a transmit row. The sizes 2 and 8 are kept.
    pdoImport.pdos = eds::devicePdos(*device, 9)->pdos;
    ASSERT_TRUE(importPdos(pdos, pdoImport).ok());
    EXPECT_EQ(rowOf(pdos.table(P::kReceive), 1).mid(0, 4), QStringList({"0x181", "2", "0", "1"}));
    EXPECT_EQ(rowOf(pdos.table(P::kTransmit), 1).mid(0, 3), QStringList({"0x201", "8", "0"}));
    EXPECT_TRUE(failureMessage(pdos).isEmpty());

    SdoClientEditor requests;
    SdoImport sdoImport;
    sdoImport.nodeId = 9;
    // Each sub-index goes to the write table when its access is writable and to the read table
    // otherwise. The expected rows put sub 1 (2 bytes) in the read table and sub 2 (4 bytes) in
    // the write table.
    for (quint8 sub : {1, 2}) {
        const eds::EdsVariable* variable = device->variable(0x2000, sub);
        ASSERT_NE(variable, nullptr);
        ASSERT_EQ(sdoRefusal(*variable), -1);
        sdoImport.items.push_back(
            {*variable, eds::isWritable(*variable->access) ? C::kWrite : C::kRead});
    }
    ASSERT_TRUE(importSdoRequests(requests, sdoImport).ok());
    EXPECT_EQ(rowOf(requests.table(C::kRead), 1).mid(0, 4),
              QStringList({"9", "0x2000", "0x01", "2"}));
    EXPECT_EQ(rowOf(requests.table(C::kWrite), 1).mid(0, 4),
              QStringList({"9", "0x2000", "0x02", "4"}));
    EXPECT_TRUE(failureMessage(requests).isEmpty());
}

}  // namespace
}  // namespace tessellor
