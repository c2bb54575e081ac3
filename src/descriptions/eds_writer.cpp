/*
 * Turns an EdsContent into the text of a CANopen EDS and, through generateEds, first reads the
 * project files that supply it. EdsBuilder appends INI-style sections to a TextLines buffer in one
 * fixed pass: file and device info, the object lists, the fixed communication objects, then
 * per-PDO communication, mapping and data objects, and last the manufacturer objects. Two
 * PdoDirection records carry every number and word that differs between receive and transmit, so
 * the same three methods write both sides. The object lists written early must name exactly the
 * indices whose sections follow, so optionalObjects and build walk the PDOs in the same order.
 */
#include "descriptions/eds_writer.h"

#include <array>

#include "base/hex_text.h"
#include "descriptions/text_lines.h"

namespace tessellor {
namespace {

// Written both as the Description of [FileInfo] and as the ProductName of [DeviceInfo].
constexpr char kProductName[] = "EtherCAT / CANopen - Converter";
// Used for the creator, modifier and vendor name keys alike.
constexpr char kMaker[] = "Kelvanor";

// Names of the sub-indices of the PDO data objects, one per PDO.
constexpr std::array<const char*, PdoSummary::kMaxPdos> kReceiveLabels = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// Entry n of each table names the byte sub-indices of the n-th PDO of that direction, followed by
// the byte number, e.g. byte 2 of the first receive PDO is named b2.
constexpr std::array<const char*, PdoSummary::kMaxPdos> kTransmitLabels = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

// A communication object the converter always has. A header when subNumber is set; a variable
// without DefaultValue line when defaultValue is null.
struct FixedObject {
    // Section name without brackets, such as 1016sub0; header and variableStart add the brackets.
    const char* section;
    // Non-null marks a header-only entry and is written as its SubNumber; dataType, accessType and
    // defaultValue are then not used.
    const char* subNumber;
    const char* parameterName;
    const char* objectType;
    const char* dataType;
    const char* accessType;
    // Null leaves out the DefaultValue line, as for the identity sub-entries and the client SDO
    // COB-IDs and node ID.
    const char* defaultValue;
};

// clang-format off
constexpr FixedObject kFixedObjects[] = {
    {"1000", nullptr, "Device Type", "0x07", "0x0007", "const", "0x000101A4"},
    {"1001", nullptr, "Error Register", "0x07", "0x0005", "ro", "0x00"},
    {"1005", nullptr, "COB-ID SYNC", "0x07", "0x0007", "rw", "0x80000080"},
    {"1006", nullptr, "Communication Cycle Period", "0x07", "0x0007", "rw", "0x00000000"},
    {"1008", nullptr, "Manufacturer Device Name", "0x07", "0x0009", "const", "s1"},
    {"1014", nullptr, "COB-ID EMCY", "0x07", "0x0007", "ro", "$NODEID+0x80"},
    {"1016", "3", "Heartbeat Consumer Entries", "0x08", nullptr, nullptr, nullptr},
    {"1016sub0", nullptr, "Number of Entries", "0x07", "0x0005", "ro", "0x02"},
    {"1016sub1", nullptr, "Consumer Heartbeat Time 1", "0x07", "0x0007", "rw", "0x00000000"},
    {"1016sub2", nullptr, "Consumer Heartbeat Time 2", "0x07", "0x0007", "rw", "0x00000000"},
    {"1017", nullptr, "Producer Heartbeat Time", "0x07", "0x0006", "rw", "0x000003E8"},
    {"1018", "5", "Identity Object", "0x09", nullptr, nullptr, nullptr},
    {"1018sub0", nullptr, "number of entries", "0x07", "0x0005", "ro", "0x4"},
    {"1018sub1", nullptr, "Vendor Id", "0x07", "0x0007", "ro", nullptr},
    {"1018sub2", nullptr, "Product Code", "0x07", "0x0007", "ro", nullptr},
    {"1018sub3", nullptr, "Revision number", "0x07", "0x0007", "ro", nullptr},
    {"1018sub4", nullptr, "Serial number", "0x07", "0x0007", "ro", nullptr},
    {"1029", "2", "Error Behaviour", "0x08", nullptr, nullptr, nullptr},
    {"1029sub0", nullptr, "Number of Entries", "0x07", "0x0005", "ro", "1"},
    {"1029sub1", nullptr, "Communication Error", "0x07", "0x0005", "rw", "0x0"},
    {"1280", "4", "Client SDO Parameter 1", "0x09", nullptr, nullptr, nullptr},
    {"1280sub0", nullptr, "Number of Entries", "0x07", "0x0005", "ro", "0x03"},
    {"1280sub1", nullptr, "COB-ID Client -> Server", "0x07", "0x0007", "rw", nullptr},
    {"1280sub2", nullptr, "COB-ID Server -> Client", "0x07", "0x0007", "rw", nullptr},
    {"1280sub3", nullptr, "Node ID of the SDO Server", "0x07", "0x0005", "rw", nullptr},
};
// clang-format on

QString indexName(quint32 index) {
    // Four hex digits without prefix, the form used as a section name, e.g. 1400 for 0x1400.
    return hexText(index, 4);
}

// Section name of a sub-index, matching the fixed table's form, e.g. 1400sub1.
QString subName(quint32 index, quint32 sub) {
    return indexName(index) + QLatin1String("sub") + hexText(sub);
}

// A key value with a 0x prefix ahead of the hex digits.
QString hexValue(quint64 value, int digits) {
    return hexText(value, digits, u"0x");
}

// One direction of PDOs: the words and object indices that tell receive from transmit.
struct PdoDirection {
    // Refers into the EdsContent the builder was given; the entry at position n is PDO n+1 of this
    // direction.
    const std::vector<PdoSummaryEntry>& pdos;
    // First index of each object family; PDO n uses base + n, e.g. the third receive PDO has
    // communication 0x1402, mapping 0x1602 and data 0x7002.
    quint32 communicationIndex;
    quint32 mappingIndex;
    quint32 dataIndex;
    QString communicationName;
    QString mappingName;  // followed by the PDO number when numbered
    // Set only for transmit, so all receive mapping parameters share one name while transmit ones
    // end in their number.
    bool mappingNumbered;
    QString dataName;
    // AccessType of sub 0 of a data object; dataAccess is that of its byte entries.
    const char* countAccess;
    const char* dataAccess;
    const std::array<const char*, PdoSummary::kMaxPdos>& labels;
};

// Holds the content by reference, so it is created and used within one call, as edsText does; each
// call of build appends to lines_ again, so one builder yields one file.
class EdsBuilder {
  public:
    // Formats the date and time once so the creation and modification keys carry identical stamps;
    // the two records fix the indices, names and access types each side uses.
    EdsBuilder(const EdsContent& content, const QDateTime& when)
        : content_(content),
          date_(edsDateText(when.date())),
          time_(edsTimeText(when.time())),
          receive_{content.pdos.receive,
                   0x1400,
                   0x1600,
                   0x7000,
                   QStringLiteral("Receive PDO Communication Parameter "),
                   QStringLiteral("Receive PDO Mapping Parameter"),
                   false,
                   QStringLiteral("RPDO"),
                   "ro",
                   "rww",
                   kReceiveLabels},
          transmit_{content.pdos.transmit,
                    0x1800,
                    0x1A00,
                    0x7050,
                    QStringLiteral("Transmit PDO Communication Parameter "),
                    QStringLiteral("Transmit PDO Mapping Parameter "),
                    true,
                    QStringLiteral("TPDO"),
                    "rw",
                    "rwr",
                    kTransmitLabels} {}

