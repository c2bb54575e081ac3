/*
 * Gathers, for each device the network file keeps, the project rows that talk to it and the
 * network findings about it. networkReport reads the devices and the data map, matches each PDO or
 * SDO client row once to its peer device, and then gives each finding of networkFindings to every
 * report it concerns.
 */
#include "lint/network_report.h"

#include <algorithm>
#include <set>

#include "base/hex_text.h"
#include "lint/network_rules.h"
#include "project/network_file.h"

namespace tessellor::lint {
namespace {

using data_map::Table;

bool talksToDevices(Table table) {
    const data_map::Kind kind = data_map::kindOf(table);
    return kind == data_map::Kind::Pdo || kind == data_map::Kind::Client;
}

QString identifierText(const data_map::Use& use) {
    if (data_map::kindOf(use.table) == data_map::Kind::Pdo)
        return hexText(use.identifier, 3, u"0x");
    // For an SDO request the identifier holds the index above the low byte and the sub-index in
    // it, so 0x100A02 reads as 0x100A:02; a PDO shows its COB-ID in three digits.
    return hexText(use.identifier >> 8, 4, u"0x") + u':' + hexText(use.identifier & 0xFF, 2);
}

// True when `finding` is about the device's row of the network file or one of `rows`.
bool concerns(const Finding& finding, const DeviceReport& report) {
    // A finding on the network file is matched by row alone, that row being the device's own row
    // there.
    if (finding.file == QLatin1String(project::kNetworkFile.fileName))
        return finding.row == report.device.row;
    return std::any_of(report.rows.begin(), report.rows.end(), [&](const DeviceRow& row) {
        const data_map::TableSource& source = data_map::sourceOf(row.table);
        return finding.file == QLatin1String(source.fileName()) &&
               finding.section == QLatin1String(source.sectionName()) && finding.row == row.row;
    });
}

}  // namespace

Result<std::vector<DeviceReport>> networkReport(const ProjectFiles& files) {
    const Result<std::vector<KeptDevice>> kept = readNetwork(files.network);
    if (!kept)
        return kept.error();
    const Result<data_map::DataMap> map = data_map::readDataMap(files);
    if (!map)
        return map.error();
    std::vector<DeviceReport> reports;
    for (data_map::NetworkDevice& device : data_map::networkDevices(*kept))
        reports.push_back({std::move(device), {}, {}});
    // The devices are listed in the same order as reports, so the peer's pointer offset in this
    // list is its report's index.
    std::vector<data_map::NetworkDevice> devices;
    for (const DeviceReport& report : reports)
        devices.push_back(report.device);
    std::set<std::pair<Table, int>> seen;
    for (const data_map::Use& use : map->uses) {
        // Only PDO and client rows are looked at, each table and row once even when it has several
        // uses.
        if (!talksToDevices(use.table) || !seen.insert({use.table, use.row}).second)
            continue;
        const std::optional<data_map::Peer> peer =
            data_map::peerOf(devices, use.table, use.identifier, use.node);
        if (!peer)
            continue;
        QString what = peer->pdo ? peer->pdo->name() : QString();
        if (!peer->pdo) {
            // Without a PDO the peer is an SDO object, looked up by index and sub-index; the text
            // stays empty when the device has no such object.
            if (const eds::EdsVariable* object = peer->device->device->variable(
                    static_cast<quint16>(use.identifier >> 8), static_cast<quint8>(use.identifier)))
                what = object->name;
        }
        const auto at = static_cast<size_t>(peer->device - devices.data());
        reports[at].rows.push_back({use.table, use.row, identifierText(use), what});
    }
    for (const Finding& finding : networkFindings(files)) {
        for (DeviceReport& report : reports) {
            if (concerns(finding, report))
                report.findings.push_back(finding);
        }
    }
    return reports;
}

}  // namespace tessellor::lint
