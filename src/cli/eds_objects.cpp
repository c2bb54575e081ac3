/*
 * Reads a device's EDS file and works out its PDOs for one node. It prints the objects and PDOs
 * either as aligned text lines or as one indented JSON document, followed by every problem met.
 * The JSON path builds the document with an empty object list and writes each object's text into
 * that list, one at a time. Either way the listing is written in full, and the exit status is 1
 * whenever any problem was recorded.
 */
#include "cli/eds_objects.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/canopen_limits.h"
#include "base/hex_text.h"
#include "base/integer_text.h"
#include "base/terminal_text.h"
#include "cli/cli.h"
#include "eds/eds_pdos.h"
#include "text/file_messages.h"
#include "text/text_indices.h"

namespace tessellor::cli {
namespace {

struct Options {
    QString path;
    int nodeId = 0;  // 0: the DCF's, else not known
    bool json = false;
};

// The arguments in the order of the command line's reading: the file, then the options given.
Result<Options> options(const QStringList& arguments) {
    Options read;
    read.path = arguments[0];
    read.json = arguments.contains(QStringLiteral("--json"));
    // Index 0 is the device file, so a found "--node" is always at 1 or later; orderedArguments
    // has already made sure a value follows it.
    if (const qsizetype node = arguments.indexOf(QStringLiteral("--node")); node > 0) {
        // Text that is not a number becomes 0 and is then judged by isNodeId like any other value.
        read.nodeId = readInt32Or(arguments[node + 1], 0);
        if (!canopen::isNodeId(read.nodeId))
            return Message(texts::kCliNotNodeId).value(arguments[node + 1]);
    }
    return read;
}

// Empty for a code that eds::dataType does not know, so the name column or field is left blank.
QString dataTypeName(quint16 code) {
    const eds::DataType* type = eds::dataType(code);
    return type ? QString::fromLatin1(type->name) : QString();
}

// Access is written as null when the file gave none; the other fields are copied as read.
QJsonObject variableJson(const eds::EdsVariable& variable) {
    return {
        {QStringLiteral("subIndex"), variable.subIndex},
        {QStringLiteral("name"), variable.name},
        {QStringLiteral("dataType"), variable.dataType},
        {QStringLiteral("dataTypeName"), dataTypeName(variable.dataType)},
        {QStringLiteral("size"), variable.sizeInBytes()},
        {QStringLiteral("access"),
         variable.access ? QJsonValue(eds::accessName(*variable.access)) : QJsonValue()},
        {QStringLiteral("pdoMapping"), variable.pdoMapping},
        {QStringLiteral("value"), variable.value},
    };
}

QJsonObject objectJson(const eds::EdsObject& object) {
    QJsonArray variables;
    for (const eds::EdsVariable& variable : object.variables)
        variables.append(variableJson(variable));
    return {{QStringLiteral("index"), object.index},
            {QStringLiteral("name"), object.name},
            {QStringLiteral("objectType"), object.objectType},
            {QStringLiteral("subIndices"), variables}};
}

QJsonObject pdoJson(const eds::EdsPdo& pdo) {
    QJsonArray mapped;
    for (const eds::MappedObject& object : pdo.mapped) {
        mapped.append(QJsonObject{{QStringLiteral("index"), object.index},
                                  {QStringLiteral("subIndex"), object.subIndex},
                                  {QStringLiteral("bits"), object.bits},
                                  {QStringLiteral("name"), object.name}});
    }
    const eds::EdsPdo::Refusal refusal = pdo.refusal();
    // COB-ID and enabled are written as null when the PDO has no COB-ID entry; every other field
    // is written regardless.
    const auto known = [&pdo](QJsonValue value) { return pdo.cobIdEntry ? value : QJsonValue(); };
    return {
        {QStringLiteral("direction"), pdo.deviceTransmits ? "transmit" : "receive"},
        {QStringLiteral("number"), pdo.number},
        {QStringLiteral("communicationIndex"), pdo.communicationIndex},
        {QStringLiteral("cobId"), known(static_cast<qint64>(pdo.cobId()))},
        {QStringLiteral("enabled"), known(pdo.enabled())},
        {QStringLiteral("transmissionType"),
         pdo.transmissionType ? QJsonValue(*pdo.transmissionType) : QJsonValue()},
        {QStringLiteral("bytes"), pdo.bytes()},
        {QStringLiteral("mapped"), mapped},
        {QStringLiteral("offered"), refusal == eds::EdsPdo::Refusal::None},
        {QStringLiteral("notOfferedBecause"),
         refusal == eds::EdsPdo::Refusal::None ? QJsonValue() : QLatin1String(refusalKey(refusal))},
    };
}

QString subName(quint16 index, quint8 subIndex) {
    return hexText(index, 4) + QStringLiteral("sub") + hexText(subIndex, 1);
}

// "XXXX" for a variable object, "XXXXsubY" for a sub-index, as the file names its section.
QString sectionName(const eds::EdsObject& object, const eds::EdsVariable& variable) {
    // Only a VAR object with exactly one entry is named by its index alone; a VAR with more
    // entries, or any other object type, uses the index-with-sub form for each entry.
    if (object.objectType == eds::kObjectVar && object.variables.size() == 1)
        return hexText(object.index, 4);
    return subName(object.index, variable.subIndex);
}

void writeObjects(QTextStream& out, const eds::EdsDevice& device) {
    for (const eds::EdsObject& object : device.objects) {
        for (const eds::EdsVariable& variable : object.variables) {
            // leftJustified pads but does not cut, so a value longer than its column pushes the
            // rest of the line right; names pass through terminalSafe before printing.
            out << sectionName(object, variable).leftJustified(10)
                << (variable.access ? eds::accessName(*variable.access) : QStringLiteral("?"))
                       .leftJustified(6)
                << dataTypeName(variable.dataType).leftJustified(16)
                << QString::number(variable.sizeInBytes()).rightJustified(2) << "  "
                << (variable.pdoMapping ? "pdo" : "-  ") << "  " << terminalSafe(variable.name)
                << '\n';
        }
    }
}

void writePdo(QTextStream& out, const eds::EdsPdo& pdo) {
    out << pdo.name()
        << " cob-id=" << (pdo.cobIdEntry ? hexText(pdo.cobId(), 3, u"0x") : QStringLiteral("?"))
        << " type="
        << (pdo.transmissionType ? QString::number(*pdo.transmissionType) : QStringLiteral("?"))
        << " bytes=" << pdo.bytes();
    // A negative text index means the PDO is offered, so only refused PDOs get a reason in
    // brackets.
    if (const int reason = eds::refusalText(pdo.refusal()); reason >= 0)
        out << " (" << Message(reason).render() << ')';
    out << '\n';
    // Each mapped entry follows on its own indented line, with its bit length.
    for (const eds::MappedObject& object : pdo.mapped) {
        out << "  " << subName(object.index, object.subIndex) << " bits=" << object.bits << ' '
            << terminalSafe(object.name) << '\n';
    }
}

const QString kObjectsKey = QStringLiteral("objects");

// The JSON text of `object` as it stands in the list of objects, two levels deep.
QByteArray objectText(const eds::EdsObject& object) {
    // Eight spaces match the object's depth inside the top-level object's list in the indented
    // output.
    const QByteArray margin(8, ' ');
    QByteArray text = QJsonDocument(objectJson(object)).toJson(QJsonDocument::Indented);
    // Drops the newline that ends the document's text, so that the caller decides whether a comma
    // or just a newline follows.
    text.chop(1);
    // Every line of the object, not only the first, is shifted by the margin.
    return margin + text.replace("\n", "\n" + margin);
}

// Writes `document`, whose list of objects is empty, with the objects put in one at a time,
// so that the JSON of a large device is never held whole.
void writeWithObjects(QTextStream& out, const QByteArray& document,
                      const std::vector<eds::EdsObject>& objects) {
    // This is the exact text the indented output gives for the empty objects list: the key, "[", a
    // newline, four spaces and "]".
    const QByteArray emptyList = "\"" + kObjectsKey.toLatin1() + "\": [\n    ]";
    const qsizetype at = document.indexOf(emptyList);
    // Five is the length of the closing "    ]", so `close` ends just after "[\n". The document is
    // cut there, the objects are written, and the rest is written from the closing bracket on.
    const qsizetype close = emptyList.size() - 5;  // "    ]"
    out << document.first(at + close);
    for (size_t item = 0; item < objects.size(); ++item)
        out << objectText(objects[item]) << (item + 1 < objects.size() ? ",\n" : "\n");
    out << document.sliced(at + close);
}

}  // namespace

// Each refusal maps to a fixed camel-case key for the JSON output; None, and any value outside the
// listed cases, gives "".
const char* refusalKey(eds::EdsPdo::Refusal refusal) {
    using R = eds::EdsPdo::Refusal;
    switch (refusal) {
        case R::None:
            return "";
        case R::NoCobId:
            return "cobIdNotKnown";
        case R::Disabled:
            return "disabled";
        case R::ExtendedFrame:
            return "extendedFrame";
        case R::TransmissionType:
            return "transmissionType";
        case R::NoMapping:
            return "noMapping";
        case R::UndescribedObject:
            return "undescribedObject";
        case R::NotMappable:
            return "notMappable";
        case R::LengthDiffers:
            return "lengthDiffers";
        case R::WriteOnlyTransmitted:
            return "writeOnlyTransmitted";
        case R::MappingIncomplete:
            return "mappingIncomplete";
        case R::ReadOnlyReceived:
            return "readOnlyReceived";
        case R::TooLong:
            return "tooLong";
    }
    return "";
}

// Option errors are usage errors; an unreadable file or PDO failure ends with exit 1 before
// anything is written to `out`.
int edsObjects(const QStringList& operands, QTextStream& out, QTextStream& err) {
    const Result<Options> given = options(operands);
    if (!given)
        return usageError(err, given.error());
    const Result<eds::EdsDevice> device = eds::readEdsFile(given->path);
    if (!device) {
        err << device.error().render() << Qt::endl;
        return kFailure;
    }
    // A --node given wins; otherwise the file's own node ID is used, otherwise 0, which the JSON
    // writes as null.
    const int nodeId = given->nodeId ? given->nodeId : device->nodeId.value_or(0);
    const Result<eds::DevicePdos> readPdos = eds::devicePdos(*device, nodeId);
    if (!readPdos) {
        // A failure to work out the PDOs is reported as the device file being unreadable.
        err << unreadableFileMessage(given->path, readPdos.error()).render() << Qt::endl;
        return kFailure;
    }
    const eds::DevicePdos& pdos = *readPdos;
    // File problems come first, then PDO problems; both lists go into the output and both decide
    // the exit status.
    std::vector<Message> problems = device->problems;
    problems.insert(problems.end(), pdos.problems.begin(), pdos.problems.end());

    if (given->json) {
        QJsonArray pdoList;
        for (const eds::EdsPdo& pdo : pdos.pdos)
            pdoList.append(pdoJson(pdo));
        QJsonArray problemList;
        for (const Message& problem : problems)
            problemList.append(problem.render());
        // The objects list starts empty here and is filled in by writeWithObjects.
        const QJsonObject document{
            {QStringLiteral("fileName"), device->fileName},
            {QStringLiteral("vendorName"), device->vendorName},
            {QStringLiteral("productName"), device->productName},
            {QStringLiteral("nodeId"), nodeId ? QJsonValue(nodeId) : QJsonValue()},
            {kObjectsKey, QJsonArray()},
            {QStringLiteral("pdos"), pdoList},
            {QStringLiteral("problems"), problemList},
        };
        writeWithObjects(out, QJsonDocument(document).toJson(QJsonDocument::Indented),
                         device->objects);
    } else {
        // Product and vendor come from the file, so they pass through terminalSafe like every
        // other printed name.
        out << terminalSafe(device->productName) << " (" << terminalSafe(device->vendorName)
            << ")\n";
        writeObjects(out, *device);
        for (const eds::EdsPdo& pdo : pdos.pdos)
            writePdo(out, pdo);
        for (const Message& problem : problems)
            out << terminalSafe(problem.render()) << '\n';
    }
    out.flush();
    // Any problem gives exit 1, even though the listing was written in full.
    return problems.empty() ? kSuccess : kFailure;
}

}  // namespace tessellor::cli
