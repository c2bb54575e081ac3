/*
 * Tests turning CANopen EDS objects into EtherCAT variables, and into PDO and SDO rows that
 * address them. Fixture devices are read from EDS files. pdoVariables splits a chosen PDO into
 * frame pieces, each a first byte plus a new variable. variableName gives each piece a unique name
 * against a taken set, which the call also extends. importPdos and importSdoRequests then add
 * editor rows pointing at new positions, while the variables file changes only when the editor's
 * accept runs; the data map read afterwards confirms positions, uses, conflicts and unfed takes.
 */
#include "editors/import_variables.h"

#include <gtest/gtest.h>

#include "canopen_cases.h"
#include "editors/eds_import.h"
#include "editors/eds_import_texts.h"
#include "map/data_map.h"
#include "map/map_analysis.h"

namespace tessellor {
namespace {

using Variables = EtherCatVariableEditor;

// Reads a fixture from the folder named by TESSELLOR_FIXTURES; a failed read is recorded as a test
// failure.
eds::EdsDevice deviceFixture(const char* name) {
    Result<eds::EdsDevice> device = eds::readEdsFile(QStringLiteral(TESSELLOR_FIXTURES "/") + name);
    EXPECT_TRUE(device.ok());
    return std::move(*device);
}

// The offered PDO named "TPDO1", "RPDO1", … of a device at node `node`.
eds::EdsPdo pdoNamed(const eds::EdsDevice& device, int node, const QString& name) {
    // Lists the PDOs the device offers at this node and returns the first one with the given name,
    // which must carry no refusal.
    const Result<eds::DevicePdos> read = eds::devicePdos(device, node);
    EXPECT_TRUE(read.ok());
    for (const eds::EdsPdo& pdo : read->pdos) {
        if (pdo.name() == name) {
            EXPECT_EQ(pdo.refusal(), eds::EdsPdo::Refusal::None) << name.toStdString();
            return pdo;
        }
    }
    // An unknown name fails the test and returns a default PDO.
    ADD_FAILURE() << "no " << name.toStdString();
    return {};
}

// "first byte:name:type:bytes", with ":widened" for bit-mapped objects taken whole.
QStringList describe(const std::vector<FramePiece>& pieces) {
    QStringList described;
    for (const FramePiece& piece : pieces) {
        const NewVariable& v = piece.variable;
        // The two-argument arg fills %2 and %3 with name and type. Widened pieces get the suffix;
        // other pieces get nothing.
        described << QStringLiteral("%1:%2:%3:%4%5")
                         .arg(piece.firstByte)
                         .arg(v.name, v.type)
                         .arg(v.bytes)
                         .arg(v.widened ? QStringLiteral(":widened") : QString());
    }
    return described;
}

// The drive's dummy byte at frame byte 2 yields no piece, so the temperature starts at 3. Eight
// one-bit inputs become a single UInt8 at byte 0, marked widened.
TEST(ImportVariables, MappedObjectsBecomeVariablesTypedFromTheirData) {
    const struct {
        const char* file;
        const char* pdo;
        QStringList expected;
    } cases[] = {
        // Statusword, a dummy byte, a 32-bit integer.
        {"eds_drive_d12.eds", "TPDO1", {"0:Statusword:UInt16:2", "3:Motor temperature °C:Int32:4"}},
        // Eight one-bit inputs fill one byte; then a 16-bit analog input.
        {"eds_io_module_m8.eds",
         "TPDO1",
         {"0:Input 1:UInt8:1:widened", "1:Analog input 1:Int16:2"}},
        // Four one-bit outputs and four dummy bits share a byte.
        {"eds_io_module_m8.eds", "RPDO1", {"0:Output 1:UInt8:1:widened", "1:Output mode:UInt8:1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.pdo);
        const eds::EdsDevice device = deviceFixture(c.file);
        // Every fixture is read as the device at node 2.
        const std::vector<FramePiece> pieces =
            pdoVariables(pdoNamed(device, 2, QString::fromLatin1(c.pdo)), device);
        EXPECT_EQ(describe(pieces), c.expected);
    }
    const eds::EdsDevice module = deviceFixture("eds_io_module_m8.eds");
    const std::vector<FramePiece> inputs = pdoVariables(pdoNamed(module, 2, "TPDO1"), module);
    // A widened piece's carries text lists each merged object as index:subindex and name,
    // comma-separated, from Input 1 through Input 8.
    EXPECT_TRUE(inputs[0].variable.carries.startsWith("0x2100:01 Input 1, 0x2100:02 Input 2"));
    EXPECT_TRUE(inputs[0].variable.carries.endsWith("0x2100:08 Input 8"));
}

// importedType maps a data type and a mapped byte count to an editor type. It falls back to Array
// for sizes with no type of their own and for objects mapped shorter than their type.
TEST(ImportVariables, TypesAndNames) {
    EXPECT_EQ(importedType(0x0006, 2), "UInt16");
    EXPECT_EQ(importedType(0x0008, 4), "Float32");
    EXPECT_EQ(importedType(0x0016, 3), "Array");  // 24 bits
    EXPECT_EQ(importedType(0x0015, 8), "Array");  // 64 bits
    EXPECT_EQ(importedType(0x0006, 1), "Array");  // mapped shorter than its type

    // Seeded with one name, so the first Statusword gets _2. Each call adds its result to the set,
    // so the next one gets _3.
    QSet<QString> taken{"D1_Statusword"};
    const struct {
        const char* prefix;
        const char* name;
        const char* expected;
    } names[] = {
        {"D1", "Statusword", "D1_Statusword_2"},
        {"D1", "Statusword", "D1_Statusword_3"},
        {"Drive D12", "Position actual value", "Drive_D12_Position_actual_value"},
        {"", "24 V supply (mV)", "_24_V_supply_mV"},
        {"Node 5", "Ünïcode – and a name far longer than forty characters",
         "Node_5_n_code_and_a_name_far_longer_than"},
        {"--", "", "_"},
    };
    // Spaces and other characters are replaced by single underscores, and an empty prefix still
    // leaves a leading underscore. Results stop at 40 characters, and input with nothing usable
    // gives "_".
    for (const auto& n : names) {
        EXPECT_EQ(variableName(QString::fromUtf8(n.prefix), QString::fromUtf8(n.name), taken),
                  QString::fromUtf8(n.expected));
    }
    // A device with no name is prefixed "Node" plus the node number; a named fixture gives its own
    // name.
    eds::EdsDevice unnamed;
    EXPECT_EQ(defaultPrefix(unnamed, 7), "Node7");
    EXPECT_EQ(defaultPrefix(deviceFixture("eds_drive_d12.eds"), 7), "Drive D12");
}

// A project whose Slave To Master table holds "Existing" (UInt16, positions 0-1).
class PdoImportWithVariables : public ::testing::Test {
  protected:
    // The file is saved before show so the editor loads Existing. The bytes are kept to show that
    // an import alone writes nothing.
    void SetUp() override {
        project.write("EtherCAT_Slave.xml",
                      "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                      "<row Enable=\"Y\" Type=\"UInt16\" Length=\"2\" Name=\"Existing\" "
                      "Position=\"0\" BitStart=\"0\"/></EtherCAT_Slave_To_Master>"
                      "<EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>");
        variablesBefore = project.read("EtherCAT_Slave.xml");
        editor.show(project.files(), messenger);
    }

    // Imports the PDOs named of a device at `node`, its variables named from `prefix`.
    Status import(const char* file, int node, const char* prefix, const QStringList& names) {
        const eds::EdsDevice device = deviceFixture(file);
        PdoImport pdos;
        pdos.elsewhere = data_map::positionsInUseBesides(project.files(), project::kPdoCanOpenFile);
        QSet<QString> taken = variableNamesTaken(editor);
        for (const QString& name : names) {
            pdos.pdos.push_back(pdoNamed(device, node, name));
            pdos.variables.push_back(pdoVariables(pdos.pdos.back(), device));
            for (FramePiece& piece : pdos.variables.back())
                piece.variable.name = variableName(prefix, piece.variable.name, taken);
        }
        return importPdos(editor, pdos);
    }

    // Address cells of a row, one per byte, up to the count in the Dimension column.
    QStringList addresses(int table, int row) const {
        QStringList cells;
        const Table& pdos = editor.table(table);
        for (int byte = 1; byte <= pdos.text(row, PdoEditor::kDimension).toInt(); ++byte)
            cells << pdos.text(row, PdoEditor::kAddressB1 + byte - 1);
        return cells;
    }

    testing::ProjectFolder project;
    testing::ScriptedMessenger messenger;
    PdoEditor editor;
    QByteArray variablesBefore;
};

// Existing holds 0-1, so the drive's Statusword gets 2-3 and its temperature 4-7. The module's
// input byte and analog input follow at 8-10. Master to Slave positions are counted separately, so
// the module's outputs start at 0.
TEST_F(PdoImportWithVariables, RowsAddressTheirNewVariablesAndOkWritesBothFiles) {
    ASSERT_TRUE(import("eds_drive_d12.eds", 2, "D1", {"TPDO1"}).ok());
    ASSERT_TRUE(import("eds_io_module_m8.eds", 3, "IO", {"TPDO1", "RPDO1"}).ok());
    // Statusword at 2-3, the temperature at 4-7; the dummy byte at the highest free position.
    EXPECT_EQ(addresses(PdoEditor::kReceive, 1),
              QStringList({"2", "3", "1499", "4", "5", "6", "7"}));
    EXPECT_EQ(addresses(PdoEditor::kReceive, 2), QStringList({"8", "9", "10"}));
    EXPECT_EQ(addresses(PdoEditor::kTransmit, 1), QStringList({"0", "1"}));
    EXPECT_EQ(project.read("EtherCAT_Slave.xml"), variablesBefore);  // nothing written yet

    // accept writes the variables file; the data map then lists every variable by name with its
    // positions.
    ASSERT_TRUE(editor.accept(messenger));
    const Result<data_map::DataMap> map = data_map::readDataMap(project.files());
    ASSERT_TRUE(map.ok());
    QStringList variables;
    for (const data_map::Array array : data_map::kArrays) {
        for (const data_map::VariableBytes& variable : data_map::variablesIn(*map, array)) {
            QStringList positions;
            for (const int position : variable.positions)
                positions << QString::number(position);
            variables << variable.name + u'@' + positions.join(u',');
        }
    }
    EXPECT_EQ(variables,
              QStringList({"Existing@0,1", "D1_Statusword@2,3", "D1_Motor_temperature_C@4,5,6,7",
                           "IO_Input_1@8", "IO_Analog_input_1@9,10", "IO_Output_1@0",
                           "IO_Output_mode@1"}));
    // Each new variable's bytes are put or taken by its own PDO only.
    for (const data_map::Use& use : map->uses) {
        if (use.table == data_map::Table::ReceivePdo && use.position >= 2 && use.position <= 7) {
            EXPECT_EQ(use.identifier, 0x182u);
        }
    }
    EXPECT_TRUE(data_map::conflicts(*map).empty());
    // Only the variable that was there before is unfed.
    for (const std::size_t unfed : data_map::unfedTakes(*map))
        EXPECT_EQ(map->uses[unfed].name, "Existing");
}

// Undo drops the pending variables together with the rows, so accept leaves the file as it was.
// Redo restores both.
TEST_F(PdoImportWithVariables, AnUndoneImportWritesNoVariables) {
    ASSERT_TRUE(import("eds_drive_d12.eds", 2, "D1", {"TPDO1"}).ok());
    ASSERT_TRUE(editor.undo().has_value());
    ASSERT_TRUE(editor.accept(messenger));
    EXPECT_EQ(project.read("EtherCAT_Slave.xml"), variablesBefore);
    // Redone, the variables come back with the rows.
    editor.show(project.files(), messenger);
    ASSERT_TRUE(import("eds_drive_d12.eds", 2, "D1", {"TPDO1"}).ok());
    ASSERT_TRUE(editor.undo().has_value());
    ASSERT_TRUE(editor.redo().has_value());
    ASSERT_TRUE(editor.accept(messenger));
    EXPECT_TRUE(project.read("EtherCAT_Slave.xml").contains("Name=\"D1_Statusword\""));
}

// The drive's Statusword would land on 2-3, so the whole import is refused with a message naming
// position 3. No rows are added and no undo step is recorded.
TEST_F(PdoImportWithVariables, RefusesWholeWhenAVariableWouldLandOnAUsedPosition) {
    // An SDO read already puts position 3, just past the existing variable.
    project.write("SDO_Client_CANopen.xml",
                  "<SDO_Client_CANopen><SDO_Read><row Device_ID=\"4\" Index=\"0x2000\" "
                  "SubIndex=\"0\" NByte=\"1\" Poll_Time=\"100\" Address_B1=\"3\" "
                  "TimeOut=\"0\"/></SDO_Read><SDO_Write/></SDO_Client_CANopen>");
    const Status refused = import("eds_drive_d12.eds", 2, "D1", {"TPDO1"});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().render(),
              Message(texts::kImportVariableAt1).value(3).text(texts::kImportVariableAt2).render());
    EXPECT_EQ(editor.table(PdoEditor::kReceive).rowsInUse(), 0);
    EXPECT_FALSE(editor.canUndo());
    // A name given twice is refused too.
    const eds::EdsDevice drive = deviceFixture("eds_drive_d12.eds");
    PdoImport twice;
    twice.pdos = {pdoNamed(drive, 2, "TPDO1")};
    twice.variables = {pdoVariables(twice.pdos[0], drive)};
    // The temperature piece, second because the dummy byte gives none, is renamed to a name
    // already in the table.
    twice.variables[0][1].variable.name = "Existing";
    EXPECT_EQ(importPdos(editor, twice).error().firstText(), texts::kImportVariableName1);
}

// SDO reads take Slave to Master positions, and writes take Master to Slave ones. Statusword goes
// at 0, the 4-byte temperature at 2 through 5 across its address columns, and Controlword at 0 on
// the write side. accept writes all three variables with their types and lengths.
TEST(SdoImportWithVariables, ReadsFeedSlaveToMasterAndWritesComeFromMasterToSlave) {
    testing::ProjectFolder project;
    testing::ScriptedMessenger messenger;
    SdoClientEditor editor;
    editor.show(project.files(), messenger);
    const eds::EdsDevice drive = deviceFixture("eds_drive_d12.eds");
    SdoImport import;
    import.nodeId = 2;
    QSet<QString> taken = variableNamesTaken(editor);
    for (const auto& [index, table] :
         {std::pair{0x6041, SdoClientEditor::kRead}, std::pair{0x2001, SdoClientEditor::kRead},
          std::pair{0x6040, SdoClientEditor::kWrite}}) {
        // Each listed object is subindex 0 in the drive's EDS, paired with the read or write table
        // it goes to.
        const eds::EdsVariable& object = *drive.variable(static_cast<quint16>(index), 0);
        import.items.push_back({object, table});
        import.variables.push_back(sdoVariable(object));
        import.variables.back().name = variableName("D1", object.name, taken);
    }
    ASSERT_TRUE(importSdoRequests(editor, import).ok());
    const Table& read = editor.table(SdoClientEditor::kRead);
    const int readAt = SdoClientEditor::addressColumn(SdoClientEditor::kRead);
    EXPECT_EQ(read.text(1, readAt), "0");
    EXPECT_EQ(read.text(2, readAt), "2");
    EXPECT_EQ(read.text(2, readAt + 3), "5");
    EXPECT_EQ(editor.table(SdoClientEditor::kWrite)
                  .text(1, SdoClientEditor::addressColumn(SdoClientEditor::kWrite)),
              "0");
    ASSERT_TRUE(editor.accept(messenger));
    const QByteArray variables = project.read("EtherCAT_Slave.xml");
    EXPECT_TRUE(variables.contains("Type=\"UInt16\" Length=\"2\" Name=\"D1_Statusword\""));
    EXPECT_TRUE(variables.contains("Type=\"Int32\" Length=\"4\" Name=\"D1_Motor_temperature_C\""));
    EXPECT_TRUE(
        variables.contains("<EtherCAT_Master_To_Slave><row Enable=\"Y\" Type=\"UInt16\" "
                           "Length=\"2\" Name=\"D1_Controlword\""));
}

}  // namespace
}  // namespace tessellor
