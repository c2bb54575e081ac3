/*
 * Finds CANopen entries the device reads otherwise than written: an unset bit rate in the general
 * parameters, and in the PDO and SDO files address cells beyond a row's count and SDO Index cells
 * written in decimal. checkRows walks both sections of a file, applying checkAddresses with the
 * file's AddressRun and checkIndex only when an IndexRange is given. Values the editors refuse add
 * nothing here.
 */
#include "lint/entry_rules.h"

#include <QFileInfo>

#include "base/hex_text.h"
#include "base/integer_text.h"
#include "lint/lint_texts.h"
#include "lint/rules.h"
#include "project/device_limits.h"
#include "project/project_layouts.h"

namespace tessellor::lint {
namespace {

namespace attribute = project::attribute;

// Where a section's rows keep their byte count and how many addresses a row can have.
struct AddressRun {
    // The cell holding the row's count: Dimension for PDO rows, NByte for SDO rows.
    const char* countAttribute;
    int addresses;
    // Cells past the count are judged only when this accepts the count.
    bool (*validCount)(int count);
};

bool isDimension(int count) {
    return count >= 1 && count <= 8;
}
bool isByteCount(int count) {
    return count == 1 || count == 2 || count == 4;
}

constexpr AddressRun kPdoRun{attribute::kDimension, 8, isDimension};
constexpr AddressRun kSdoRun{attribute::kNByte, 4, isByteCount};

// The objects a section's editor accepts.
struct IndexRange {
    int lowest;
    int highest;
};
// Inclusive Index bounds the client (request) and server editors accept.
constexpr IndexRange kRequestObjects{device::kMinRequestIndex, device::kMaxRequestIndex};
constexpr IndexRange kServerObjects{device::kMinServerIndex, device::kMaxServerIndex};

// Index cells that pass the editor but are written in decimal digits; one the editor refuses is
// its error alone.
void checkIndex(const RowSection& section, const RowCursor& row, const IndexRange& range,
                Findings& findings) {
    const QString text = row.value(attribute::kIndex);
    const std::optional<std::int32_t> index = readInt32(text);
    // Warns only when the editor would accept the index and the text is plain decimal: "8192", if
    // within range, is taken as object 0x2000, not 0x8192.
    if (!index || *index < range.lowest || *index > range.highest || !isDecimalInt32(text))
        return;
    findings.push_back(rowWarning(rules::kIndexDecimal, section, row, attribute::kIndex,
                                  Message(texts::kIndexWritten)
                                      .value(text)
                                      .text(texts::kIndexReadAsObject)
                                      .value(hexText(*index))
                                      .text(texts::kIndexNeedsPrefix)));
}

// Address cells past the row's byte count that hold something.
void checkAddresses(const RowSection& section, const RowCursor& row, const AddressRun& run,
                    Findings& findings) {
    const std::optional<std::int32_t> count = readInt32(row.value(run.countAttribute));
    // An unreadable or invalid count is the editor's to report, so no address is judged against
    // it.
    if (!count || !run.validCount(*count))
        return;
    // Address k is the cell after the first k, so NByte 2 checks kAddress[2] and kAddress[3], the
    // two a two-byte SDO row leaves out.
    for (int k = *count; k < run.addresses; ++k) {
        const char* address = attribute::kAddress[k];
        const QString text = row.value(address);
        // Blank or whitespace-only cells count as empty.
        if (text.trimmed().isEmpty())
            continue;
        findings.push_back(rowWarning(rules::kAddressBeyondLength, section, row, address,
                                      Message()
                                          .value(QString::fromLatin1(address))
                                          .text(texts::kAddressHolds)
                                          .value(text)
                                          .text(texts::kAddressBeyond)
                                          .value(*count)
                                          .text(texts::kAddressLeftOut)));
    }
}

void checkRows(const QString& path, const project::FileLayout& layout, const AddressRun& run,
               const IndexRange* objects, Findings& findings) {
    const std::optional<RowFile> file = rowsIfReadable(path, layout);
    if (!file)
        return;
    // Both sections of the file, by position, get the same checks.
    for (const int sectionIndex : {0, 1}) {
        const RowSection& section = file->section(sectionIndex);
        for (const RowCursor& row : section) {
            // PDO rows come with no IndexRange and get no Index check.
            if (objects)
                checkIndex(section, row, *objects, findings);
            checkAddresses(section, row, run, findings);
        }
    }
}

void checkBitRate(const QString& parGenPath, Findings& findings) {
    if (!QFileInfo::exists(parGenPath))
        return;
    const Result<par_gen::GeneralParameters> parameters =
        par_gen::GeneralParameters::load(parGenPath);
    // A missing or unloadable ParGen, or a bit rate that is chosen, adds nothing.
    if (!parameters || par_gen::isBitRateChosen(parameters->bitRate()))
        return;
    findings.push_back(parGenWarning(rules::kBitRateUnset, par_gen::kBitRate,
                                     Message(texts::kBitRateUnset)
                                         .value(parameters->text(par_gen::kBitRate))
                                         .text(texts::kBitRateRunsAt)));
}

}  // namespace

Findings entryFindings(const ProjectFiles& files) {
    Findings findings;
    checkBitRate(files.parGen, findings);
    checkRows(files.pdoCanOpen, project::kPdoCanOpenFile, kPdoRun, nullptr, findings);
    checkRows(files.sdoClientCanOpen, project::kSdoClientCanOpenFile, kSdoRun, &kRequestObjects,
              findings);
    checkRows(files.sdoServerCanOpen, project::kSdoServerCanOpenFile, kSdoRun, &kServerObjects,
              findings);
    return findings;
}

}  // namespace tessellor::lint