    // The order of calls is the order of sections in the file; the object lists come before the
    // objects they name, and the final empty line ends the file with a blank line.
    QByteArray build() {
        fileInfo();
        deviceInfo();
        fixedLists();
        optionalObjects();
        manufacturerObjects();
        for (const FixedObject& object : kFixedObjects)
            fixedObject(object);
        communicationObjects(receive_);
        mappingObjects(receive_);
        communicationObjects(transmit_);
        mappingObjects(transmit_);
        dataObjects(receive_);
        dataObjects(transmit_);
        for (const SDO_Index& object : content_.objects)
            manufacturerObject(object);
        lines_.addEmpty();
        return lines_.toUtf8();
    }

  private:
    void add(const QString& line) { lines_.add(line); }
    void add(const char* line) { lines_.add(QString::fromLatin1(line)); }
    // Writes name=value; the overloads let callers pass Latin-1 literals, QStrings or counts
    // directly.
    void key(const char* name, const QString& value) {
        add(QString::fromLatin1(name) + u'=' + value);
    }
    void key(const char* name, const char* value) { key(name, QString::fromLatin1(value)); }
    // Counts such as NrOfRXPDO and SupportedObjects go through this overload as decimal text.
    void key(const char* name, qsizetype value) { key(name, QString::number(value)); }

