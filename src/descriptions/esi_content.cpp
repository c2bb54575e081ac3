/*
 * Gathers the data for the ESI description: the slave's identity from the general parameters XML
 * and its enabled variables from the EtherCAT variables row file, each variable turned into an
 * entry with data type, bit length and padding. readEsiContent reads the identity before the
 * variables and stops at the first failure. paddingAfter and inputSize give the writer the layout
 * rules: runs of bits packed into bytes, other entries taking whole bytes plus any terminator
 * padding.
 */
#include "descriptions/esi_content.h"

#include <QDir>
#include <QFileInfo>

#include "app/xml_file.h"
#include "app/xml_text.h"
#include "base/file_read.h"
#include "base/integer_text.h"
#include "descriptions/description_file.h"
#include "descriptions/description_texts.h"
#include "project/general_parameters.h"
#include "project/project_layouts.h"
#include "project/row_file.h"
#include "project/variable_types.h"

namespace tessellor {
namespace {

// True only for known types whose length the user can edit; only those have their Length
// range-checked.
bool hasLength(const QString& type) {
    const project::VariableType* known = project::typeNamedLoosely(type);
    return known && known->lengthEditable();
}

// The ESI's own defaults for ParGen.xml elements that are missing or not numbers.
constexpr char kDefaultDeviceName[] = "EtherCAT Slave";
constexpr std::int64_t kDefaultRevision = 0;
constexpr std::int32_t kDefaultStationAlias = 1;

// The default name is set before the presence check, so a missing file still yields a named
// identity with default revision and alias.
Status readIdentity(const QString& path, EsiIdentity& identity) {
    identity.deviceName = QString::fromLatin1(kDefaultDeviceName);
    if (!isPresent(path))
        return {};
    pugi::xml_document document;
    if (const Status loaded = xml::load(path, document); !loaded)
        return unreadableFileMessage(path, loaded.error());
    const pugi::xml_node root = xml::root(document);
    const auto text = [root](par_gen::Element element, const QString& fallback = {}) {
        return xml::childText(root, par_gen::elementName(element), fallback);
    };
    identity.deviceName = text(par_gen::kSlaveName, identity.deviceName);
    // A name that XML cannot hold fails here, before the ESI is written with it.
    if (!xml::fitsXml(identity.deviceName)) {
        return Message(texts::kErrorInFile)
            .value(QDir::toNativeSeparators(path))
            .text(texts::kTheValue)
            .value(identity.deviceName)
            .text(texts::kValueOf)
            .value(QString::fromLatin1(par_gen::elementName(par_gen::kSlaveName)))
            .text(texts::kNotXmlText);
    }
    // The revision is unsigned 32-bit: read wide so that values above 2147483647 keep theirs.
    identity.revision = static_cast<std::uint32_t>(
        readInt64(text(par_gen::kRevisionNumber)).value_or(kDefaultRevision));
    // The cast keeps the low 16 bits, the two bytes the writer places in ConfigData.
    identity.stationAlias =
        static_cast<std::uint16_t>(readInt32Or(text(par_gen::kNodeAddress), kDefaultStationAlias));
    return {};
}

// Appends to entries without clearing them; rows whose Enable is not exactly Y are skipped, and
// the section's count is checked before any row is read.
Status readEntries(const RowSection& rows, std::vector<EsiEntry>& entries) {
    if (const Status fits = rows.countFits(EsiContent::kMaxVariables); !fits)
        return fits;
    for (const RowCursor& row : rows) {
        if (row.value(project::attribute::kEnable) != u"Y")
            continue;
        const QString type = row.value(project::attribute::kType);
        // A Length that is missing or not a number reads as 0, which fails the range check for
        // types with a length and is otherwise ignored.
        const int length = readInt32Or(row.value(project::attribute::kLength), 0);
        if (hasLength(type) && (length < 1 || length > project::kMaxVariableLength))
            return row.valueError(project::attribute::kLength, texts::kOutOfRange);
        const QString variableName = row.value(project::attribute::kName);
        if (!xml::fitsXml(variableName))
            return row.valueError(project::attribute::kName, texts::kNotXmlText);
        entries.push_back(esiEntry(variableName, type, length));
    }
    return {};
}

Status readVariables(const QString& path, EsiContent& content) {
    return RowFile::readIfPresent(path, project::kEtherCatSlaveFile, [&](const RowFile& file) {
        // Inputs are read first and outputs only when they succeeded, so the first failure is what
        // returns.
        const Status inputs = readEntries(file.section(project::kSlaveToMaster), content.inputs);
        return inputs ? readEntries(file.section(project::kMasterToSlave), content.outputs)
                      : inputs;
    });
}

}  // namespace

// An unknown type or a bool becomes a 1-bit BIT entry whatever the length.
EsiEntry esiEntry(const QString& name, const QString& type, int length) {
    const project::VariableType* known = project::typeNamedLoosely(type);
    if (!known || known->code == project::kBool)
        return {name, QStringLiteral("BIT"), 1};
    // A string's terminating zero is padding of its own after the STRING(n) entry.
    const int paddingBits = 8 * known->terminator;
    // bits covers all process data the variable takes, terminator included; the terminator's bits
    // then move from bitLength to paddingBits, so their sum stays the byte count times 8.
    const int bits = 8 * static_cast<int>(project::processDataBytes(*known, length));
    return {name, project::esiDataType(*known, length), bits - paddingBits, paddingBits};
}

// Example from freeBits 8 over BIT, BIT, BIT, INT: the first two bits return 0, the third ends its
// run with freeBits 5 and returns 5, and the INT resets freeBits to 8 and returns its own padding.
// A run of eight bits fills its byte, returns 0 and resets to 8, so a longer run starts a fresh
// byte.
int paddingAfter(const std::vector<EsiEntry>& entries, size_t at, int& freeBits) {
    constexpr int kByteBits = 8;
    if (!entries[at].isBit()) {
        freeBits = kByteBits;
        return entries[at].paddingBits;
    }
    --freeBits;
    const bool runEnds = at + 1 == entries.size() || !entries[at + 1].isBit();
    const int padding = freeBits != 0 && runEnds ? freeBits : 0;
    if (freeBits == 0 || runEnds)
        freeBits = kByteBits;
    return padding;
}

// A byte is counted at the 1st, 9th, 17th bit of a run, so nine bits take 2 bytes; any other entry
// ends the run, so later bits start a new byte.
int inputSize(const std::vector<EsiEntry>& inputs) {
    int size = 0;
    int bitsInRun = 0;
    for (const EsiEntry& entry : inputs) {
        if (entry.isBit()) {
            if (bitsInRun % 8 == 0)
                ++size;
            ++bitsInRun;
        } else {
            bitsInRun = 0;
            size += (entry.bitLength + entry.paddingBits) / 8;
        }
    }
    return size;
}

Result<EsiContent> readEsiContent(const QString& parGenFile, const QString& variablesFile) {
    EsiContent content;
    if (const Status identity = readIdentity(parGenFile, content.identity); !identity)
        return identity.error();
    if (const Status variables = readVariables(variablesFile, content); !variables)
        return variables.error();
    return content;
}

}  // namespace tessellor
