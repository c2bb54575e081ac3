/*
 * Checks how readDataMap turns a project folder's XML tables into uses, and how conflicts,
 * unfedTakes, summarize, marksOf and positionsInUseBesides judge those uses. Small builders wrap
 * rows in each file's XML skeleton. describedUses writes the files into a ProjectFolder, reads the
 * map and renders every use as one line of text, so a whole case compares as a string list. The
 * table-driven cases pin down which rows and addresses the map keeps or leaves out. The later
 * tests build DataMap values directly from the put and take helpers to check the conflict and
 * unfed rules bit by bit.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "map/data_map.h"
#include "map/map_analysis.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"

namespace tessellor::data_map {
namespace {

using testing::ProjectFolder;

// Receive rows go in Receive_PDO and transmit rows in Transmit_PDO; either may be empty, which
// still yields a well-formed file with that section present and holding no rows.
QByteArray pdoFile(const QByteArray& receive, const QByteArray& transmit) {
    return "<PDO_CANopen><Receive_PDO>" + receive + "</Receive_PDO><Transmit_PDO>" + transmit +
           "</Transmit_PDO></PDO_CANopen>";
}
// The root element is a parameter because the client and server SDO files share this layout and
// differ only in their root name.
QByteArray sdoFile(const char* root, const QByteArray& read, const QByteArray& write) {
    return "<" + QByteArray(root) + "><SDO_Read>" + read + "</SDO_Read><SDO_Write>" + write +
           "</SDO_Write></" + root + ">";
}
// Both directions sit under EtherCAT_Slave_Variables; the slave-to-master rows come first.
QByteArray variableFile(const QByteArray& toMaster, const QByteArray& toSlave) {
    return "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>" + toMaster +
           "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave>" + toSlave +
           "</EtherCAT_Master_To_Slave></EtherCAT_Slave_Variables></EtherCAT_Slave>";
}

// "in 10/ff put Receive_PDO 1.2 0x181": array, position/bits, access, section, row.byte, label.
QString described(const Use& use) {
    // The table decides the section name printed in the text, so two uses that differ only in
    // table still render differently.
    const TableSource& source = sourceOf(use.table);
    // Bits are printed in hex, so a whole byte reads "ff" and a Bool at bit 2 reads "4".
    QString text = QStringLiteral("%1 %2/%3 %4 %5 %6.%7 %8")
                       .arg(use.array == Array::In ? "in" : "out")
                       .arg(use.position)
                       .arg(use.bits, 0, 16)
                       .arg(use.access == Access::Put ? "put" : "take")
                       .arg(QLatin1String(source.sectionName()))
                       .arg(use.row)
                       .arg(use.byte)
                       .arg(use.label());
    // A node of zero adds nothing, which keeps PDO and server lines free of the "@" suffix; the
    // client SDO case relies on this for the Device_ID it keeps.
    if (use.node)
        text += QStringLiteral(" @%1").arg(use.node);
    return text;
}

// Files are written first and read together, so a case can mix several tables. A failed read is
// reported with its rendered error and gives an empty list, which then fails the comparison unless
// the case expects no uses.
QStringList describedUses(const std::vector<std::pair<const char*, QByteArray>>& files) {
    ProjectFolder folder;
    for (const auto& [name, content] : files)
        folder.write(QString::fromLatin1(name), content);
    // The whole folder's file list is read at once; uses come back in the map's own order, and the
    // expected lists follow that order.
    const Result<DataMap> map = readDataMap(folder.files());
    EXPECT_TRUE(map.ok()) << (map ? "" : map.error().render().toStdString());
    QStringList uses;
    if (map) {
        for (const Use& use : map->uses)
            uses << described(use);
    }
    return uses;
}

// One table-driven case: the label shown when it fails, the file name and content pairs to write,
// and the expected described uses in order.
struct MapCase {
    const char* name;
    std::vector<std::pair<const char*, QByteArray>> files;
    QStringList uses;
};

// clang-format off
const MapCase kCases[] = {
    {"receive PDO puts slots 1 to Dimension; unused slots are not read",
     {{"PDO_CANopen.xml", pdoFile(R"(<row COB-ID="0x181" Dimension="2" Address_B1="10" Address_B2="11" Address_B3="junk"/>)", "")}},
     {"in 10/ff put Receive_PDO 1.1 0x181", "in 11/ff put Receive_PDO 1.2 0x181"}},
    {"transmit PDO takes from out; a position that is not a number is left out",
     {{"PDO_CANopen.xml", pdoFile("", R"(<row COB-ID="$282" Dimension="3" Address_B1="0" Address_B2="x" Address_B3="$10"/>)")}},
     {"out 0/ff take Transmit_PDO 1.1 0x282", "out 16/ff take Transmit_PDO 1.3 0x282"}},
    {"SDO client read puts, write takes; the node is kept",
     {{"SDO_Client_CANopen.xml", sdoFile("SDO_Client_CANopen",
        R"(<row Device_ID="5" Index="0x6000" SubIndex="1" NByte="2" Address_B1="20" Address_B2="21"/>)",
        R"(<row Device_ID="9" Index="24577" SubIndex="0" NByte="4" Address_B1="1" Address_B2="2" Address_B3="3" Address_B4="4"/>)")}},
     {"in 20/ff put SDO_Read 1.1 0x6000:01 @5", "in 21/ff put SDO_Read 1.2 0x6000:01 @5",
      "out 1/ff take SDO_Write 1.1 0x6001:00 @9", "out 2/ff take SDO_Write 1.2 0x6001:00 @9",
      "out 3/ff take SDO_Write 1.3 0x6001:00 @9", "out 4/ff take SDO_Write 1.4 0x6001:00 @9"}},
    {"SDO server read takes from in, write puts into out",
     {{"SDO_Server_CANopen.xml", sdoFile("SDO_Server_CANopen",
        R"(<row Index="0x2000" SubIndex="2" NByte="2" Address_B1="7" Address_B2="8"/>)",
        R"(<row Index="0x2001" SubIndex="0" NByte="1" Address_B1="30"/>)")}},
     {"in 7/ff take SDO_Read 1.1 0x2000:02", "in 8/ff take SDO_Read 1.2 0x2000:02",
      "out 30/ff put SDO_Write 1.1 0x2001:00"}},
    {"what the editor refuses is left out: a byte count out of range, a position beyond the array",
     {{"SDO_Server_CANopen.xml", sdoFile("SDO_Server_CANopen",
        R"(<row Index="0x2000" SubIndex="2" NByte="3" Address_B1="7" Address_B2="8"/>)",
        R"(<row Index="0x2001" SubIndex="0" NByte="2" Address_B1="1500" Address_B2="-1"/>)")},
      {"PDO_CANopen.xml", pdoFile(R"(<row COB-ID="0x181" Dimension="9" Address_B1="1"/>)", "")}},
     {}},
    {"enabled variables only; a Bool uses its bit, a String its terminating zero",
     {{"EtherCAT_Slave.xml", variableFile(
        R"(<row Enable="Y" Type="Bool" Name="run" Position="4" BitStart="2"/>)"
        R"(<row Enable="N" Type="Int32" Name="off" Position="0"/>)"
        R"(<row Enable="y" Type="Int8" Name="lower" Position="0"/>)"
        R"(<row Enable="Y" Type="String" Length="2" Name="txt" Position="5"/>)",
        R"(<row Enable="Y" Type="Int16" Name="cmd" Position="0" BitStart="0"/>)"
        R"(<row Enable="Y" Type="Other" Length="2" Name="raw" Position="2"/>)")}},
     {"in 4/4 take EtherCAT_Slave_To_Master 1.1 run", "in 5/ff take EtherCAT_Slave_To_Master 4.1 txt",
      "in 6/ff take EtherCAT_Slave_To_Master 4.2 txt", "in 7/ff take EtherCAT_Slave_To_Master 4.3 txt",
      "out 0/ff put EtherCAT_Master_To_Slave 1.1 cmd", "out 1/ff put EtherCAT_Master_To_Slave 1.2 cmd",
      "out 2/ff put EtherCAT_Master_To_Slave 2.1 raw", "out 3/ff put EtherCAT_Master_To_Slave 2.2 raw"}},
    {"a variable the image builder refuses is left out: a byte beyond the array, a bit beyond its byte",
     {{"EtherCAT_Slave.xml", variableFile(
        R"(<row Enable="Y" Type="Int16" Name="edge" Position="1499"/>)"
        R"(<row Enable="Y" Type="Int32" Name="wrap" Position="2147483647"/>)"
        R"(<row Enable="Y" Type="UInt8" Name="below" Position="-1"/>)"
        R"(<row Enable="Y" Type="Bool" Name="bit9" Position="3" BitStart="9"/>)"
        R"(<row Enable="Y" Type="UInt8" Name="last" Position="1499"/>)", "")}},
     {"in 1499/ff take EtherCAT_Slave_To_Master 5.1 last"}},
    {"no files, no uses", {}, {}},
};
// clang-format on

TEST(DataMap, ReadsEachTableAsTheImageDoes) {
    // Each case runs in a fresh folder, because describedUses builds its own ProjectFolder per
    // call.
    for (const MapCase& test : kCases)
        EXPECT_EQ(describedUses(test.files), test.uses) << test.name;
}

// Rows beyond what a table of the device image holds are left out: the image refuses them.
TEST(DataMap, ReadsNoMoreRowsThanTheImageHolds) {
    // 200 receive PDO rows of one byte each; the expected count shows only the first 128 rows are
    // kept.
    QByteArray pdos;
    for (int row = 0; row < 200; ++row)
        pdos += R"(<row COB-ID="0x181" Dimension="1" Address_B1="0"/>)";
    QByteArray variables;
    // Each String of Length 255 takes 256 bytes, its 255 plus the terminating zero. 300 rows are
    // written and 256 are kept, so 256 × 256 uses come on top of the 128 PDO uses.
    for (int row = 0; row < 300; ++row)
        variables += R"(<row Enable="Y" Type="String" Length="255" Name="s" Position="0"/>)";
    ProjectFolder folder;
    folder.write(QStringLiteral("PDO_CANopen.xml"), pdoFile(pdos, ""));
    folder.write(QStringLiteral("EtherCAT_Slave.xml"), variableFile(variables, ""));
    const Result<DataMap> map = readDataMap(folder.files());
    ASSERT_TRUE(map.ok());
    // 128 + 65536 = 65664 uses in all; any row past either limit would raise this count.
    EXPECT_EQ(map->uses.size(), 128u + 256u * 256u);
    // The last use belongs to the 256th variable row, so the cut falls after row 256 and not
    // earlier.
    EXPECT_EQ(map->uses.back().row, 256);
}

// What an import must leave free: every position the other files' rows put or take.
TEST(DataMap, PositionsInUseBesidesTheEditedFile) {
    // The PDO file is the one being edited, so its positions 0 and 1 must not show up in the
    // result.
    ProjectFolder folder;
    folder.write(
        QStringLiteral("PDO_CANopen.xml"),
        pdoFile(R"(<row COB-ID="0x181" Dimension="2" Address_B1="0" Address_B2="1"/>)", ""));
    folder.write(QStringLiteral("SDO_Client_CANopen.xml"),
                 sdoFile("SDO_Client_CANopen",
                         R"(<row Device_ID="2" Index="0x6000" NByte="1" Address_B1="5"/>)", ""));
    // The server file is truncated XML. The expected set holds nothing from it, and the call still
    // returns the other files' positions.
    folder.write(QStringLiteral("SDO_Server_CANopen.xml"), "<SDO_Server_CANopen><SDO_Read>");
    folder.write(QStringLiteral("EtherCAT_Slave.xml"),
                 variableFile(R"(<row Enable="Y" Type="Int16" Name="s" Position="9"/>)",
                              R"(<row Enable="Y" Type="UInt8" Name="c" Position="3"/>)"));
    // Array 0 is in and array 1 is out, as the expected bits show. The client read puts 5, the
    // Int16 at 9 covers 9 and 10, and the UInt8 at 3 is in out.
    const device::PositionsInUse used =
        positionsInUseBesides(folder.files(), project::kPdoCanOpenFile);
    device::PositionsInUse expected;
    for (const int position : {5, 9, 10})
        expected[0].set(static_cast<size_t>(position));
    expected[1].set(3);
    EXPECT_EQ(used, expected);
}

// Unlike positionsInUseBesides, readDataMap fails as a whole on one truncated file rather than
// skipping it.
TEST(DataMap, FileThatCannotBeReadFails) {
    ProjectFolder folder;
    folder.write(QStringLiteral("PDO_CANopen.xml"), "<PDO_CANopen><Receive_PDO>");
    EXPECT_FALSE(readDataMap(folder.files()).ok());
}

// Gives a receive-PDO put whose row defaults to 1; the conflict test passes another row so that
// two puts of one bit come from different rows.
Use put(Array array, int position, std::uint8_t bits = kWholeByte, int row = 1) {
    return {array, position, bits, Access::Put, Table::ReceivePdo, row, 1, 0, 0, {}};
}
// Gives a slave-to-master take from row 1; only array, position and bits matter to the unfed
// checks.
Use take(Array array, int position, std::uint8_t bits = kWholeByte) {
    return {array, position, bits, Access::Take, Table::SlaveToMaster, 1, 1, 0, 0, {}};
}

// A put conflicts with the first put of each bit it overwrites, not with every earlier one.
TEST(DataMap, ConflictsAreOverlappingPutsOfOnePosition) {
    // Indices: 0 In 0 bit 0x01; 1 In 0 bit 0x02; 2 Out 0; 3 In 0 bit 0x02 row 2; 4 In 1; 5 In 0
    // whole byte. Put 3 overwrites 0x02, first put by 1, giving {1,3}. Put 5 overwrites 0x01
    // (first put by 0) and 0x02 (first put by 1), giving {0,5} and {1,5}, but not {3,5}.
    const DataMap map{{put(Array::In, 0, 0x01), put(Array::In, 0, 0x02), put(Array::Out, 0),
                       put(Array::In, 0, 0x02, 2), put(Array::In, 1), put(Array::In, 0)}};
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (const Conflict& conflict : conflicts(map))
        found.emplace_back(conflict.first, conflict.second);
    // Pairs are listed in order of the later put, and within one put by the earlier index.
    const std::vector<std::pair<std::size_t, std::size_t>> expected = {{1, 3}, {0, 5}, {1, 5}};
    EXPECT_EQ(found, expected);
    const UseMarks marks = marksOf(map);
    // Puts 2 and 4 are unmarked: 2 is in the other array and 4 is at another position, so neither
    // overlaps.
    EXPECT_EQ(marks.conflict, (std::vector<bool>{true, true, false, true, false, true}));
}

TEST(DataMap, ConflictsGrowWithThePutsNotTheirPairs) {
    DataMap map;
    // 2000 puts of one whole byte. Pairing each put only with the first put of its bits gives 1999
    // conflicts, where all pairs would give 1999000.
    for (int row = 0; row < 2000; ++row)
        map.uses.push_back(put(Array::In, 0));
    EXPECT_EQ(conflicts(map).size(), 1999u);
}

TEST(DataMap, UnfedTakesAreBitsNoUsePuts) {
    // Take 1 is fed by put 0 on bit 0x01. Take 2 reads bit 0x02, which no put writes. Take 3 is in
    // Out, where nothing is put. Take 5 reads bit 0x80 of position 5, which the whole-byte put 4
    // covers.
    const DataMap map{{put(Array::In, 0, 0x01), take(Array::In, 0, 0x01), take(Array::In, 0, 0x02),
                       take(Array::Out, 0), put(Array::In, 5), take(Array::In, 5, 0x80)}};
    EXPECT_EQ(unfedTakes(map), (std::vector<std::size_t>{2, 3}));

    const ArraySummary in = summarize(map, Array::In);
    // Position 0 counts as unfed if any of its takes is unfed, even though bit 0x01 is fed there.
    EXPECT_TRUE(in[0].unfed);
    EXPECT_FALSE(in[0].conflict);
    // The summary of a position lists every use touching it, puts and takes alike, in map order.
    EXPECT_EQ(in[0].uses, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FALSE(in[5].unfed);
    EXPECT_FALSE(in[1].used());
    EXPECT_TRUE(summarize(map, Array::Out)[0].unfed);
}

}  // namespace
}  // namespace tessellor::data_map