    void fileInfo() {
        add("[FileInfo]");
        key("FileName", "EtherCAT_CANopen.eds");
        key("FileVersion", "1");
        key("FileRevision", "0");
        key("EDSVersion", "4.0");
        key("Description", kProductName);
        key("CreationTime", time_);
        key("CreationDate", date_);
        key("CreatedBy", kMaker);
        key("ModificationTime", time_);
        key("ModificationDate", date_);
        key("ModifiedBy", kMaker);
        lines_.addEmpty();
    }

    void deviceInfo() {
        add("[DeviceInfo]");
        key("VendorName", kMaker);
        key("VendorNumber", "0x00");
        key("ProductName", kProductName);
        // An unsigned number, as CANopen readers require: the product code of the converter.
        key("ProductNumber", "0x00000C41");
        key("RevisionNumber", "0x0");
        key("OrderCode", "GW52C41");
        // The six rates in the loop and 1000 are marked 1; BaudRate_800 alone is written as 0.
        for (const char* rate : {"10", "20", "50", "125", "250", "500"})
            add(QStringLiteral("BaudRate_%1=1").arg(QLatin1String(rate)));
        key("BaudRate_800", "0");
        key("BaudRate_1000", "1");
        key("DynamicChannelsSupported", "0");
        key("GroupMessaging", "0");
        key("LSS_Supported", "0");
        key("Granularity", "0");
        key("SimpleBootUpSlave", "1");
        key("SimpleBootUpMaster", "0");
        // The counts come from the PDO summary, so they agree with the number of communication and
        // mapping objects written later.
        key("NrOfRXPDO", static_cast<qsizetype>(receive_.pdos.size()));
        key("NrOfTXPDO", static_cast<qsizetype>(transmit_.pdos.size()));
        lines_.addEmpty();
    }

    void fixedLists() {
        add("[Comments]");
        key("Lines", "0");
        lines_.addEmpty();
        add("[DummyUsage]");
        // Writes Dummy0001 to Dummy0007, each set to 0.
        for (int dummy = 1; dummy <= 7; ++dummy)
            add(QStringLiteral("Dummy000%1=0").arg(dummy));
        lines_.addEmpty();
        add("[MandatoryObjects]");
        // The three indices listed here, 0x1000, 0x1001 and 0x1018, are each defined in
        // kFixedObjects.
        key("SupportedObjects", "3");
        key("1", "0x1000");
        key("2", "0x1001");
        key("3", "0x1018");
        lines_.addEmpty();
    }

