// A project folder as a user, a script or another program left it, through everything that
// reads a whole project: the data map with its text, JSON and page, the project check, the
// device image built in memory and decoded again, and the EDS and ESI.
//
// The input holds the six project files in the order of ProjectFiles::ownFiles() (ParGen.xml,
// EtherCAT_Slave.xml, EtherCAT_Slave_Group.xml, PDO_CANopen.xml, SDO_Client_CANopen.xml,
// SDO_Server_CANopen.xml), then the network file CANopen_Network.xml with the kept devices,
// separated by lines that hold only "%%". A file whose part is empty or missing is left out of
// the folder; parts after the seventh are ignored.

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QTime>
#include <cstddef>
#include <cstdint>

#include "app/xml_file.h"
#include "descriptions/eds_writer.h"
#include "descriptions/esi_writer.h"
#include "eds/eds_device.h"
#include "eds/eds_pdos.h"
#include "fuzz_support.h"
#include "image/image_builder.h"
#include "image/image_decoder.h"
#include "lint/network_report.h"
#include "lint/project_check.h"
#include "map/data_map.h"
#include "map/map_page.h"
#include "map/map_report.h"

namespace tessellor {
namespace {

const QByteArray kSeparator = QByteArrayLiteral("\n%%\n");
const QDateTime kWhen(QDate(2024, 3, 7), QTime(14, 30));

// The project folder inside the scratch folder, its files written afresh from `input`.
ProjectFiles writeProject(const QByteArray& input) {
    const QString folder = fuzz::scratchFolder().filePath(QStringLiteral("project"));
    QDir().mkpath(folder);
    const ProjectFiles files = projectFilesIn(folder);
    QStringList paths;
    for (const QString& path : files.ownFiles())
        paths << path;
    paths << files.network;
    qsizetype from = 0;
    for (const QString& path : paths) {
        qsizetype end = from <= input.size() ? input.indexOf(kSeparator, from) : -1;
        if (end < 0)
            end = input.size();
        const QByteArray part = from < end ? input.sliced(from, end - from) : QByteArray();
        from = end + kSeparator.size();
        if (part.isEmpty())
            QFile::remove(path);
        else
            fuzz::writeFile(path, part);
    }
    return files;
}

void dataMap(const ProjectFiles& files) {
    const Result<data_map::DataMap> map = data_map::readNamedDataMap(files);
    if (!map) {
        map.error().render();
        return;
    }
    data_map::mapText(*map);
    QJsonDocument(data_map::mapJson(*map)).toJson();
    data_map::mapPage(*map, QStringLiteral("project"), kWhen);
}

void check(const ProjectFiles& files) {
    for (const lint::Finding& finding : lint::checkProject(files))
        finding.message.render();
    const Result<std::vector<lint::DeviceReport>> network = lint::networkReport(files);
    if (!network)
        network.error().render();
}

// An image the builder makes is one the device loads.
void deviceImage(const ProjectFiles& files) {
    const Result<image::DeviceImage> built = image::Build_Image(files);
    if (!built) {
        built.error().render();
        return;
    }
    const image::Inspection inspection =
        image::inspectImage(built->parameterBlock, built->tableRegion);
    fuzz::requireNone(inspection.problems, "a built image decodes without problems");
    QJsonDocument(inspection.image).toJson();
}

// The EDS this program writes reads back without a problem, its PDOs included.
void edsFile(const ProjectFiles& files) {
    const Generated text = generateEds(files, kWhen);
    if (!text) {
        text.error().render();
        return;
    }
    const Result<eds::EdsDevice> device = eds::readEds(*text);
    fuzz::require(device.ok(), "a written EDS reads back");
    fuzz::requireNone(device->problems, "a written EDS reads back without problems");
    const Result<eds::DevicePdos> pdos = eds::devicePdos(*device, 1);
    fuzz::require(pdos.ok(), "the PDOs of a written EDS read back");
    fuzz::requireNone(pdos->problems, "the PDOs of a written EDS read back without problems");
}

// The ESI this program writes is well-formed XML.
void esiFile(const ProjectFiles& files) {
    const Generated text = generateEsi(files);
    if (!text) {
        text.error().render();
        return;
    }
    pugi::xml_document document;
    const Status read = xml::loadFromBytes(*text, document);
    if (!read)
        std::fprintf(stderr, "%s\n", qPrintable(read.error().render()));
    fuzz::require(read.ok(), "a written ESI is well-formed XML");
}

}  // namespace
}  // namespace tessellor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessellor;
    const ProjectFiles files = writeProject(fuzz::inputBytes(data, size));
    dataMap(files);
    check(files);
    deviceImage(files);
    edsFile(files);
    esiFile(files);
    return 0;
}
