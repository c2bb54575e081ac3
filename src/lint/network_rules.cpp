/*
 * Checks the project's CANopen tables against the devices the network file keeps and yields
 * warnings. networkFindings reads the devices once, warns about each one without a device and
 * drops it, then runs three checks in turn: node IDs and bit rate, PDO senders and lengths, and
 * SDO requests. The PDO check builds a map from COB-ID to its senders, devices first, then the
 * converter's services, then its transmit rows, and that order decides where a clash is reported.
 */
#include "lint/network_rules.h"

#include <QFileInfo>
#include <map>

#include "base/canopen_limits.h"
#include "base/hex_text.h"
#include "base/integer_text.h"
#include "eds/eds_device.h"
#include "eds/eds_pdos.h"
#include "lint/lint_texts.h"
#include "lint/rules.h"
#include "map/network_devices.h"
#include "project/general_parameters.h"
#include "project/network_file.h"
#include "project/network_texts.h"
#include "project/project_layouts.h"

namespace tessellor::lint {
namespace {

namespace attribute = project::attribute;

// The COB-IDs every node sends on for its own services, from its node ID.
constexpr int kEmergencyBase = 0x080;
// A node's SDO answers go out on 0x580 plus its node ID, so node 5 answers on 0x585.
constexpr int kSdoAnswerBase = 0x580;
// Node 5's heartbeat goes out on 0x705.
constexpr int kHeartbeatBase = 0x700;

using data_map::NetworkDevice;
using Node = NetworkDevice;

// A warning about the row of the network file that keeps `node`.
Finding deviceWarning(const char* rule, const Node& node, const Message& what) {
    // The finding names the node ID attribute of the network file's first section, at the row that
    // keeps the device.
    const QString section = QString::fromLatin1(project::kNetworkFile.sections[0].name());
    return {Severity::Warning,
            rule,
            QString::fromLatin1(project::kNetworkFile.fileName),
            section,
            node.row,
            QString::fromLatin1(attribute::kNodeId),
            Message(texts::kLintSection)
                .value(section)
                .text(texts::kLintRow)
                .value(node.row)
                .text(texts::kLintColon)
                .append(what)};
}

Message cobIdText(int cobId) {
    // The COB-ID is written in three hexadecimal digits.
    return Message(texts::kCobId).value(hexText(static_cast<std::uint32_t>(cobId), 3));
}

// The devices of the network file that can be read; a warning for each that cannot.
std::vector<Node> readNodes(const std::vector<KeptDevice>& kept, Findings& findings) {
    std::vector<Node> nodes = data_map::networkDevices(kept);
    for (const Node& node : nodes) {
        if (!node.device) {
            findings.push_back(deviceWarning(rules::kNetworkDeviceUnreadable, node,
                                             Message(texts::kNetworkDevice)
                                                 .append(node.label())
                                                 .text(texts::kNetworkUnreadable)
                                                 .append(node.unreadable)));
        }
    }
    // Devices that cannot be read are removed after their warnings, so every node passed on has a
    // device.
    std::erase_if(nodes, [](const Node& node) { return !node.device; });
    return nodes;
}

void checkNodes(const ProjectFiles& files, const std::vector<Node>& nodes, Findings& findings) {
    const std::optional<int> own = par_gen::converterNodeId(files.parGen);
    const Result<par_gen::GeneralParameters> parameters =
        par_gen::GeneralParameters::load(files.parGen);
    // When ParGen.xml cannot be loaded the bit rate is kNoBitRate, and the bit-rate check below is
    // skipped whenever bitRateKbits gives nothing for it.
    const int bitRate = parameters ? parameters->bitRate() : par_gen::kNoBitRate;
    for (const Node& node : nodes) {
        // An empty optional never equals an int, so without a converter node ID no node is
        // reported as the own one.
        if (own == node.kept.nodeId) {
            findings.push_back(deviceWarning(rules::kNetworkNodeTwice, node,
                                             Message(texts::kNetworkDevice)
                                                 .append(node.label())
                                                 .text(texts::kNetworkIsOwnNode)));
        }
        const std::optional<int> kbits = par_gen::bitRateKbits(bitRate);
        // No warning comes when the chosen rate has no kbit value or the device lists no bit
        // rates.
        if (!kbits || node.device->bitRates.empty())
            continue;
        // The chosen rate's entry text is looked up at the position given by the stored bit rate
        // value.
        const QString chosen =
            QString::fromLatin1(par_gen::kBitRateEntries[static_cast<size_t>(bitRate)]);
        if (std::find(node.device->bitRates.begin(), node.device->bitRates.end(), *kbits) ==
            node.device->bitRates.end()) {
            findings.push_back(deviceWarning(rules::kNetworkBitRate, node,
                                             Message(texts::kNetworkDevice)
                                                 .append(node.label())
                                                 .text(texts::kNetworkNoBitRate)
                                                 .value(chosen)));
        }
    }
}

// Who sends on each COB-ID: the devices' own services and transmitted PDOs, and the
// converter's, each once.
struct Sender {
    int node;  // 0: the converter
    Message what;
};
using Senders = std::map<int, std::vector<Sender>>;

// A node sends its emergency, SDO answers and heartbeat on the three bases plus its node ID; node
// 3 takes 0x083, 0x583 and 0x703.
void addServices(Senders& senders, int node, const Message& name) {
    senders[kEmergencyBase + node].push_back({node, Message(name).text(texts::kNetworkEmergency)});
    senders[kSdoAnswerBase + node].push_back({node, Message(name).text(texts::kNetworkSdoAnswers)});
    senders[kHeartbeatBase + node].push_back({node, Message(name).text(texts::kNetworkHeartbeat)});
}

// A row whose frame carries `bytes`, where the device's PDO on its COB-ID maps others.
Finding lengthWarning(const RowSection& section, const RowCursor& row, int cobId, int bytes,
                      const Node& node, const eds::EdsPdo& pdo) {
    return rowWarning(rules::kNetworkPdoLength, section, row, attribute::kDimension,
                      cobIdText(cobId)
                          .text(texts::kNetworkCarries)
                          .value(bytes)
                          .text(texts::kNetworkBytesBut)
                          .append(node.label())
                          .value(u' ' + pdo.name())
                          .text(texts::kNetworkMaps)
                          .value(pdo.bytes())
                          .text(texts::kNetworkBytes));
}

std::optional<int> cobIdOf(const RowCursor& row) {
    const std::optional<std::int32_t> cobId = readInt32(row.value(attribute::kCobId));
    // A COB-ID that does not read as an integer or lies outside 0 to kMaxCobId gives nothing, so
    // its row never matches and is skipped.
    return cobId && *cobId >= 0 && *cobId <= canopen::kMaxCobId ? cobId : std::nullopt;
}

// True when a Receive PDO row listens to `cobId`.
bool receivedOn(const RowSection& received, int cobId) {
    for (const RowCursor& row : received) {
        if (cobIdOf(row) == cobId)
            return true;
    }
    return false;
}

void checkPdos(const ProjectFiles& files, const std::vector<Node>& nodes, Findings& findings) {
    const std::optional<RowFile> pdoFile =
        rowsIfReadable(files.pdoCanOpen, project::kPdoCanOpenFile);
    Senders senders;
    for (const Node& node : nodes) {
        addServices(senders, node.kept.nodeId, node.label());
        for (const eds::EdsPdo& pdo : node.pdos) {
            // A PDO the file disables sends only once the device's DCF enables it for a row.
            const bool used = pdoFile && receivedOn(pdoFile->section(project::kReceivePdo),
                                                    static_cast<int>(pdo.cobId()));
            if (pdo.deviceTransmits && (pdo.enabled() || used))
                senders[static_cast<int>(pdo.cobId())].push_back(
                    {node.kept.nodeId, Message(node.label()).value(u' ' + pdo.name())});
        }
    }
    // The converter's services come after all devices, so a device on the same COB-ID stands first
    // in that list.
    if (const std::optional<int> own = par_gen::converterNodeId(files.parGen))
        addServices(senders, *own, Message(texts::kNetworkConverter));
    // The row checks below need the PDO file; without it this pass gives no finding.
    if (!pdoFile)
        return;
    const RowSection& received = pdoFile->section(project::kReceivePdo);
    for (const RowCursor& row : received) {
        const std::optional<int> cobId = cobIdOf(row);
        if (!cobId)
            continue;
        // The first node for which pdoOn with true gives a PDO on this COB-ID is taken as the
        // row's sender; later nodes are not looked at.
        const Node* sender = nullptr;
        const eds::EdsPdo* pdo = nullptr;
        for (const Node& node : nodes) {
            if ((pdo = node.pdoOn(static_cast<std::uint32_t>(*cobId), true))) {
                sender = &node;
                break;
            }
        }
        if (!sender) {
            findings.push_back(rowWarning(rules::kNetworkPdoNoSender, received, row,
                                          attribute::kCobId,
                                          cobIdText(*cobId).text(texts::kNetworkNoProducer)));
            continue;
        }
        const std::optional<std::int32_t> bytes = readInt32(row.value(attribute::kDimension));
        // A length that does not read as an integer is not compared.
        if (bytes && *bytes != pdo->bytes()) {
            findings.push_back(lengthWarning(received, row, *cobId, *bytes, *sender, *pdo));
        }
    }
    const RowSection& sent = pdoFile->section(project::kTransmitPdo);
    for (const RowCursor& row : sent) {
        const std::optional<int> cobId = cobIdOf(row);
        if (!cobId)
            continue;
        // The list is copied before this row adds itself, so others holds the devices, the
        // converter's services and earlier transmit rows on this COB-ID; operator[] makes an empty
        // entry for a new COB-ID.
        const std::vector<Sender> others = senders[*cobId];
        if (!others.empty()) {
            // Only the first other sender is named, however many share the COB-ID.
            findings.push_back(rowWarning(rules::kNetworkCobIdTwoSenders, sent, row,
                                          attribute::kCobId,
                                          cobIdText(*cobId)
                                              .text(texts::kNetworkSentBy)
                                              .text(texts::kNetworkConverter)
                                              .text(texts::kNetworkTransmitRow)
                                              .value(row.number())
                                              .text(texts::kNetworkAndBy)
                                              .append(others.front().what)));
        }
        // Adding the row makes a later transmit row on the same COB-ID clash with it, and marks it
        // as node 0 for the device pass below.
        senders[*cobId].push_back({0, Message(texts::kNetworkConverter)
                                          .text(texts::kNetworkTransmitRow)
                                          .value(row.number())});
        const std::optional<std::int32_t> bytes = readInt32(row.value(attribute::kDimension));
        // Each node for which pdoOn with false gives a PDO on this COB-ID is compared, so a length
        // mismatch can be reported once per such node.
        for (const Node& node : nodes) {
            const eds::EdsPdo* pdo = node.pdoOn(static_cast<std::uint32_t>(*cobId), false);
            if (pdo && bytes && *bytes != pdo->bytes()) {
                findings.push_back(lengthWarning(sent, row, *cobId, *bytes, node, *pdo));
            }
        }
    }
    // Two nodes on one COB-ID, among the devices and the converter's services: said at the device
    // that comes second.
    for (const Node& node : nodes) {
        // A clash is reported at a node only when it is the list's second sender and the first is
        // neither a converter transmit row, marked 0, nor the same node ID. For example, device
        // 3's emergency on 0x083 and device 5's PDO on 0x083 give one warning at device 5.
        for (const auto& [cobId, list] : senders) {
            // A node ID used twice is said once, as such.
            if (list.size() < 2 || list[1].node != node.kept.nodeId || list[0].node == 0 ||
                list[0].node == list[1].node)
                continue;
            findings.push_back(deviceWarning(rules::kNetworkCobIdTwoSenders, node,
                                             cobIdText(cobId)
                                                 .text(texts::kNetworkSentBy)
                                                 .append(list[0].what)
                                                 .text(texts::kNetworkAndBy)
                                                 .append(list[1].what)));
        }
    }
}

void checkRequests(const ProjectFiles& files, const std::vector<Node>& nodes, Findings& findings) {
    // Without a readable SDO client file there is nothing to check.
    const std::optional<RowFile> client =
        rowsIfReadable(files.sdoClientCanOpen, project::kSdoClientCanOpenFile);
    if (!client)
        return;
    for (const int table : {project::kSdoRead, project::kSdoWrite}) {
        const RowSection& section = client->section(static_cast<size_t>(table));
        for (const RowCursor& row : section) {
            const std::optional<std::int32_t> nodeId = readInt32(row.value(attribute::kDeviceId));
            const std::optional<std::int32_t> index = readInt32(row.value(attribute::kIndex));
            const std::optional<std::int32_t> sub = readInt32(row.value(attribute::kSubIndex));
            const std::optional<std::int32_t> bytes = readInt32(row.value(attribute::kNByte));
            const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const Node& kept) {
                return nodeId == kept.kept.nodeId;
            });
            // A row whose device ID matches no kept node, or whose index or sub-index is missing
            // or outside 0 to 0xFFFF and 0 to 0xFF, is passed over.
            if (node == nodes.end() || !index || !sub || *index < 0 || *index > 0xFFFF ||
                *sub < 0 || *sub > 0xFF)
                continue;
            const Message object =
                Message(texts::kNetworkObject)
                    .value(hexText(static_cast<std::uint32_t>(*index), 4, u"0x") + u':' +
                           hexText(static_cast<std::uint32_t>(*sub), 2))
                    .text(texts::kNetworkOf)
                    .append(node->label());
            const eds::EdsVariable* variable =
                node->device->variable(static_cast<quint16>(*index), static_cast<quint8>(*sub));
            // An object the device lacks is reported and ends the row's checks.
            if (!variable) {
                findings.push_back(rowWarning(rules::kNetworkSdoObject, section, row,
                                              attribute::kIndex,
                                              Message(object).text(texts::kNetworkNoObject)));
                continue;
            }
            // Sizes are compared only when the row's byte count reads and the object reports a
            // size above zero.
            if (bytes && variable->sizeInBytes() > 0 && *bytes != variable->sizeInBytes()) {
                findings.push_back(rowWarning(rules::kNetworkSdoSize, section, row,
                                              attribute::kNByte,
                                              Message(object)
                                                  .text(texts::kNetworkHolds)
                                                  .value(variable->sizeInBytes())
                                                  .text(texts::kNetworkRequestCarries)
                                                  .value(*bytes)));
            }
            // An object of unknown access is not checked for reading or writing.
            if (!variable->access)
                continue;
            // Read rows need a readable object and write rows a writable one.
            const bool reads = table == project::kSdoRead;
            if (reads ? !eds::isReadable(*variable->access) : !eds::isWritable(*variable->access)) {
                findings.push_back(
                    rowWarning(rules::kNetworkSdoAccess, section, row, attribute::kIndex,
                               Message(object).text(reads ? texts::kNetworkNotReadable
                                                          : texts::kNetworkNotWritable)));
            }
        }
    }
}

}  // namespace

Findings networkFindings(const ProjectFiles& files) {
    Findings findings;
    const Result<std::vector<KeptDevice>> kept = readNetwork(files.network);
    // A network file that cannot be read, or keeps no device, gives no warnings.
    if (!kept || kept->empty())
        return findings;
    const std::vector<Node> nodes = readNodes(*kept, findings);
    checkNodes(files, nodes, findings);
    checkPdos(files, nodes, findings);
    checkRequests(files, nodes, findings);
    return findings;
}

}  // namespace tessellor::lint