    void optionalObjects() {
        // The fixed communication objects other than the three mandatory ones, in the order
        // kFixedObjects writes them.
        std::vector<quint32> indices = {0x1005, 0x1006, 0x1008, 0x1014,
                                        0x1016, 0x1017, 0x1029, 0x1280};
        // Appends count consecutive indices starting at base; a direction without PDOs adds
        // nothing.
        const auto addRange = [&indices](quint32 base, size_t count) {
            for (size_t n = 0; n < count; ++n)
                indices.push_back(base + static_cast<quint32>(n));
        };
        // Same order as build writes the sections. With 2 receive and 1 transmit PDOs the list
        // holds 8 + 3*2 + 3*1 = 17 indices: 0x1400-0x1401, 0x1600-0x1601, 0x1800, 0x1A00,
        // 0x7000-0x7001 and 0x7050.
        addRange(receive_.communicationIndex, receive_.pdos.size());
        addRange(receive_.mappingIndex, receive_.pdos.size());
        addRange(transmit_.communicationIndex, transmit_.pdos.size());
        addRange(transmit_.mappingIndex, transmit_.pdos.size());
        addRange(receive_.dataIndex, receive_.pdos.size());
        addRange(transmit_.dataIndex, transmit_.pdos.size());
        objectList("[OptionalObjects]", indices);
    }

    void manufacturerObjects() {
        std::vector<quint32> indices;
        // Keeps the order of content_.objects, which is also the order in which build writes the
        // manufacturer sections.
        for (const SDO_Index& object : content_.objects)
            indices.push_back(object.Index);
        objectList("[ManufacturerObjects]", indices);
    }

    // Writes a SupportedObjects count equal to the list size, then entries numbered from 1, e.g.
    // 1=0x1005; an empty list yields only SupportedObjects=0.
    void objectList(const char* section, const std::vector<quint32>& indices) {
        add(section);
        key("SupportedObjects", static_cast<qsizetype>(indices.size()));
        for (size_t i = 0; i < indices.size(); ++i)
            add(QStringLiteral("%1=").arg(i + 1) + hexValue(indices[i], 4));
        lines_.addEmpty();
    }

    // Writes a record or array header: SubNumber, ParameterName and ObjectType with no data type,
    // closed by a blank line.
    void header(const QString& section, const QString& subNumber, const QString& parameterName,
                const char* objectType) {
        add(u'[' + section + u']');
        key("SubNumber", subNumber);
        key("ParameterName", parameterName);
        key("ObjectType", objectType);
        lines_.addEmpty();
    }

    // A variable section up to its AccessType line, then its DefaultValue line when given.
    void variableStart(const QString& section, const QString& parameterName, const char* objectType,
                       const char* dataType, const char* accessType, const QString& defaultValue) {
        add(u'[' + section + u']');
        key("ParameterName", parameterName);
        key("ObjectType", objectType);
        key("DataType", dataType);
        key("AccessType", accessType);
        // Only a null string skips the line; an empty but non-null value would still write
        // DefaultValue= with nothing after it.
        if (!defaultValue.isNull())
            key("DefaultValue", defaultValue);
    }

    // A complete variable of object type 0x07 with its PDOMapping line and closing blank line;
    // only data objects pass 1 for pdoMapping.
    void variable(const QString& section, const QString& parameterName, const char* dataType,
                  const char* accessType, const QString& defaultValue,
                  const char* pdoMapping = "0") {
        variableStart(section, parameterName, "0x07", dataType, accessType, defaultValue);
        key("PDOMapping", pdoMapping);
        lines_.addEmpty();
    }

    // Header entries stop after the header; variables are written like variable() but with the
    // entry's own object type string.
    void fixedObject(const FixedObject& object) {
        const QString section = QString::fromLatin1(object.section);
        const QString name = QString::fromLatin1(object.parameterName);
        if (object.subNumber) {
            header(section, QString::fromLatin1(object.subNumber), name, object.objectType);
            return;
        }
        // A null defaultValue becomes a null QString so variableStart leaves the DefaultValue line
        // out, as for 1018sub1 to 1018sub4.
        variableStart(section, name, object.objectType, object.dataType, object.accessType,
                      object.defaultValue ? QString::fromLatin1(object.defaultValue) : QString());
        key("PDOMapping", "0");
        // The client SDO parameter runs straight into the next section.
        if (section != u"1280sub3")
            lines_.addEmpty();
    }

