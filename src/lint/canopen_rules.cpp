/*
 * Looks through the CANopen files for entries a master or EDS reader would likely misread.
 * checkPdoSection scans each PDO direction for reserved and repeated COB-IDs and returns where
 * each COB-ID first appears, and checkSentAndReceived then compares the two directions.
 * checkSdoClient compares request targets with the converter's node ID, and checkSdoServer groups
 * the server rows of both sections by object index before judging sub-index 0. A file
 * rowsIfReadable does not give, or a cell whose number is out of range, adds nothing here.
 */
#include "lint/canopen_rules.h"

#include <algorithm>
#include <map>

#include "base/canopen_limits.h"
#include "base/hex_text.h"
#include "base/integer_text.h"
#include "lint/lint_texts.h"
#include "lint/rules.h"
#include "project/general_parameters.h"
#include "project/project_layouts.h"

namespace tessellor::lint {
namespace {

namespace attribute = project::attribute;

// The CAN identifiers CANopen keeps for its own services, whatever the nodes' IDs.
struct ReservedRange {
    // Inclusive bounds: a COB-ID equal to either one is reserved.
    int first;
    int last;
    int purpose;
};
// clang-format off
constexpr ReservedRange kReservedCobIds[] = {
    {0x000, 0x000, texts::kPurposeNmt},
    {0x001, 0x07F, texts::kPurposeReserved},
    {0x080, 0x080, texts::kPurposeSync},
    {0x081, 0x0FF, texts::kPurposeEmergency},
    {0x100, 0x100, texts::kPurposeTime},
    {0x101, 0x180, texts::kPurposeReserved},
    {0x581, 0x5FF, texts::kPurposeSdoTransmit},
    {0x601, 0x67F, texts::kPurposeSdoReceive},
    {0x6E0, 0x6FF, texts::kPurposeReserved},
    {0x701, 0x77F, texts::kPurposeErrorControl},
    {0x780, canopen::kMaxCobId, texts::kPurposeLss},
};
// clang-format on

// A cell's number when it lies in min..max; the editors report any other text.
std::optional<int> numberIn(const RowCursor& row, const char* attribute, int min, int max) {
    // Text readInt32 cannot read and a number outside min..max both give nothing, so callers skip
    // the row without a finding of their own.
    const std::optional<std::int32_t> value = readInt32(row.value(attribute));
    if (!value || *value < min || *value > max)
        return std::nullopt;
    return *value;
}

// The row (from 1) where each COB-ID of a section first appears.
using CobIdRows = std::map<int, qsizetype>;

// Reserved and repeated COB-IDs of one direction.
CobIdRows checkPdoSection(const RowSection& section, Findings& findings) {
    CobIdRows firstRowOf;
    for (const RowCursor& row : section) {
        const std::optional<int> cobId = numberIn(row, attribute::kCobId, 0, canopen::kMaxCobId);
        if (!cobId)
            continue;
        // Built once per row and copied into each warning, so the reserved and duplicate messages
        // begin alike.
        const Message cobIdText = Message(texts::kCobId).value(hexText(*cobId, 3));
        // The ranges do not overlap, so a COB-ID gets at most one reserved warning: 0x5A0 lies
        // only in 0x581..0x5FF and is reported for SDO transmit, while 0x1A0 lies in none.
        for (const ReservedRange& range : kReservedCobIds) {
            if (*cobId >= range.first && *cobId <= range.last) {
                findings.push_back(rowWarning(
                    rules::kCobIdReserved, section, row, attribute::kCobId,
                    Message(cobIdText).text(texts::kCobIdReservedFor).text(range.purpose)));
            }
        }
        // emplace keeps the earliest row, so a COB-ID used three times gives two duplicate
        // warnings, both naming the first row; a reserved COB-ID is still recorded, so it can be
        // reported both ways.
        const auto [first, isFirst] = firstRowOf.emplace(*cobId, row.number());
        if (!isFirst) {
            findings.push_back(rowWarning(rules::kCobIdDuplicate, section, row, attribute::kCobId,
                                          Message(cobIdText)
                                              .text(texts::kCobIdAlsoInRow)
                                              .value(first->second)
                                              .text(texts::kCobIdCannotTell)));
        }
    }
    return firstRowOf;
}

// A frame has one producer: the converter cannot both send and receive one COB-ID.
void checkSentAndReceived(const RowSection& transmit, const CobIdRows& sent,
                          const CobIdRows& received, Findings& findings) {
    // Each shared COB-ID is reported once, at its first transmit row, naming its first receive
    // row.
    for (const auto& [cobId, row] : sent) {
        const auto receivedRow = received.find(cobId);
        if (receivedRow == received.end())
            continue;
        // The stored number counts rows from 1, so 1 is taken off to reach the transmit row it
        // came from.
        findings.push_back(rowWarning(rules::kCobIdBothWays, transmit, transmit.row(row - 1),
                                      attribute::kCobId,
                                      Message(texts::kCobId)
                                          .value(hexText(cobId, 3))
                                          .text(texts::kCobIdReceivedInRow)
                                          .value(receivedRow->second)
                                          .text(texts::kCobIdOneProducer)));
    }
}

void checkPdos(const QString& path, Findings& findings) {
    // Receive is checked before transmit, so its findings come first, then those of transmit, then
    // the shared COB-IDs.
    if (const std::optional<RowFile> file = rowsIfReadable(path, project::kPdoCanOpenFile)) {
        const CobIdRows received = checkPdoSection(file->section(project::kReceivePdo), findings);
        const RowSection& transmit = file->section(project::kTransmitPdo);
        const CobIdRows sent = checkPdoSection(transmit, findings);
        checkSentAndReceived(transmit, sent, received, findings);
    }
}

void checkSdoClient(const ProjectFiles& files, Findings& findings) {
    const std::optional<int> own = par_gen::converterNodeId(files.parGen);
    const std::optional<RowFile> file =
        rowsIfReadable(files.sdoClientCanOpen, project::kSdoClientCanOpenFile);
    // Without the converter's node ID or a readable client file there is nothing to compare.
    if (!own || !file)
        return;
    for (const auto sectionIndex : {project::kSdoRead, project::kSdoWrite}) {
        const RowSection& section = file->section(sectionIndex);
        for (const RowCursor& row : section) {
            // A DeviceId readInt32 cannot read gives an empty optional, which never equals the
            // engaged node ID, so such rows pass.
            if (readInt32(row.value(attribute::kDeviceId)) == own) {
                findings.push_back(rowWarning(
                    rules::kOwnNodeId, section, row, attribute::kDeviceId,
                    Message(texts::kOwnNodeIdRequest).value(*own).text(texts::kOwnNodeIdIsOwn)));
            }
        }
    }
}

// One object row of the SDO server file as the EDS describes it.
struct ServerEntry {
    const RowSection* section;
    RowCursor row;
    int subIndex;
    int bytes;  // 1 when the row holds no valid count, which the editor reports
};

void checkSdoServer(const QString& path, Findings& findings) {
    const std::optional<RowFile> file = rowsIfReadable(path, project::kSdoServerCanOpenFile);
    if (!file)
        return;
    // Keyed by object index and filled from both the read and the write section, so the rows of
    // one object are judged together whichever section holds them.
    std::map<int, std::vector<ServerEntry>> objects;
    for (const auto sectionIndex : {project::kSdoRead, project::kSdoWrite}) {
        const RowSection& section = file->section(sectionIndex);
        for (const RowCursor& row : section) {
            const std::optional<int> index = numberIn(row, attribute::kIndex, 0, 0xFFFF);
            const std::optional<int> subIndex =
                numberIn(row, attribute::kSubIndex, 0, canopen::kMaxSubIndex);
            if (!index || !subIndex)
                continue;
            // The row is still collected, since sub-index 0 of its object is judged apart from
            // this.
            if (*subIndex == canopen::kMaxSubIndex) {
                findings.push_back(rowWarning(rules::kSubIndexFF, section, row,
                                              attribute::kSubIndex,
                                              Message(texts::kSubIndexFFOf)
                                                  .value(hexText(*index, 4))
                                                  .text(texts::kSubIndexFFKept)));
            }
            // A missing or out-of-range NByte counts as 1, which the sub-index 0 check below never
            // warns about.
            const int bytes = numberIn(row, attribute::kNByte, 1, 4).value_or(1);
            objects[*index].push_back({&section, row, *subIndex, bytes});
        }
    }
    for (const auto& [index, entries] : objects) {
        // Any non-zero sub-index picks the message: sub-indices 0 (NByte 2) and 1 give
        // kSubIndexZeroBytes, a lone sub-index 0 with NByte 4 gives kSubIndexZeroOnly.
        const bool structured = std::any_of(entries.begin(), entries.end(),
                                            [](const ServerEntry& e) { return e.subIndex != 0; });
        // The EDS describes every SDO server object as a record: its sub-index 0 holds the
        // number of entries, one byte, also when it is the object's only sub-index.
        for (const ServerEntry& entry : entries) {
            if (entry.subIndex != 0 || entry.bytes == 1)
                continue;
            findings.push_back(rowWarning(
                rules::kSubIndexZeroSize, *entry.section, entry.row, attribute::kNByte,
                Message(texts::kSubIndexZeroOf)
                    .value(hexText(index, 4))
                    .text(texts::kSubIndexZeroIs)
                    .value(entry.bytes)
                    .text(structured ? texts::kSubIndexZeroBytes : texts::kSubIndexZeroOnly)));
        }
    }
}

}  // namespace

Findings canOpenFindings(const ProjectFiles& files) {
    Findings findings;
    // Each file is checked on its own; findings come in PDO, SDO client, SDO server order.
    checkPdos(files.pdoCanOpen, findings);
    checkSdoClient(files, findings);
    checkSdoServer(files.sdoServerCanOpen, findings);
    return findings;
}

}  // namespace tessellor::lint
