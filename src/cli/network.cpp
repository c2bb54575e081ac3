/*
 * Runs the network command. It first makes sure the project folder exists, then takes one report
 * per kept CANopen device from lint::networkReport. It writes the reports either as text or, when
 * --json appears anywhere among the operands, as a single JSON object whose "devices" array holds
 * one object per report. Both forms take their section names from sectionOf and their finding
 * formats from the check command's writeFinding and jsonFinding, so findings look the same as in
 * check.
 */
#include "cli/network.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/terminal_text.h"
#include "cli/check.h"
#include "cli/cli.h"
#include "lint/network_report.h"
#include "project/network_texts.h"

namespace tessellor::cli {
namespace {

using lint::DeviceReport;

// The section name comes from the source that the row's table maps to, so JSON and text name a
// row's section the same way.
QString sectionOf(const lint::DeviceRow& row) {
    return QString::fromLatin1(data_map::sourceOf(row.table).sectionName());
}

void writeText(QTextStream& out, const std::vector<DeviceReport>& reports) {
    // With no devices, a single "none" line is printed and the command still succeeds.
    if (reports.empty())
        out << Message(texts::kCliNetworkNone).render() << '\n';
    for (const DeviceReport& report : reports) {
        const data_map::NetworkDevice& device = report.device;
        Message line = device.label().text(texts::kCliNetworkFile).value(device.kept.fileName);
        // Vendor and product are added only when the device's description could be read; otherwise
        // the line stops at the file name.
        if (device.device) {
            line.value(QStringLiteral(", ") + device.device->vendorName + QStringLiteral(", ") +
                       device.device->productName);
        }
        // Labels, file names and vendor names come from project files, so every line passes
        // through terminalSafe before it reaches the terminal.
        out << terminalSafe(line.render()) << '\n';
        for (const lint::DeviceRow& row : report.rows) {
            out << "  "
                << terminalSafe(Message()
                                    .value(sectionOf(row))
                                    .text(texts::kCliNetworkRow)
                                    .value(row.row)
                                    .value(QStringLiteral(": ") + row.identifier +
                                           QStringLiteral(", ") + row.peer)
                                    .render())
                << '\n';
        }
        // Findings are indented under their device like its rows; writeFinding ends each one with
        // its own line break.
        for (const lint::Finding& finding : report.findings) {
            out << "  ";
            writeFinding(out, finding);
        }
    }
}

QJsonObject jsonReport(const DeviceReport& report) {
    const data_map::NetworkDevice& device = report.device;
    QJsonArray rows;
    for (const lint::DeviceRow& row : report.rows) {
        rows.append(QJsonObject{
            {QLatin1String("file"), QLatin1String(data_map::sourceOf(row.table).fileName())},
            {QLatin1String("section"), sectionOf(row)},
            {QLatin1String("row"), row.row},
            {QLatin1String("identifier"), row.identifier},
            {QLatin1String("peer"), row.peer}});
    }
    QJsonArray findings;
    for (const lint::Finding& finding : report.findings)
        findings.append(jsonFinding(finding));
    // The "readable" flag tells JSON readers whether a description was read, because "vendor" and
    // "product" are present only when it was.
    QJsonObject object{{QLatin1String("node"), device.kept.nodeId},
                       {QLatin1String("name"), device.kept.name},
                       {QLatin1String("file"), device.kept.fileName},
                       {QLatin1String("readable"), device.device.has_value()},
                       {QLatin1String("rows"), rows},
                       {QLatin1String("findings"), findings}};
    if (device.device) {
        object[QLatin1String("vendor")] = device.device->vendorName;
        object[QLatin1String("product")] = device.device->productName;
    }
    return object;
}

}  // namespace

int network(const QStringList& operands, QTextStream& out, QTextStream& err) {
    const std::optional<ProjectFiles> project = existingProject(operands[0], err);
    if (!project)
        return kFailure;
    const Result<std::vector<DeviceReport>> reports = lint::networkReport(*project);
    if (!reports) {
        err << reports.error().render() << Qt::endl;
        return kFailure;
    }
    if (operands.contains(QStringLiteral("--json"))) {
        QJsonArray devices;
        for (const DeviceReport& report : *reports)
            devices.append(jsonReport(report));
        out << QJsonDocument(QJsonObject{{QLatin1String("devices"), devices}})
                   .toJson(QJsonDocument::Indented);
    } else {
        writeText(out, *reports);
    }
    return kSuccess;
}

}  // namespace tessellor::cli
