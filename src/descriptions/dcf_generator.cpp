#include "descriptions/dcf_generator.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "base/canopen_limits.h"
#include "base/hex_text.h"
#include "base/integer_text.h"
#include "descriptions/dcf_writer.h"
#include "eds/eds_device.h"
#include "eds/eds_pdos.h"
#include "project/general_parameters.h"
#include "project/network_file.h"
#include "project/network_texts.h"
#include "project/project_layouts.h"
#include "project/row_file.h"

namespace tessellor {
namespace {

namespace attribute = project::attribute;

// Bit 31 of a PDO's COB-ID entry: set, the PDO is not valid and the device neither sends nor
// takes its frames.
constexpr quint32 kInvalidPdo = 0x80000000;
// A PDO's mapping object lies 0x200 above its communication object.
constexpr quint16 kMappingOffset = 0x200;
constexpr quint8 kCobIdSubIndex = 1;

// The first row of each COB-ID in a section of PDO_CANopen.xml, by its number from 1.
using RowsByCobId = std::map<quint32, qsizetype>;
// Receive_PDO, Transmit_PDO.
using PdoRows = std::array<RowsByCobId, 2>;

Result<PdoRows> pdoRows(const QString& path) {
    PdoRows rows;
    const Result<std::optional<RowFile>> file =
        RowFile::loadIfPresent(path, project::kPdoCanOpenFile);
    if (!file)
        return file.error();
    if (!*file)
        return rows;
    for (const size_t section : {project::kReceivePdo, project::kTransmitPdo}) {
        for (const RowCursor& row : (*file)->section(section)) {
            const std::optional<std::int32_t> cobId = row.number(attribute::kCobId);
            if (cobId && *cobId >= 0 && *cobId <= canopen::kMaxCobId)
                rows[section].emplace(static_cast<quint32>(*cobId), row.number());
        }
    }
    return rows;
}

// The converter's bit rate in kbit/s; nothing when the general parameters choose none.
Result<std::optional<int>> converterBitRate(const QString& parGen) {
    const Result<par_gen::GeneralParameters> parameters = par_gen::GeneralParameters::load(parGen);
    if (!parameters)
        return parameters.error();
    return par_gen::bitRateKbits(parameters->bitRate());
}

// The line of the section that describes `index` sub-index `subIndex`, where its configured
// value goes; nothing when the file does not describe it in a section of its own (an entry of a
// compact array stands in its object's section).
std::optional<int> sectionLine(const eds::EdsDevice& device, quint16 index, quint8 subIndex) {
    const eds::EdsObject* object = device.object(index);
    const eds::EdsVariable* variable = device.variable(index, subIndex);
    if (!object || !variable)
        return std::nullopt;
    if (variable->line == object->line && object->variables.size() > 1)
        return std::nullopt;
    return variable->line;
}

// A value a PDO is configured with: the ParameterValue of `index` sub-index `subIndex`.
struct PdoValue {
    quint16 index;
    quint8 subIndex;
    QString value;
};

// The configured values of one device's PDOs.
class PdoConfiguration {
  public:
    PdoConfiguration(const eds::EdsDevice& device, const KeptDevice& kept,
                     std::vector<DeviceConfiguration::Value>& values)
        : device_(device), kept_(kept), values_(values) {}

