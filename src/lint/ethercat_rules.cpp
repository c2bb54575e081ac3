#include "lint/ethercat_rules.h"

#include <QFileInfo>
#include <QSet>
#include <map>

#include "base/integer_text.h"
#include "descriptions/esi_content.h"
#include "lint/lint_texts.h"
#include "lint/rules.h"
#include "lint/sii_size.h"
#include "project/project_layouts.h"
#include "project/variable_types.h"

namespace tessellor::lint {
namespace {

namespace attribute = project::attribute;

// The longest PDO entry a CoE mapping entry and the EEPROM's PDO description can state.
constexpr int kMaxEntryBits = 255;
// Strings the EEPROM's string table holds: its count is one byte.
constexpr int kStringTableSize = 255;

// Variables the ESI and the image take: Enable is exactly "Y".
bool enabled(const RowCursor& row) {
    return row.value(attribute::kEnable) == u"Y";
}

// Entry length, names missing or repeated: the enabled variables of one direction. Returns
// how many there are.
int checkVariables(const RowSection& section, Findings& findings) {
    int enabledCount = 0;
    std::map<QString, qsizetype> firstRowOf;
    for (const RowCursor& row : section) {
        if (!enabled(row))
            continue;
        ++enabledCount;
        const QString name = row.value(attribute::kName);
        // A length beyond what a variable may have is the editor's to report.
        const int length = readInt32Or(row.value(attribute::kLength), 0);
        if (length >= 1 && length <= project::kMaxVariableLength) {
            const EsiEntry entry = esiEntry(name, row.value(attribute::kType), length);
            if (entry.bitLength > kMaxEntryBits) {
                findings.push_back(rowWarning(rules::kEntryTooLong, section, row,
                                              attribute::kLength,
                                              Message(texts::kVariableNamed)
                                                  .value(name)
                                                  .text(texts::kVariableBits)
                                                  .value(entry.bitLength)
                                                  .text(texts::kEntryTooLong)));
            }
        }
        if (name.trimmed().isEmpty()) {
            findings.push_back(rowWarning(rules::kNameMissing, section, row, attribute::kName,
                                          Message(texts::kNameMissing)));
            continue;
        }
        const auto [first, isFirst] = firstRowOf.emplace(name, row.number());
        if (!isFirst) {
            findings.push_back(rowWarning(rules::kNameDuplicate, section, row, attribute::kName,
                                          Message(texts::kNameOf)
                                              .value(name)
                                              .text(texts::kNameAlsoInRow)
                                              .value(first->second)
                                              .text(texts::kNameCannotTell)));
        }
    }
    return enabledCount;
}

// Groups take the enabled variables of their direction in turn; a group whose end lies past
// the last of them takes variables that do not exist.
void checkGroups(const RowSection& groups, int enabledCount, Findings& findings) {
    qint64 end = 0;
    for (const RowCursor& row : groups) {
        const QString name = row.value(attribute::kGroupName);
        if (name.isEmpty())
            continue;
        const int count = readInt32Or(row.value(attribute::kNumVariables), 0);
        end += count;
        // A count the editor refuses is the editor's to report.
        const bool counts = count >= 1 && count <= EsiContent::kMaxVariables;
        if (counts && end > enabledCount) {
            findings.push_back(rowWarning(rules::kGroupOverrun, groups, row,
                                          attribute::kNumVariables,
                                          Message(texts::kGroupNamed)
                                              .value(name)
                                              .text(texts::kGroupEndsAt)
                                              .value(end)
                                              .text(texts::kGroupPastLast)
                                              .value(enabledCount)
                                              .text(texts::kGroupOfDirection)));
        }
    }
}

int pdoCount(const std::vector<EsiEntry>& entries) {
    return static_cast<int>((entries.size() + kEsiEntriesPerPdo - 1) / kEsiEntriesPerPdo);
}

// A finding of the ESI as a whole.
Finding esiWarning(const char* rule, const Message& message) {
    return {Severity::Warning,
            rule,
            QString::fromLatin1(project::kEtherCatSlaveFile.fileName),
            {},
            0,
            {},
            message};
}

// The names an EEPROM made from the ESI lists once each: the device's, the group's, the
// PDOs' and the variables'.
void checkStringTable(const EsiContent& content, Findings& findings) {
    QSet<QString> names{content.identity.deviceName};
    for (const auto* entries : {&content.inputs, &content.outputs}) {
        for (const EsiEntry& entry : *entries) {
            if (!entry.name.isEmpty())
                names.insert(entry.name);
        }
    }
    const qsizetype groupName = 1;
    const qsizetype count =
        names.size() + groupName + pdoCount(content.inputs) + pdoCount(content.outputs);
    if (count > kStringTableSize) {
        findings.push_back(
            esiWarning(rules::kStringTableFull,
                       Message(texts::kEsiHolds).value(count).text(texts::kDistinctNames)));
    }
}

// The EEPROM image a master's tool builds from the ESI must fit the EEPROM the ESI declares.
void checkEepromSize(const EsiContent& content, Findings& findings) {
    const int bytes = siiImageBytes(content);
    if (bytes <= kEsiEepromBytes)
        return;
    findings.push_back(esiWarning(rules::kEepromOverrun, Message(texts::kSiiImageTakes)
                                                             .value(bytes)
                                                             .text(texts::kSiiImageBeyond)
                                                             .value(kEsiEepromBytes)
                                                             .text(texts::kSiiImageRefused)));
}

}  // namespace

Findings etherCatFindings(const ProjectFiles& files) {
    Findings findings;
    const std::optional<RowFile> variables =
        rowsIfReadable(files.etherCatSlave, project::kEtherCatSlaveFile);
    const std::optional<RowFile> groups =
        rowsIfReadable(files.etherCatSlaveGroup, project::kEtherCatSlaveGroupFile);
    // Groups are measured against the variables only when these are known: none when the file
    // is missing, and unknown when it cannot be read.
    const bool variablesKnown = variables || !QFileInfo::exists(files.etherCatSlave);
    for (const auto direction : {project::kSlaveToMaster, project::kMasterToSlave}) {
        const int enabledCount =
            variables ? checkVariables(variables->section(direction), findings) : 0;
        if (groups && variablesKnown)
            checkGroups(groups->section(direction), enabledCount, findings);
    }
    if (const Result<EsiContent> content = readEsiContent(files.parGen, files.etherCatSlave)) {
        checkStringTable(*content, findings);
        checkEepromSize(*content, findings);
    }
    return findings;
}

}  // namespace tessellor::lint
