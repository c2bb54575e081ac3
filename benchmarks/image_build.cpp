// Builds the device image of the largest project the editors write, next to the time pugixml
// alone and expat alone need to parse the same six files and the time the program's strict
// loader needs; then checks the same project as `tessellor-cli check` does, maps its routing as
// `tessellor-cli map` does, and looks for the warnings an editor lists while the user types.
#include <benchmark/benchmark.h>

#include <expat.h>

#include <QFile>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "app/xml_file.h"
#include "editors/sdo_server_editor.h"
#include "image/image_builder.h"
#include "lint/editor_warnings.h"
#include "lint/project_check.h"
#include "map/map_analysis.h"
#include "project/project_store.h"

namespace {

using tessellor::xml::ProjectFileWriter;

QString number(int value) {
    return QString::number(value);
}

void writeParGen(const QString& path) {
    ProjectFileWriter file("Par_Gen");
    const std::pair<const char*, const char*> elements[] = {
        {"Eth_Conn_Device_Name", "converter-hall-7"},
        {"Eth_Conn_Enable_DNS", "1"},
        {"EtherCAT_Slave_Revision_Number", "4294967295"},
        {"EtherCAT_Slave_Name", "line7converter"},
        {"EtherCAT_Slave_Node_Address", "12"},
        {"CANopen_IDDev", "5"},
        {"CANopen_BAUDRATE", "6"},
        {"Ethernet_IP1", "10"},
        {"Ethernet_EN_GAT", "1"}};
    for (const auto& [name, text] : elements)
        ProjectFileWriter::addTextElement(file.root(), name, QString::fromLatin1(text));
    if (!file.save(path))
        std::abort();
}

void writeSdoFile(const QString& path, const char* root, int rows, bool client) {
    ProjectFileWriter file(root);
    for (const char* sectionName : {"SDO_Read", "SDO_Write"}) {
        const pugi::xml_node section = file.addSection(sectionName);
        for (int i = 0; i < rows; ++i) {
            const pugi::xml_node row = ProjectFileWriter::addRow(
                section, {{"Index", "0x" + QString::number(0x2000 + i, 16)},
                          {"SubIndex", number(i % 256)},
                          {"NByte", "4"},
                          {"Address_B1", number(i % 1496)},
                          {"Address_B2", number(i % 1496 + 1)},
                          {"Address_B3", number(i % 1496 + 2)},
                          {"Address_B4", number(i % 1496 + 3)},
                          {"Mnemonic", "object " + number(i)}});
            if (client) {
                ProjectFileWriter::setAttribute(row, "Device_ID", number(i % 127 + 1));
                ProjectFileWriter::setAttribute(row, "Poll_Time", "100");
                ProjectFileWriter::setAttribute(row, "TimeOut", "1000");
                ProjectFileWriter::setAttribute(row, "On_Change", "Y");
            }
        }
    }
    if (!file.save(path))
        std::abort();
}

void writePdoFile(const QString& path) {
    ProjectFileWriter file("PDO_CANopen");
    for (const char* sectionName : {"Receive_PDO", "Transmit_PDO"}) {
        const pugi::xml_node section = file.addSection(sectionName);
        for (int i = 0; i < 30; ++i) {
            const pugi::xml_node row = ProjectFileWriter::addRow(
                section, {{"COB-ID", "0x" + QString::number(0x181 + i, 16)}, {"Dimension", "8"}});
            for (int k = 1; k <= 8; ++k) {
                ProjectFileWriter::setAttribute(row, ("Address_B" + std::to_string(k)).c_str(),
                                                number(8 * i + k));
            }
            ProjectFileWriter::setAttribute(row, "TimeOut", "500");
            ProjectFileWriter::setAttribute(row, "Send_Time", "100");
            ProjectFileWriter::setAttribute(row, "On_Change", "N");
        }
    }
    if (!file.save(path))
        std::abort();
}

// 256 variables per direction with names; the Slave To Master ones with initial values of
// every kind. Strings and arrays are kept short enough for the image to hold them all.
void writeVariables(const QString& path) {
    const char* types[] = {"Bool",   "Int8",   "Int16",   "Int32",  "UInt8",
                           "UInt16", "UInt32", "Float32", "String", "Array"};
    const char* initialValues[] = {"1",      "-5",         "300",  "-70000",   "200",
                                   "0x1234", "4000000000", "3.25", "conveyor", "0A1B2C3D"};
    ProjectFileWriter file("EtherCAT_Slave");
    const pugi::xml_node variables = file.addSection("EtherCAT_Slave_Variables");
    for (const char* sectionName : {"EtherCAT_Slave_To_Master", "EtherCAT_Master_To_Slave"}) {
        const bool toMaster = QByteArray(sectionName) == "EtherCAT_Slave_To_Master";
        const pugi::xml_node section = file.addSection(variables, sectionName);
        for (int i = 0; i < 256; ++i) {
            const pugi::xml_node row = ProjectFileWriter::addRow(
                section, {{"Enable", "Y"},
                          {"Type", types[i % 10]},
                          {"Length", i % 10 >= 8 ? "16" : "4"},
                          {"Name", QStringLiteral("%1_variable_%2").arg(sectionName).arg(i)}});
            if (toMaster)
                ProjectFileWriter::setAttribute(row, "InitValue", initialValues[i % 10]);
            ProjectFileWriter::setAttribute(row, "Position", number(i * 4));
            ProjectFileWriter::setAttribute(row, "BitStart", "0");
            ProjectFileWriter::setAttribute(row, "Mnemonic", "description " + number(i));
        }
    }
    if (!file.save(path))
        std::abort();
}

void writeGroups(const QString& path) {
    ProjectFileWriter file("PROFINET_Master_to_Modbus_TCP_Master");
    for (const char* sectionName : {"Slave_to_Master", "Master_to_Slave"}) {
        const pugi::xml_node section = file.addSection(sectionName);
        for (int i = 0; i < 16; ++i) {
            ProjectFileWriter::addRow(section, {{"Group_Name", "Group number " + number(i)},
                                                {"Num_Variables", "16"},
                                                {"Mnemonic", "group " + number(i)}});
        }
    }
    if (!file.save(path))
        std::abort();
}

struct LargestProject {
    QTemporaryDir folder;
    tessellor::ProjectFiles files = tessellor::projectFilesIn(folder.path());

