/*
 * Imports chosen PDOs and SDO objects of a CANopen device file into a project. It appends rows to
 * the PDO and SDO client tables through their editors and, unless told not to, adds prefixed
 * variables for them. importDevice reads the options and finds the project. runImport then reads
 * the device and picks what it offers of what the options name, and DeviceImport adds the rows,
 * gathers the changed files, and lists what was added after the files are written together. Every
 * failure goes to `err` as a refusal with exit 1.
 */
#include "cli/import.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "app/files_together.h"
#include "app/xml_file.h"
#include "base/canopen_limits.h"
#include "base/file_read.h"
#include "base/hex_text.h"
#include "base/integer_text.h"
#include "base/paths.h"
#include "base/terminal_text.h"
#include "cli/cli.h"
#include "cli/eds_objects.h"
#include "editors/eds_import.h"
#include "editors/eds_import_texts.h"
#include "map/data_map.h"
#include "map/map_texts.h"
#include "project/project_layouts.h"
#include "text/file_messages.h"
#include "text/text_indices.h"

namespace tessellor::cli {
namespace {

const QString kNode = QStringLiteral("--node");
const QString kPrefix = QStringLiteral("--prefix");
const QString kPdo = QStringLiteral("--pdo");
const QString kSdo = QStringLiteral("--sdo");
// The only flag among these options; importOptions takes the argument after any other option name
// as its value.
const QString kNoVariables = QStringLiteral("--no-variables");

// An object of the device named by --sdo.
struct ObjectKey {
    quint16 index = 0;
    quint8 subIndex = 0;