    // Enables `pdo` on its COB-ID with the mapping the device file gives it, which row `row` of
    // `section` uses. Fails when the mapping is not in the file or a value has no section of its
    // own to go to.
    Status enable(const eds::EdsPdo& pdo, size_t section, qsizetype row) {
        const auto refused = [&] {
            return Message(texts::kDcfError)
                .value(QLatin1String(project::kPdoCanOpenFile.sections[section].tableName()))
                .text(texts::kDcfRow)
                .value(row)
                .text(texts::kDcfCobId)
                .value(hexText(pdo.cobId(), 3))
                .text(texts::kDcfIs)
                .value(pdo.name())
                .text(texts::kDcfOf)
                .append(deviceLabel(kept_));
        };
        if (pdo.mappingIncomplete || pdo.mapped.empty())
            return refused().text(texts::kDcfNoMapping);
        const auto mapping = static_cast<quint16>(pdo.communicationIndex + kMappingOffset);
        std::vector<PdoValue> values{{pdo.communicationIndex, kCobIdSubIndex,
                                      hexText(*pdo.cobIdEntry & ~kInvalidPdo, 3, u"0x")},
                                     {mapping, 0, QString::number(pdo.mapped.size())}};
        for (const eds::MappedObject& object : pdo.mapped) {
            const quint32 entry = quint32{object.index} << 16 | quint32{object.subIndex} << 8 |
                                  static_cast<quint32>(object.bits);
            values.push_back(
                {mapping, static_cast<quint8>(values.size() - 1), hexText(entry, 8, u"0x")});
        }
        for (const PdoValue& value : values) {
            if (!sectionLine(device_, value.index, value.subIndex))
                return refused()
                    .text(texts::kDcfNoSection1)
                    .value(hexText(value.index, 4))
                    .text(texts::kDcfNoSection2)
                    .value(value.subIndex)
                    .text(texts::kDcfNoSection3);
        }
        for (const PdoValue& value : values)
            add(value);
        return {};
    }

    // Disables `pdo`: its COB-ID entry with the invalid bit set. A PDO whose file has no
    // section for the entry is left as the file describes it.
    void disable(const eds::EdsPdo& pdo) {
        add({pdo.communicationIndex, kCobIdSubIndex,
             hexText(pdo.cobIdEntry.value_or(0) | kInvalidPdo, 8, u"0x")});
    }

  private:
    void add(const PdoValue& value) {
        if (const std::optional<int> line = sectionLine(device_, value.index, value.subIndex))
            values_.push_back({*line, value.value});
    }

    const eds::EdsDevice& device_;
    const KeptDevice& kept_;
    std::vector<DeviceConfiguration::Value>& values_;
};

}  // namespace

Generated generateDcf(const ProjectFiles& files, int nodeId) {
    const Result<std::vector<KeptDevice>> network = readNetwork(files.network);
    if (!network)
        return network.error();
    const auto kept = std::find_if(network->begin(), network->end(),
                                   [&](const KeptDevice& one) { return one.nodeId == nodeId; });
    if (kept == network->end())
        return Message(texts::kDcfNoDevice).value(nodeId);
    const Result<eds::EdsDevice> device = eds::readEds(kept->file);
    const Result<eds::DevicePdos> pdos =
        device ? eds::devicePdos(*device, nodeId) : Result<eds::DevicePdos>(device.error());
    if (!pdos)
        return Message(texts::kDcfUnreadable1)
            .append(deviceLabel(*kept))
            .text(texts::kDcfUnreadable2)
            .append(pdos.error());
    const Result<PdoRows> rows = pdoRows(files.pdoCanOpen);
    if (!rows)
        return rows.error();
    const Result<std::optional<int>> bitRate = converterBitRate(files.parGen);
    if (!bitRate)
        return bitRate.error();

    DeviceConfiguration configuration{nodeId, kept->name, *bitRate, {}};
    PdoConfiguration configured(*device, *kept, configuration.values);
    for (const eds::EdsPdo& pdo : pdos->pdos) {
        // What the device transmits, the converter receives.
        const size_t section = pdo.deviceTransmits ? project::kReceivePdo : project::kTransmitPdo;
        const RowsByCobId& used = (*rows)[section];
        const auto row =
            pdo.cobIdEntry && !pdo.extendedFrame() ? used.find(pdo.cobId()) : used.end();
        if (row == used.end()) {
            configured.disable(pdo);
            continue;
        }
        if (const Status enabled = configured.enable(pdo, section, row->second); !enabled)
            return enabled.error();
    }
    return configuredDeviceFile(kept->file, configuration);
}

}  // namespace tessellor
