#include "descriptions/esi_content.h"

#include <QDir>
#include <QFileInfo>

#include "app/integer_text.h"
#include "app/xml_file.h"
#include "descriptions/description_file.h"
#include "descriptions/description_texts.h"

namespace tessellor {
namespace {

constexpr const char* kSectionPaths[] = {"EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master",
                                         "EtherCAT_Slave_Variables/EtherCAT_Master_To_Slave"};
constexpr const char* kSectionNames[] = {"EtherCAT_Slave_To_Master", "EtherCAT_Master_To_Slave"};
// Arrays and strings hold 1 to 255 bytes.
constexpr int kMaxLength = 255;

struct FixedType {
    const char* type;
    const char* dataType;
    int bitLength;
};

constexpr FixedType kFixedTypes[] = {
    {"Bool", "BIT", 1},    {"Int8", "SINT", 8},    {"Int16", "INT", 16},    {"Int32", "DINT", 32},
    {"UInt8", "USINT", 8}, {"UInt16", "UINT", 16}, {"UInt32", "UDINT", 32}, {"Float32", "REAL", 32},
};

bool sameType(const QString& type, const char* name) {
    return type.trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool hasLength(const QString& type) {
    return sameType(type, "Array") || sameType(type, "String");
}

// Control characters other than tab and line ends, and U+FFFE/U+FFFF, cannot stand in an XML
// file even as character references: a name holding one would make the file unreadable.
bool fitsXml(const QString& text) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF)
            return false;
    }
    return true;
}

bool readIdentity(const QString& path, EsiIdentity& identity, Message& error) {
    identity.deviceName = QStringLiteral("EtherCAT Slave");
    if (!QFileInfo::exists(path))
        return true;
    pugi::xml_document document;
    if (const Message reason = xml::load(path, document); !reason.isEmpty()) {
        error = unreadableFileMessage(path, reason);
        return false;
    }
    // Taken as the root whatever it is: a file that begins with anything else has none of the
    // elements, so every value keeps its default.
    const pugi::xml_node root = xml::root(document);
    identity.deviceName = xml::childText(root, "EtherCAT_Slave_Name", identity.deviceName);
    if (!fitsXml(identity.deviceName)) {
        error = Message(texts::kErrorInFile)
                    .value(QDir::toNativeSeparators(path))
                    .text(texts::kTheValue)
                    .value(identity.deviceName)
                    .text(texts::kValueOf)
                    .value(QStringLiteral("EtherCAT_Slave_Name"))
                    .text(texts::kNotXmlText);
        return false;
    }
    // The revision is unsigned 32-bit: read wide so that values above 2147483647 keep theirs.
    const auto revision = readInt64(xml::childText(root, "EtherCAT_Slave_Revision_Number"));
    identity.revision = static_cast<std::uint32_t>(revision.value_or(0));
    identity.stationAlias = static_cast<std::uint16_t>(
        readInt32Or(xml::childText(root, "EtherCAT_Slave_Node_Address"), 1));
    return true;
}

bool readEntries(const QString& path, size_t section, const std::vector<pugi::xml_node>& rows,
                 std::vector<EsiEntry>& entries, Message& error) {
    const char* name = kSectionNames[section];
    if (!rowCountFits(path, name, static_cast<qsizetype>(rows.size()), EsiContent::kMaxVariables,
                      error)) {
        return false;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (RowFile::value(rows[i], "Enable") != u"Y")
            continue;
        const QString type = RowFile::value(rows[i], "Type");
        const QString lengthText = RowFile::value(rows[i], "Length");
        const int length = readInt32Or(lengthText, 0);
        if (hasLength(type) && (length < 1 || length > kMaxLength)) {
            error = rowValueMessage(path, name, static_cast<qsizetype>(i + 1), "Length", lengthText,
                                    texts::kOutOfRange);
            return false;
        }
        const QString variableName = RowFile::value(rows[i], "Name");
        if (!fitsXml(variableName)) {
            error = rowValueMessage(path, name, static_cast<qsizetype>(i + 1), "Name", variableName,
                                    texts::kNotXmlText);
            return false;
        }
        entries.push_back(esiEntry(variableName, type, length));
    }
    return true;
}

bool readVariables(const QString& path, EsiContent& content, Message& error) {
    const std::optional<RowFile> file =
        loadIfPresent(path, {kSectionPaths[0], kSectionPaths[1]}, error);
    if (!file)
        return error.isEmpty();
    return readEntries(path, 0, file->rows(0), content.inputs, error) &&
           readEntries(path, 1, file->rows(1), content.outputs, error);
}

}  // namespace

EsiEntry esiEntry(const QString& name, const QString& type, int length) {
    for (const FixedType& fixed : kFixedTypes) {
        if (sameType(type, fixed.type))
            return {name, QString::fromLatin1(fixed.dataType), fixed.bitLength};
    }
    if (sameType(type, "Array"))
        return {name, QStringLiteral("ARRAY [0..%1] OF BYTE").arg(length - 1), 8 * length};
    if (sameType(type, "String"))
        return {name, QStringLiteral("STRING(%1)").arg(length), 8 * length + 8};
    return {name, QStringLiteral("BIT"), 1};
}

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
            size += entry.bitLength / 8;
        }
    }
    return size;
}

std::optional<EsiContent> readEsiContent(const QString& parGenFile, const QString& variablesFile,
                                         Message& error) {
    EsiContent content;
    if (!readIdentity(parGenFile, content.identity, error) ||
        !readVariables(variablesFile, content, error)) {
        return std::nullopt;
    }
    return content;
}

}  // namespace tessellor