    // Two keys are equal when both index and sub-index match, so "6041" and "6041:00" are the same
    // object.
    bool operator==(const ObjectKey&) const = default;
};

// "0x6041:00", as the data map names an object.
QString objectLabel(quint16 index, quint8 subIndex) {
    return hexText(index, 4, u"0x") + u':' + hexText(subIndex, 2);
}

struct ImportOptions {
    QString folder;
    QString deviceFile;
    int nodeId = 0;
    std::optional<QString> prefix;
    QStringList pdoNames;  // empty: every PDO offered, unless objects are named
    std::vector<ObjectKey> objects;
    // False with --no-variables; then no variables are added and --prefix is refused.
    bool variables = true;
};

// The items of a comma-separated list, blanks around them left out; the reason when it names
// nothing or names an item twice (`same` tells items that name one thing).
template <typename Same>
Result<QStringList> listItems(const QString& option, const QString& value, Same same) {
    // Parts that are empty or only blanks are skipped, so "a, ,b" gives a and b; each new item is
    // compared with every earlier one.
    QStringList items;
    for (const QString& item : value.split(u',', Qt::SkipEmptyParts)) {
        const QString trimmed = item.trimmed();
        if (trimmed.isEmpty())
            continue;
        for (const QString& before : items) {
            if (same(before, trimmed))
                return Message(texts::kCliNamedTwice).value(trimmed);
        }
        items << trimmed;
    }
    // A value made only of commas and blanks is refused as naming nothing.
    if (items.isEmpty())
        return Message(texts::kCliOptionValueMissing1)
            .value(option)
            .text(texts::kCliOptionNamesNothing);
    return items;
}

// INDEX[:SUB] in hexadecimal, each with or without "0x": "0x6041", "6041:00", "0x2000:0x1".
std::optional<ObjectKey> objectKey(const QString& item) {
    // One to four hex digits of index and one to two of sub-index, so the casts cannot cut a value
    // off; a missing sub-index stays 0.
    static const QRegularExpression form(
        QStringLiteral("^(?:0[xX])?([0-9A-Fa-f]{1,4})(?::(?:0[xX])?([0-9A-Fa-f]{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(item);
    if (!match.hasMatch())
        return std::nullopt;
    ObjectKey key;
    key.index = static_cast<quint16>(match.captured(1).toUInt(nullptr, 16));
    if (match.hasCaptured(2))
        key.subIndex = static_cast<quint8>(match.captured(2).toUInt(nullptr, 16));
    return key;
}

// The arguments in the order of the command line's reading: the two operands, then each option
// given, in the order of the command's options, with its value.
Result<ImportOptions> importOptions(const QStringList& arguments) {
    ImportOptions read;
    read.folder = arguments[0];
    read.deviceFile = arguments[1];
    std::map<QString, QString> given;
    // Starts after the two operands; the arguments arrive already in orderedArguments's order, so
    // each option name is followed by its value.
    for (qsizetype at = 2; at < arguments.size(); ++at) {
        const QString& name = arguments[at];
        given[name] = name == kNoVariables ? QString() : arguments[++at];
    }
    const auto node = given.find(kNode);
    // --node is the only option that must be given.
    if (node == given.end())
        return Message(texts::kCliMissingOption).value(kNode);
    // Text that is not a number becomes 0, which isNodeId then judges.
    read.nodeId = readInt32Or(node->second, 0);
    if (!canopen::isNodeId(read.nodeId))
        return Message(texts::kCliNotNodeId).value(node->second);
    read.variables = !given.contains(kNoVariables);
    if (const auto prefix = given.find(kPrefix); prefix != given.end()) {
        // A prefix only names variables, so it is refused together with --no-variables.
        if (!read.variables)
            return Message(texts::kCliPrefixWithoutVariables);
        read.prefix = prefix->second;
    }
    if (const auto pdos = given.find(kPdo); pdos != given.end()) {
        const Result<QStringList> names =
            listItems(kPdo, pdos->second, [](const QString& a, const QString& b) {
                // PDO names are compared case-insensitively, so "RPDO1,rpdo1" is refused as naming
                // one PDO twice.
                return a.compare(b, Qt::CaseInsensitive) == 0;
            });
        if (!names)
            return names.error();
        read.pdoNames = *names;
    }
    if (const auto sdos = given.find(kSdo); sdos != given.end()) {
        const Result<QStringList> items =
            listItems(kSdo, sdos->second, [](const QString& a, const QString& b) {
                // Items that do not parse are never counted as duplicates, so they reach the
                // objectKey check below and are refused as not an object.
                return objectKey(a) && objectKey(a) == objectKey(b);
            });
        if (!items)
            return items.error();
        for (const QString& item : *items) {
            const std::optional<ObjectKey> key = objectKey(item);
            if (!key)
                return Message(texts::kCliNotObject).value(item);
            read.objects.push_back(*key);
        }
    }
    return read;
}

// What the device offers of what the options name.
struct Chosen {
    std::vector<eds::EdsPdo> pdos;
    std::vector<SdoImport::Item> objects;
};

Result<std::vector<eds::EdsPdo>> chosenPdos(const ImportOptions& options,
                                            const std::vector<eds::EdsPdo>& offered) {
    std::vector<eds::EdsPdo> chosen;
    // With no names given, every PDO with no refusal is taken; if none is left, the import is
    // refused.
    if (options.pdoNames.isEmpty()) {
        for (const eds::EdsPdo& pdo : offered) {
            if (pdo.refusal() == eds::EdsPdo::Refusal::None)
                chosen.push_back(pdo);
        }
        if (chosen.empty())
            return Message(texts::kImportNothingOffered);
        return chosen;
    }
    // Named PDOs are taken in the order named, matched case-insensitively to the first PDO with
    // that name; a named PDO that is refused stops the import with its reason.
    for (const QString& name : options.pdoNames) {
        const auto found =
            std::find_if(offered.begin(), offered.end(), [&](const eds::EdsPdo& pdo) {
                return pdo.name().compare(name, Qt::CaseInsensitive) == 0;
            });
        if (found == offered.end())
            return Message(texts::kImportNoSuchPdo).value(name);
        if (const int refusal = eds::refusalText(found->refusal()); refusal >= 0)
            return Message(texts::kImportThePdo)
                .value(found->name())
                .text(texts::kImportNotImported)
                .text(refusal);
        chosen.push_back(*found);
    }
    return chosen;
}

// Read-only objects are read, write-only ones written, and those that can be both are read.
Result<std::vector<SdoImport::Item>> chosenObjects(const ImportOptions& options,
                                                   const eds::EdsDevice& device) {
    std::vector<SdoImport::Item> chosen;
    for (const ObjectKey& key : options.objects) {
        const QString label = objectLabel(key.index, key.subIndex);
        const eds::EdsVariable* object = device.variable(key.index, key.subIndex);
        // Each named object must be described by the device and pass sdoRefusal; the first one
        // that does not stops the choice.
        if (!object)
            return Message(texts::kImportNoSuchObject).value(label);
        if (const int refusal = sdoRefusal(*object); refusal >= 0)
            return Message(texts::kImportTheObject)
                .value(label)
                .text(texts::kImportNotImported)
                .text(refusal);
        // sdoTable picks the request table from the object's access.
        chosen.push_back({*object, sdoTable(*object->access, SdoClientEditor::kRead)});
    }
    return chosen;
}

// The bytes of a project file as they stand; null when there is no such file.
Result<QByteArray> savedBytes(const QString& path) {
    QByteArray bytes;
    // A missing file gives a null array, which addChanged takes as a file to create.
    if (!isPresent(path))
        return bytes;
    const FileReadFailure failure = readWholeFile(path, xml::kMaxFileSize, bytes);
    if (failure.failed())
        return unreadableFileMessage(path, fileReadReason(failure, xml::kMaxFileSize));
    // An existing empty file may read as null; it is turned into an empty, non-null array so that
    // it stays distinct from a missing file.
    return bytes.isNull() ? QByteArray("") : bytes;
}

// The positions a row's first `count` address cells from `firstAddress` hold, joined by blanks.
QString addresses(const Table& table, int row, int firstAddress, int count) {
    QStringList positions;
    // Cells run from `firstAddress` for `count` columns; a count of 0 gives an empty text.
    for (int byte = 0; byte < count; ++byte)
        positions << table.text(row, firstAddress + byte);
    return positions.join(u' ');
}

// "Receive_PDO row 3: COB-ID 0x182, bytes at 2 3 1499 4 5 6 7" for each row past `before`.
void writePdoRows(QTextStream& out, const PdoEditor& editor, const std::array<int, 2>& before) {
    for (const int index : {PdoEditor::kReceive, PdoEditor::kTransmit}) {
        const Table& table = editor.table(index);
        const char* section =
            project::kPdoCanOpenFile.sections[static_cast<size_t>(index)].tableName();
        // Table rows count from 1; the counts taken before the import mark where the new rows
        // start.
        for (int row = before[static_cast<size_t>(index)] + 1; row <= table.rowsInUse(); ++row) {
            // The byte count comes from the row's dimension cell; a cell that is not a number
            // gives 0 and no addresses.
            const int bytes = readInt32Or(table.text(row, PdoEditor::kDimension), 0);
            out << Message()
                       .value(QLatin1String(section))
                       .text(texts::kImportedRow)
                       .value(row)
                       .value(QStringLiteral(": "))
                       .text(texts::kMapCobId)
                       .value(table.text(row, PdoEditor::kCobId))
                       .text(texts::kImportedBytesAt)
                       .value(addresses(table, row, PdoEditor::kAddressB1, bytes))
                       .render()
                << '\n';
        }
    }
}

// "SDO_Read row 1: node 2, object 0x6041:00, bytes at 0 1" for each row past `before`.
void writeSdoRows(QTextStream& out, const SdoClientEditor& editor,
                  const std::array<int, 2>& before) {
    using S = SdoClientEditor;
    for (const int index : {S::kRead, S::kWrite}) {
        const Table& table = editor.table(index);
        const char* section =
            project::kSdoClientCanOpenFile.sections[static_cast<size_t>(index)].tableName();
        // The same scheme as writePdoRows: only the rows after the counts taken before the import
        // are listed.
        for (int row = before[static_cast<size_t>(index)] + 1; row <= table.rowsInUse(); ++row) {
            const auto object =
                objectLabel(static_cast<quint16>(readInt32Or(table.text(row, S::kIndex), 0)),
                            static_cast<quint8>(readInt32Or(table.text(row, S::kSubIndex), 0)));
            out << Message()
                       .value(QLatin1String(section))
                       .text(texts::kImportedRow)
                       .value(row)
                       .value(QStringLiteral(": "))
                       .text(texts::kMapNode)
                       .value(table.text(row, S::kDeviceId))
                       .value(QStringLiteral(", "))
                       .text(texts::kMapObject)
                       .value(object)
                       .text(texts::kImportedBytesAt)
                       .value(addresses(table, row, S::addressColumn(index),
                                        readInt32Or(table.text(row, S::kNByte), 0)))
                       .render()
                << '\n';
        }
    }
}

// "Slave_To_Master row 5: D1_Statusword UInt16 at 2" for each variable the imports added: the
// rows not loaded from the file.
void writeVariables(QTextStream& out, const EtherCatVariableEditor& variables) {
    using V = EtherCatVariableEditor;
    for (int direction = 0; direction < variables.tableCount(); ++direction) {
        const char* section =
            project::kEtherCatSlaveFile.sections[static_cast<size_t>(direction)].tableName();
        const Table& table = variables.table(direction);
        for (int row = 1; row <= table.rowsInUse(); ++row) {
            // The whole table is scanned, because new variables are told from loaded ones by their
            // loaded-row mark, not by a row count.
            if (table.loadedRow(row) != 0)
                continue;
            const QString& type = table.text(row, V::kType);
            // Array and String types also show their length; e.g. an Array with length 8 shows as
            // "Array (8)".
            const QString shownType =
                type == u"Array" || type == u"String"
                    ? type + QStringLiteral(" (%1)").arg(table.text(row, V::kLength))
                    : type;
            out << Message()
                       .value(QLatin1String(section))
                       .text(texts::kImportedRow)
                       .value(row)
                       .value(QStringLiteral(": ") + table.text(row, V::kName) + u' ' + shownType)
                       .text(texts::kImportedAt)
                       .value(table.text(row, V::positionColumn(direction)))
                       .render()
                << '\n';
        }
    }
}

// Adds the file at `path` with its new bytes, unless they are what it holds.
Status addChanged(NamedFiles& files, const QString& path, const QByteArray& bytes) {
    const Result<QByteArray> now = savedBytes(path);
    if (!now)
        return now.error();
    // The file is added when it is missing or its bytes differ, so unchanged files are left out of
    // the joint write.
    if (now->isNull() || *now != bytes)
        files.append({QFileInfo(path).fileName(), bytes});
    return {};
}

// What the device offers of what the options name; the lines of the device file that were not
// understood go to `err`, as the editors' import lists them.
Result<Chosen> chosenFromDevice(const ImportOptions& options, const eds::EdsDevice& device,
                                QTextStream& err) {
    Chosen chosen;
    std::vector<Message> problems = device.problems;
    // PDOs are worked out when names are given, or when no objects are named (then every offered
    // PDO is meant); with only --sdo they are skipped, along with their problems.
    if (!options.pdoNames.isEmpty() || options.objects.empty()) {
        const Result<eds::DevicePdos> offered = eds::devicePdos(device, options.nodeId);
        if (!offered)
            return unreadableFileMessage(options.deviceFile, offered.error());
        problems.insert(problems.end(), offered->problems.begin(), offered->problems.end());
        Result<std::vector<eds::EdsPdo>> pdos = chosenPdos(options, offered->pdos);
        if (!pdos)
            return pdos.error();
        chosen.pdos = std::move(*pdos);
    }
    Result<std::vector<SdoImport::Item>> objects = chosenObjects(options, device);
    if (!objects)
        return objects.error();
    chosen.objects = std::move(*objects);
    // Problems are listed only once both choices have succeeded, and they do not refuse the
    // import.
    if (!problems.empty()) {
        err << Message(texts::kPickerProblems).render() << '\n';
        for (const Message& problem : problems)
            err << terminalSafe(problem.render()) << '\n';
    }
    return chosen;
}

// The rows and variables of one import in the editors of the files they go to, until they are
// written together.
class DeviceImport {
  public:
    // Options, files and device are held by reference and must outlive the import; runImport's
    // locals do.
    DeviceImport(const ImportOptions& options, const ProjectFiles& files,
                 const eds::EdsDevice& device, QByteArray deviceBytes, Chosen chosen)
        : options_(options),
          files_(files),
          device_(device),
          deviceBytes_(std::move(deviceBytes)),
          chosen_(std::move(chosen)) {}

    // Loads the editors and appends the PDOs' rows, then the requests' rows after them.
    Status addRows() {
        // Only the editors whose import is in use are opened from the project; the first failure
        // is returned as it stands.
        for (const auto& [used, editor] : {std::pair<bool, CanOpenEditor*>{withPdos(), &pdos_},
                                           std::pair<bool, CanOpenEditor*>{withSdos(), &sdos_}}) {
            if (!used)
                continue;
            if (const std::vector<Message> failures = editor->open(files_); !failures.empty())
                return failures.front();
        }
        // The row counts before the import are kept for both tables of both editors, so that
        // writeAdded lists only the rows added.
        for (const int table : {0, 1}) {
            pdoRowsBefore_[static_cast<size_t>(table)] = pdos_.table(table).rowsInUse();
            sdoRowsBefore_[static_cast<size_t>(table)] = sdos_.table(table).rowsInUse();
        }
        // The names already taken come from the PDO editor when PDOs are imported, otherwise from
        // the SDO editor.
        taken_ = variableNamesTaken(withPdos() ? static_cast<CanOpenEditor&>(pdos_)
                                               : static_cast<CanOpenEditor&>(sdos_));
        if (withPdos()) {
            if (const Status added = addPdos(); !added)
                return added;
        }
        // PDOs go first, so the request import can see their new positions and variables.
        return withSdos() ? addRequests() : Status();
    }

    // The files that change, each checked as the editors' OK checks it; refused when a variable
    // of the project would move.
    Result<NamedFiles> changedFiles() {
        NamedFiles changed;
        if (withPdos()) {
            if (const Status kept = addChecked(changed, pdos_, files_.pdoCanOpen); !kept)
                return kept.error();
        }
        if (withSdos()) {
            if (const Status kept = addChecked(changed, sdos_, files_.sdoClientCanOpen); !kept)
                return kept.error();
        }
        // The last import's editor holds the variables of both imports and the device.
        Result<NamedFiles> imported =
            (withSdos() ? static_cast<CanOpenEditor&>(sdos_) : static_cast<CanOpenEditor&>(pdos_))
                .importedFiles();
        if (!imported)
            return imported.error();
        for (const auto& [name, bytes] : *imported) {
            // Imported files go in the folder of PDO_CANopen, next to the project's other files.
            const QString path = pathIn(QFileInfo(files_.pdoCanOpen).absolutePath(), name);
            if (const Status kept = addChanged(changed, path, bytes); !kept)
                return kept.error();
        }
        return changed;
    }

    // One line per row and variable added.
    void writeAdded(QTextStream& out) const {
        if (withPdos())
            writePdoRows(out, pdos_, pdoRowsBefore_);
        if (withSdos())
            writeSdoRows(out, sdos_, sdoRowsBefore_);
        // Nothing is listed for variables when no editor has pending variables.
        if (const EtherCatVariableEditor* variables = pending().variables())
            writeVariables(out, *variables);
    }

  private:
    bool withPdos() const { return !chosen_.pdos.empty(); }
    const PendingVariables& pending() const {
        // The SDO editor's pending variables are preferred when it has any, since addRequests
        // seeds them from the PDO editor's.
        return !sdos_.pendingVariables().empty() ? sdos_.pendingVariables()
                                                 : pdos_.pendingVariables();
    }
    bool withSdos() const { return !chosen_.objects.empty(); }

    void name(NewVariable& variable) {
        variable.name = variableName(prefix(), variable.name, taken_);
    }
    QString prefix() const {
        // Without --prefix the prefix comes from the device and node, and it is worked out again
        // on each call.
        return options_.prefix.value_or(defaultPrefix(device_, options_.nodeId));
    }
    // The device as the project's network keeps it.
    KeptDevice keptDevice() const {
        // The device file's name and its bytes as read, kept with the node and prefix.
        return {options_.nodeId, prefix(), QFileInfo(options_.deviceFile).fileName(), deviceBytes_};
    }

    Status addPdos() {
        PdoImport import;
        import.pdos = chosen_.pdos;
        import.prefix = prefix();
        // When requests follow, the request import keeps the device instead, so it is recorded
        // once.
        if (!withSdos())
            import.device = keptDevice();
        import.elsewhere = data_map::positionsInUseBesides(files_, project::kPdoCanOpenFile);
        for (const eds::EdsPdo& pdo : import.pdos) {
            // With --no-variables no variable list is built, and the loop only skips.
            if (!options_.variables)
                continue;
            import.variables.push_back(pdoVariables(pdo, device_));
            // Each piece's variable gets the prefix and a name not yet in `taken_`.
            for (FramePiece& piece : import.variables.back())
                name(piece.variable);
        }
        return importPdos(pdos_, import);
    }

    Status addRequests() {
        SdoImport import;
        import.nodeId = options_.nodeId;
        import.prefix = prefix();
        import.device = keptDevice();
        import.items = chosen_.objects;
        import.elsewhere = data_map::positionsInUseBesides(files_, project::kSdoClientCanOpenFile);
        if (withPdos()) {
            // The PDO rows just added are not on disk yet, nor are their variables.
            for (const int array : {0, 1})
                import.elsewhere[static_cast<size_t>(array)] |= pdos_.positionsInUse(array);
            sdos_.pendingVariables().startFrom(pdos_.pendingVariables());
        }
        for (const SdoImport::Item& item : import.items) {
            if (!options_.variables)
                continue;
            import.variables.push_back(sdoVariable(item.variable));
            name(import.variables.back());
        }
        return importSdoRequests(sdos_, import);
    }

    // Adds the editor's file when it changes; refuses what the editor's OK would refuse.
    static Status addChecked(NamedFiles& changed, const CanOpenEditor& editor,
                             const QString& path) {
        // An editor that does not validate refuses the import, and the file name leads the
        // message.
        if (const std::optional<TableFailure> failure = editor.validate())
            return Message()
                .value(QFileInfo(path).fileName() + QStringLiteral(": "))
                .append(failure->message);
        return addChanged(changed, path, editor.fileBytes());
    }

    const ImportOptions& options_;
    const ProjectFiles& files_;
    const eds::EdsDevice& device_;
    // Passed on in keptDevice for the project to keep.
    QByteArray deviceBytes_;  // the device file as read
    Chosen chosen_;
    PdoEditor pdos_;
    SdoClientEditor sdos_;
    std::array<int, 2> pdoRowsBefore_{};
    std::array<int, 2> sdoRowsBefore_{};
    // Filled once in addRows, from the editor that opens first.
    QSet<QString> taken_;  // the names of the variables so far
};

// Tells the failure on `err`; the import is refused.
int refused(QTextStream& err, const Message& reason) {
    err << reason.render() << Qt::endl;
    return kFailure;
}

// The import itself, once the options are read and the project found: every step refuses
// before anything is written.
int runImport(const ImportOptions& options, const ProjectFiles& files, QTextStream& out,
              QTextStream& err) {
    const Result<eds::EdsDevice> device = eds::readEdsFile(options.deviceFile);
    if (!device)
        return refused(err, device.error());
    QByteArray deviceBytes;
    // The device file is read a second time, whole and within the size limit, so its exact bytes
    // can be kept with the project.
    if (const FileReadFailure failure =
            readWholeFile(options.deviceFile, eds::kMaxDeviceFileSize, deviceBytes);
        failure.failed())
        return refused(err,
                       unreadableFileMessage(options.deviceFile,
                                             fileReadReason(failure, eds::kMaxDeviceFileSize)));
    Result<Chosen> chosen = chosenFromDevice(options, *device, err);
    if (!chosen)
        return refused(err, chosen.error());
    // The data map files are loaded only to refuse early when they cannot be read; the result
    // itself is not used.
    if (const Result<data_map::MapFiles> readable = data_map::loadMapFiles(files); !readable)
        return refused(err, readable.error());
    DeviceImport import(options, files, *device, std::move(deviceBytes), std::move(*chosen));
    if (const Status added = import.addRows(); !added)
        return refused(err, added.error());
    const Result<NamedFiles> changed = import.changedFiles();
    if (!changed)
        return refused(err, changed.error());
    // When nothing changed, nothing is written, but the added rows are still listed.
    if (!changed->isEmpty()) {
        // All changed files are written together into the project folder.
        const Status written =
            writeFilesTogether(QFileInfo(files.pdoCanOpen).absolutePath(), *changed);
        if (!written)
            return refused(err, written.error());
    }
    import.writeAdded(out);
    out.flush();
    return kSuccess;
}

}  // namespace

// Bad options are a usage error (exit 2); a missing project or a refused import gives exit 1.
int importDevice(const QStringList& operands, QTextStream& out, QTextStream& err) {
    const Result<ImportOptions> options = importOptions(operands);
    if (!options)
        return usageError(err, options.error());
    const std::optional<ProjectFiles> project = existingProject(options->folder, err);
    if (!project)
        return kFailure;
    return runImport(*options, *project, out, err);
}

}  // namespace tessellor::cli