    LargestProject() {
        writeParGen(files.parGen);
        writeSdoFile(files.sdoServerCanOpen, "SDO_Server_CANopen", 500, false);
        writeSdoFile(files.sdoClientCanOpen, "SDO_Client_CANopen", 256, true);
        writePdoFile(files.pdoCanOpen);
        writeVariables(files.etherCatSlave);
        writeGroups(files.etherCatSlaveGroup);
    }

    QStringList paths() const {
        return {files.parGen,     files.sdoServerCanOpen, files.sdoClientCanOpen,
                files.pdoCanOpen, files.etherCatSlave,    files.etherCatSlaveGroup};
    }
};

const LargestProject& largestProject() {
    static const LargestProject project;
    return project;
}

void BM_BuildImage(benchmark::State& state) {
    const LargestProject& project = largestProject();
    for (auto _ : state) {
        auto image = tessellor::image::Build_Image(project.files);
        if (!image) {
            state.SkipWithError(image.error().render().toStdString().c_str());
            break;
        }
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_BuildImage)->Unit(benchmark::kMicrosecond);

// The same six files parsed by pugixml with the options the program reads them with.
void BM_ParseSixFilesWithPugixml(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const QString& path : largestProject().paths())
        paths.push_back(path.toStdString());
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_declaration |
                                  pugi::parse_comments | pugi::parse_pi |
                                  pugi::parse_ws_pcdata_single;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_file(path.c_str(), kOptions));
        }
    }
}
BENCHMARK(BM_ParseSixFilesWithPugixml)->Unit(benchmark::kMicrosecond);

// The same six files, already in memory, parsed by expat without handlers.
void BM_ParseSixFilesWithExpat(benchmark::State& state) {
    std::vector<QByteArray> files;
    for (const QString& path : largestProject().paths()) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        files.push_back(file.readAll());
    }
    for (auto _ : state) {
        for (const QByteArray& bytes : files) {
            const XML_Parser parser = XML_ParserCreate(nullptr);
            benchmark::DoNotOptimize(
                XML_Parse(parser, bytes.constData(), static_cast<int>(bytes.size()), XML_TRUE));
            XML_ParserFree(parser);
        }
    }
}
BENCHMARK(BM_ParseSixFilesWithExpat)->Unit(benchmark::kMicrosecond);

// The same six files read by the program's loader: bounded regular-file reading, the
// well-formedness pass and pugixml's tree.
void BM_LoadSixFilesStrictly(benchmark::State& state) {
    const QStringList paths = largestProject().paths();
    for (auto _ : state) {
        for (const QString& path : paths) {
            pugi::xml_document document;
            benchmark::DoNotOptimize(tessellor::xml::load(path, document));
        }
    }
}
BENCHMARK(BM_LoadSixFilesStrictly)->Unit(benchmark::kMicrosecond);

// Every editor's checks, the three outputs' refusals and the warning rules.
void BM_CheckProject(benchmark::State& state) {
    const LargestProject& project = largestProject();
    std::size_t findings = 0;
    for (auto _ : state) {
        const tessellor::lint::Findings found = tessellor::lint::checkProject(project.files);
        findings = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckProject)->Unit(benchmark::kMillisecond);

// What the map adds once the files are read: the uses of the four files that address the
// arrays, the conflicts, the unfed positions and the pictures of both arrays.
void analyseMap(const tessellor::data_map::DataMap& map) {
    benchmark::DoNotOptimize(tessellor::data_map::conflicts(map));
    benchmark::DoNotOptimize(tessellor::data_map::unfedTakes(map));
    for (const tessellor::data_map::Array array : tessellor::data_map::kArrays)
        benchmark::DoNotOptimize(tessellor::data_map::summarize(map, array));
}

void BM_DataMapOfReadFiles(benchmark::State& state) {
    const auto files = tessellor::data_map::loadMapFiles(largestProject().files);
    std::size_t uses = 0;
    for (auto _ : state) {
        const tessellor::data_map::DataMap map = tessellor::data_map::dataMapOf(*files);
        analyseMap(map);
        uses = map.uses.size();
    }
    state.counters["uses"] = static_cast<double>(uses);
}
BENCHMARK(BM_DataMapOfReadFiles)->Unit(benchmark::kMicrosecond);

// The same from the files on: reading the four files strictly, then the map.
void BM_ReadDataMap(benchmark::State& state) {
    for (auto _ : state) {
        const auto map = tessellor::data_map::readDataMap(largestProject().files);
        analyseMap(*map);
    }
}
BENCHMARK(BM_ReadDataMap)->Unit(benchmark::kMicrosecond);

// What the SDO server editor does shortly after each change: the warnings of the project check
// about its rows as they stand, its file read from the tables instead of the disk.
void BM_EditorWarnings(benchmark::State& state) {
    tessellor::SdoServerEditor editor;
    if (!editor.open(largestProject().files).empty()) {
        state.SkipWithError("the SDO server file cannot be read");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(tessellor::lint::editorWarnings(editor));
}
BENCHMARK(BM_EditorWarnings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
