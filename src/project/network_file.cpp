/*
 * Reads and writes the network file that records the remote devices of a project. readNetwork
 * loads its single section through RowFile, checks the row count against the layout's capacity,
 * and turns each row into a device with deviceOf, which shares one set of node IDs across the rows
 * to refuse repeats. networkBytes writes the devices back sorted by node ID, each device file as
 * base64. keepDevice replaces or appends by node ID, and deviceLabel builds the name messages use.
 */
#include "project/network_file.h"

#include <QFileInfo>
#include <algorithm>
#include <set>

#include "app/xml_file.h"
#include "base/canopen_limits.h"
#include "project/network_texts.h"
#include "project/project_layouts.h"
#include "project/row_file.h"
#include "project/row_texts.h"

namespace tessellor {
namespace {

namespace attribute = project::attribute;

// The rows of the one section: the devices.
constexpr size_t kDevices = 0;

Result<KeptDevice> deviceOf(const RowCursor& row, std::set<int>& nodes) {
    KeptDevice device;
    const std::optional<std::int32_t> node = row.number(attribute::kNodeId);
    // The insert runs only for a valid node ID, and a repeat fails because the insert reports no
    // new element.
    if (!node || !canopen::isNodeId(*node) || !nodes.insert(*node).second)
        return row.valueError(attribute::kNodeId, texts::kNetworkNodeRefused);
    device.nodeId = *node;
    device.name = row.value(attribute::kName);
    // Only the last path part is kept; a folder in the stored value is dropped.
    device.fileName = QFileInfo(row.value(attribute::kFileName)).fileName();
    const QByteArray encoded = row.value(attribute::kFileContent).toLatin1();
    // Base64 takes four characters for three bytes.
    if (encoded.size() / 4 * 3 > kMaxKeptDeviceFile)
        return row.place().text(texts::kNetworkFileRefused);
    const auto decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return row.place().text(texts::kNetworkFileRefused);
    device.file = *decoded;
    return device;
}

}  // namespace

Result<std::vector<KeptDevice>> readNetwork(const QString& path) {
    const Result<std::optional<RowFile>> file = RowFile::loadIfPresent(path, project::kNetworkFile);
    if (!file)
        return file.error();
    std::vector<KeptDevice> devices;
    // A missing file is no error and gives an empty list.
    if (!*file)
        return devices;
    const RowSection& rows = (*file)->section(kDevices);
    // The row count is checked before any row is read.
    if (Status fits = rows.countFits(project::kNetworkFile.sections[kDevices].capacity); !fits)
        return fits.error();
    std::set<int> nodes;
    for (const RowCursor& row : rows) {
        Result<KeptDevice> device = deviceOf(row, nodes);
        if (!device)
            return device.error();
        devices.push_back(std::move(*device));
    }
    return devices;
}

QByteArray networkBytes(std::vector<KeptDevice> devices) {
    // The vector is taken by value, so sorting leaves the caller's order untouched; the file order
    // becomes node order.
    std::sort(devices.begin(), devices.end(), [](const KeptDevice& one, const KeptDevice& other) {
        return one.nodeId < other.nodeId;
    });
    xml::ProjectFileWriter writer(project::kNetworkFile.root);
    const pugi::xml_node section = writer.addSection(project::kNetworkFile.sections[kDevices].path);
    for (const KeptDevice& device : devices) {
        xml::ProjectFileWriter::addRow(
            section, {{attribute::kNodeId, QString::number(device.nodeId)},
                      {attribute::kName, device.name},
                      {attribute::kFileName, device.fileName},
                      {attribute::kFileContent, QString::fromLatin1(device.file.toBase64())}});
    }
    return writer.bytes();
}

Message deviceLabel(const QString& name, int nodeId) {
    return Message()
        .value(name)
        .text(texts::kNetworkNode)
        .value(nodeId)
        .text(texts::kNetworkNodeEnd);
}

void keepDevice(std::vector<KeptDevice>& devices, KeptDevice device) {
    // Matches by node ID alone; a replacement keeps the place of the device it replaces.
    const auto same = std::find_if(devices.begin(), devices.end(), [&](const KeptDevice& kept) {
        return kept.nodeId == device.nodeId;
    });
    if (same != devices.end())
        *same = std::move(device);
    else
        devices.push_back(std::move(device));
}

}  // namespace tessellor