    // Each PDO gets a record of four sub-indices: entry count 3, its COB-ID from the summary,
    // transmission type 0xFE and inhibit time 0.
    void communicationObjects(const PdoDirection& direction) {
        for (size_t n = 0; n < direction.pdos.size(); ++n) {
            const quint32 index = direction.communicationIndex + static_cast<quint32>(n);
            header(indexName(index), QStringLiteral("4"),
                   direction.communicationName + QString::number(n + 1), "0x09");
            variable(subName(index, 0), QStringLiteral("Number of Entries"), "0x0005", "ro",
                     QStringLiteral("0x03"));
            // The signed COB-ID is reinterpreted as unsigned 32-bit before formatting, so a value
            // with the top bit set is written as its bit pattern rather than negative.
            variable(subName(index, 1), QStringLiteral("COB-ID"), "0x0007", "rw",
                     hexValue(static_cast<quint32>(direction.pdos[n].cobId), 8));
            variable(subName(index, 2), QStringLiteral("Transmission Type"), "0x0005", "rw",
                     QStringLiteral("0xFE"));
            variable(subName(index, 3), QStringLiteral("Inhibit Time"), "0x0006", "rw",
                     QStringLiteral("0x0"));
        }
    }

    // One mapping record per PDO with one entry per data byte; SubNumber counts sub 0 too, so a
    // 4-byte PDO has SubNumber 5 and subs 0 to 4.
    void mappingObjects(const PdoDirection& direction) {
        for (size_t n = 0; n < direction.pdos.size(); ++n) {
            const quint32 index = direction.mappingIndex + static_cast<quint32>(n);
            const quint32 data = direction.dataIndex + static_cast<quint32>(n);
            const int length = direction.pdos[n].length;
            const QString name = direction.mappingNumbered
                                     ? direction.mappingName + QString::number(n + 1)
                                     : direction.mappingName;
            header(indexName(index), QString::number(length + 1), name, "0x09");
            variable(subName(index, 0), QStringLiteral("Number of Entries"), "0x0005", "ro",
                     hexValue(length, 2));
            for (int j = 1; j <= length; ++j) {
                // Each entry points at byte j of the PDO's data object as index, sub-index and bit
                // length 8: data 0x7002 and j = 3 give 0x7002 followed by 03 and 08, i.e.
                // 0x70020308.
                variable(subName(index, j), QStringLiteral("Mapping Entry %1").arg(j), "0x0007",
                         "ro", hexValue(data, 4) + hexText(j, 2) + QLatin1String("08"));
            }
        }
    }

    // The data object of PDO n is an array (0x08) whose subs 1 to length are the PDO's bytes, each
    // unsigned 8-bit, default 0x00 and mappable.
    void dataObjects(const PdoDirection& direction) {
        for (size_t n = 0; n < direction.pdos.size(); ++n) {
            const quint32 index = direction.dataIndex + static_cast<quint32>(n);
            const int length = direction.pdos[n].length;
            header(indexName(index), QString::number(length + 1),
                   direction.dataName + QString::number(n + 1), "0x08");
            variable(subName(index, 0), QStringLiteral("Number of Entries"), "0x0005",
                     direction.countAccess, hexValue(length, 2));
            for (int j = 1; j <= length; ++j) {
                // Names join the PDO's label and the byte number; labels[n] requires n below
                // kMaxPdos, which the summary's limit keeps.
                variable(subName(index, j), QLatin1String(direction.labels[n]) + QString::number(j),
                         "0x0005", direction.dataAccess, QStringLiteral("0x00"), "1");
            }
        }
    }

    // Reads the first and last sub-index, so Sub_Indexs must not be empty; being sorted, its last
    // entry is the largest sub-index.
    void manufacturerObject(const SDO_Index& object) {
        const auto& subs = object.Sub_Indexs;
        // Without a sub 0 from the project, one is added that reports the largest sub-index, and
        // SubNumber counts it: subs 1, 2 and 5 give SubNumber 4 and a sub 0 of 0x05.
        const bool hasSubZero = subs.front().Sub == 0;
        const qsizetype count = static_cast<qsizetype>(subs.size());
        header(indexName(object.Index), QString::number(hasSubZero ? count : count + 1),
               QStringLiteral("App Vars"), "0x9");
        if (!hasSubZero) {
            variableStart(subName(object.Index, 0), QStringLiteral("Largest Sub-Index supported"),
                          "0x7", "0x0005", "ro", hexValue(subs.back().Sub, 2));
            key("PDOMapping", "0");
            lines_.addEmpty();
        }
        for (const SDO_Sub_Type& sub : subs) {
            add(u'[' + subName(object.Index, sub.Sub) + u']');
            key("ParameterName", "Application Variable");
            key("ObjectType", "0x7");
            // Quantity picks the type: 1 byte is 0x0005 with two digits, 2 bytes 0x0006 with four,
            // any other count 0x0007 with eight; HighLimit is all F, e.g. 0xFFFF for 2 bytes.
            const int digits = sub.Quantity == 1 ? 2 : sub.Quantity == 2 ? 4 : 8;
            key("DataType", sub.Quantity == 1 ? "0x0005" : sub.Quantity == 2 ? "0x0006" : "0x0007");
            key("LowLimit", hexValue(0, digits));
            key("HighLimit", QLatin1String("0x") + QString(digits, u'F'));
            key("DefaultValue", hexValue(0, digits));
            key("AccessType", sub.Readonly ? "ro" : "rw");
            key("PDOMapping", "0");
            lines_.addEmpty();
        }
    }

    // A reference: the builder must not outlive the EdsContent passed to it.
    const EdsContent& content_;
    const QString date_;
    const QString time_;
    const PdoDirection receive_;
    const PdoDirection transmit_;
    // Collects every line in order; build turns them into the file's bytes.
    TextLines lines_;
};

}  // namespace

// Month and day are zero-padded to two digits; the year is written as is.
QString edsDateText(QDate date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.month(), 2, 10, QChar(u'0'))
        .arg(date.day(), 2, 10, QChar(u'0'))
        .arg(date.year());
}

// Converts 24-hour time to the 12-hour form the header describes: 23:45 gives 11:45PM, 13:05 gives
// 01:05PM and 00:30 stays 00:30AM.
QString edsTimeText(QTime time) {
    int hour = time.hour();
    const int minute = time.minute();
    bool afternoon = false;
    // Noon itself passes both branches and stays 12 with AM; only from 12:01 is the hour set to 0
    // with PM.
    if (hour > 12) {
        hour -= 12;
        afternoon = true;
    } else if (hour == 12 && minute > 0) {
        hour = 0;
        afternoon = true;
    }
    return QStringLiteral("%1:%2%3")
        .arg(hour, 2, 10, QChar(u'0'))
        .arg(minute, 2, 10, QChar(u'0'))
        .arg(afternoon ? QLatin1String("PM") : QLatin1String("AM"));
}

// The builder is a temporary, so its reference to content only has to live for this call.
QByteArray edsText(const EdsContent& content, const QDateTime& when) {
    return EdsBuilder(content, when).build();
}

// A read failure is passed back unchanged and no text is built; on success the EDS bytes become
// the result.
Generated generateEds(const ProjectFiles& files, const QDateTime& when) {
    const Result<EdsContent> content = readEdsContent(files.pdoCanOpen, files.sdoServerCanOpen);
    if (!content)
        return content.error();
    return edsText(*content, when);
}

}  // namespace tessellor
