/*
 * Builds the EtherCAT section of the table region from ParGen.xml and the slave variable and group
 * files. readParGen sets the header values; compile then loads both row files, totals the room
 * taken by variable and group names, reads the groups, fills one fixed record per enabled variable
 * and finally appends the group names. The order matters: initial values are placed after all
 * names, so every name must be counted in namesTotal_ before placeVariables assigns their
 * addresses. serialize writes the fixed part at its constant offsets, then the string area of
 * variable names, group names and initial values.
 */
#include "image/ethercat_section.h"

#include "app/xml_file.h"
#include "base/integer_text.h"
#include "image/image_texts.h"
#include "image/variable_encoding.h"
#include "project/device_limits.h"
#include "project/general_parameters.h"
#include "project/project_layouts.h"
#include "project/row_file.h"
#include "project/variable_types.h"

namespace tessellor::image {
namespace {

// The section's own defaults for ParGen.xml elements that are missing or not numbers.
constexpr char16_t kDefaultEeprom[] = u"800F00CC8813ff00000000800000";
// Used when NodeAddress or RevisionNumber is missing or not a number.
constexpr std::int32_t kDefaultNodeAddress = 1;
constexpr std::int64_t kDefaultRevision = 0;

// The string area holds whatever the region has left after the fixed part.
constexpr qsizetype kStringRoom = EtherCatSection::kCapacity - EtherCatSection::kFixedSize;

// The configuration text cut into pieces of two characters from the left (the last piece may
// have one); each hexadecimal piece gives a byte, any other piece is skipped.
QByteArray eepromBytes(const QString& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        // Takes two characters, or the single last one: ABC gives AB then C. The 28-character
        // default gives exactly 14 bytes.
        const qsizetype length = text.size() - i < 3 ? text.size() - i : 2;
        // The $ prefix asks readInt32 for a hexadecimal reading; a piece it rejects adds no byte,
        // so the bytes after it move up.
        if (const auto value = readInt32(QString(u'$' + text.mid(i, length))))
            bytes.append(static_cast<char>(*value));
        i += length;
    }
    return bytes;
}

// Slave-to-master is handled before master-to-slave in every pass of compile.
constexpr project::Direction kDirections[] = {project::kSlaveToMaster, project::kMasterToSlave};

bool enabled(const RowCursor& row) {
    return row.value(project::attribute::kEnable) == u"Y";
}

// The limit quoted is the whole string area, shared by the names and initial values of both
// directions.
Message noRoom(const RowCursor& row) {
    return row.place(kNotBuiltWording)
        .text(texts::kImageNoRoom)
        .value(kStringRoom)
        .text(texts::kImageBytes);
}

// "..., row n: the value of `attribute` is out of range: `value`"
Message valueError(const RowCursor& row, const char* attribute, const QString& value) {
    return row.place(kNotBuiltWording)
        .text(texts::kImageAttribute)
        .value(QString::fromLatin1(attribute))
        .text(texts::kImageOutOfRange)
        .value(value);
}

void appendRecord(QByteArray& region, const VariableRecord& record) {
    RecordBytes<EtherCatSection::kRecordSize> bytes;
    bytes.add(record.type, 1).add(record.size, 1).add(record.direction, 1).add(record.bitStart, 1);
    // Four single bytes, then seven 4-byte words make 32 bytes; bytes 12 to 15 are always written
    // as 0.
    bytes.add(record.position, 4).add(record.ordinal, 4).add(0, 4).add(record.groupIndex, 4);
    bytes.add(record.initialValueAddress, 4).add(record.nameLength, 4).add(record.nameAddress, 4);
    bytes.appendTo(region);
}

}  // namespace

VariableRecord readRecord(QByteArrayView bytes) {
    const auto at = [bytes](qsizetype offset, int width) {
        return static_cast<std::uint32_t>(readLittleEndian(bytes, offset, width));
    };
    VariableRecord record;
    record.type = static_cast<std::uint8_t>(at(0, 1));
    record.size = static_cast<std::uint8_t>(at(1, 1));
    record.direction = static_cast<std::uint8_t>(at(2, 1));
    record.bitStart = static_cast<std::uint8_t>(at(3, 1));
    record.position = at(4, 4);
    record.ordinal = at(8, 4);
    // Offset 12 holds the zero word appendRecord writes and is not read.
    record.groupIndex = at(16, 4);
    record.initialValueAddress = at(20, 4);
    record.nameLength = at(24, 4);
    record.nameAddress = at(28, 4);
    return record;
}

Status EtherCatSection::readParGen(pugi::xml_node root, const QString& path) {
    const auto text = [root](par_gen::Element element) {
        return xml::childText(root, par_gen::elementName(element));
    };
    const QByteArray eeprom = eepromBytes(
        xml::childText(root, par_gen::kEepromConfigElement, QString::fromUtf16(kDefaultEeprom)));
    if (eeprom.size() > kEepromSize) {
        return notBuilt(path, par_gen::kEepromConfigElement)
            .text(texts::kImageTooManyBytes)
            .value(kEepromSize);
    }
    eeprom_ = eeprom.leftJustified(kEepromSize, '\0');
    nodeAddress_ =
        static_cast<std::uint16_t>(readInt32Or(text(par_gen::kNodeAddress), kDefaultNodeAddress));
    // Only the exact text 1 sets ClearData; anything else, including a missing element, gives 0.
    clearData_ = text(par_gen::kClearData) == u"1" ? 1 : 0;
    // The editor accepts revisions up to 4294967295, beyond the 32-bit rule.
    revision_ = static_cast<std::uint32_t>(
        readInt64(text(par_gen::kRevisionNumber)).value_or(kDefaultRevision));
    return {};
}

Status EtherCatSection::compile(const ProjectFiles& files, std::uint32_t base) {
    // Set first, since stringAddress and the empty-name address in placeVariables build on it.
    base_ = base;
    const Result<std::optional<RowFile>> variables =
        RowFile::loadIfPresent(files.etherCatSlave, project::kEtherCatSlaveFile);
    // Both files are loaded before anything is counted, so an unreadable group file stops the
    // compile before any record is filled.
    if (!variables)
        return variables.error();
    const Result<std::optional<RowFile>> groups =
        RowFile::loadIfPresent(files.etherCatSlaveGroup, project::kEtherCatSlaveGroupFile);
    if (!groups)
        return groups.error();
    // First pass: the enabled variable names of both directions are counted, so namesTotal_ covers
    // every variable name before any initial value is placed.
    if (*variables) {
        for (const Direction direction : kDirections) {
            if (const Status done = sizeNames((*variables)->section(direction)); !done)
                return done;
        }
    }
    // Group names join the total next; placeGroupNames later appends them after all variable
    // names, in the same order.
    if (*groups) {
        for (const Direction direction : kDirections) {
            if (const Status done = readGroups(direction, (*groups)->section(direction)); !done)
                return done;
        }
    }
    // Records come last, once every name is counted, so initial value offsets namesTotal_ +
    // initialValues_.size() land past the whole name block.
    if (*variables) {
        for (const Direction direction : kDirections) {
            if (const Status done = placeVariables(direction, (*variables)->section(direction));
                !done)
                return done;
        }
    }
    placeGroupNames();
    return {};
}

// Refuses surplus enabled variables and adds the room their names take to the names total.
Status EtherCatSection::sizeNames(const RowSection& variables) {
    int enabledCount = 0;
    for (const RowCursor& row : variables) {
        if (!enabled(row))
            continue;
        // Refusing past kMaxVariables enabled rows also keeps placeVariables' index k inside
        // records_.
        if (++enabledCount > kMaxVariables)
            return row.place(kNotBuiltWording)
                .text(texts::kImageTooManyEnabled)
                .value(kMaxVariables);
        const QString name = row.value(project::attribute::kName);
        if (!name.isEmpty())
            namesTotal_ += name.toUtf8().size() + 1;
        // Checked on each row so the message names the first row that overflows.
        if (namesTotal_ > kStringRoom)
            return noRoom(row);
    }
    return {};
}

// Each named group row adds a group whose end is the running sum of the group sizes; a row
// without a name adds nothing.
Status EtherCatSection::readGroups(Direction direction, const RowSection& groups) {
    std::int64_t end = 0;
    for (const RowCursor& row : groups) {
        const QByteArray name = row.value(project::attribute::kGroupName).toUtf8();
        // A nameless row is skipped with its NumVariables, so it moves no group boundary.
        if (name.isEmpty())
            continue;
        if (std::ssize(groups_[direction]) == kMaxGroups)
            return row.place(kNotBuiltWording).text(texts::kImageTooManyGroups).value(kMaxGroups);
        // A missing or non-numeric count adds 0. Example: groups of 3 and 2 variables get ends 3
        // and 5.
        end += readInt32Or(row.value(project::attribute::kNumVariables), 0);
        groups_[direction].push_back({name, end});
        namesTotal_ += name.size() + 1;
        if (namesTotal_ > kStringRoom)
            return noRoom(row);
    }
    return {};
}

// Fills one record per enabled row, in file order, placing its name and initial value.
Status EtherCatSection::placeVariables(Direction direction, const RowSection& variables) {
    // k counts only enabled rows; it is both the record slot and the ordinal, so disabled rows
    // leave no gap.
    std::uint32_t k = 0;
    for (const RowCursor& row : variables) {
        if (!enabled(row))
            continue;
        VariableRecord& record = records_[direction][k];
        const project::VariableType* type =
            project::typeNamed(row.value(project::attribute::kType));
        const QString lengthText = row.value(project::attribute::kLength);
        // A missing length reads as 1; it is range-checked only for unknown types or types with an
        // editable length.
        const std::int32_t length = readInt32Or(lengthText, 1);
        const bool sizedByLength = !type || type->lengthEditable();
        if (sizedByLength && (length < 1 || length > project::kMaxVariableLength))
            return valueError(row, project::attribute::kLength, lengthText);
        // Every byte of the variable lies in the array, a Bool at one bit of its byte.
        const QString positionText = row.value(project::attribute::kPosition);
        const std::int32_t position = readInt32Or(positionText, 0);
        // position plus the positions the variable takes must not pass kArraySize, so its last
        // byte is still in the array.
        if (position < 0 || position + project::arrayPositions(type, length) > device::kArraySize)
            return valueError(row, project::attribute::kPosition, positionText);
        const QString bitStartText = row.value(project::attribute::kBitStart);
        const std::int32_t bitStart = readInt32Or(bitStartText, 0);
        // Only a Bool has its bit start checked to lie in 0 to 7.
        if (type && type->code == project::kBool && (bitStart < 0 || bitStart > 7))
            return valueError(row, project::attribute::kBitStart, bitStartText);
        // An unknown type keeps its row, with kUnknownType and the size from Length, and gets no
        // initial value.
        record.type = type ? type->code : project::kUnknownType;
        record.size = sizedByLength ? static_cast<std::uint8_t>(length) : type->fixedSize;
        record.direction = direction == project::kSlaveToMaster ? 1 : 0;
        record.bitStart = static_cast<std::uint8_t>(bitStart);
        record.position = static_cast<std::uint32_t>(position);
        record.ordinal = k;
        record.groupIndex = groupIndex(direction, k);

        // Master To Slave variables take their values from the master: they have none.
        const QString initialValue = direction == project::kSlaveToMaster
                                         ? row.value(project::attribute::kInitValue)
                                         : QString();
        if (type && !initialValueFits(type->code, initialValue))
            return valueError(row, project::attribute::kInitValue, initialValue);
        if (!initialValue.isEmpty() && type) {
            // The address is taken before appending, at the value's offset after all names; the
            // room is checked after, so the error names this row.
            record.initialValueAddress = stringAddress(namesTotal_ + initialValues_.size());
            initialValues_ += encodeInitialValue(type->code, record.size, initialValue);
            if (namesTotal_ + initialValues_.size() > kStringRoom)
                return noRoom(row);
        }

        const QByteArray name = row.value(project::attribute::kName).toUtf8();
        record.nameLength = static_cast<std::uint32_t>(name.size());
        if (name.isEmpty()) {
            // Nameless variables share the empty string at kEmptyName in the fixed part and add
            // nothing to the string area.
            record.nameAddress = base_ + kEmptyName;
        } else {
            // Variable names are appended in placement order, slave-to-master first, matching the
            // total sizeNames computed.
            record.nameAddress = stringAddress(names_.size());
            names_ += name + '\0';
        }
        ++k;
    }
    // Records past counts_[direction] stay vacant.
    counts_[direction] = static_cast<std::uint16_t>(k);
    return {};
}

void EtherCatSection::placeGroupNames() {
    for (const Direction direction : kDirections) {
        for (size_t i = 0; i < groups_[direction].size(); ++i) {
            // Group names follow every variable name in names_, so names_.size() here is the
            // offset readGroups accounted for.
            groupNameAddresses_[direction][i] = stringAddress(names_.size());
            names_ += groups_[direction][i].name + '\0';
        }
    }
}

// The first group whose end lies beyond the variable's ordinal, or 0xFFFFFFFF.
std::uint32_t EtherCatSection::groupIndex(Direction direction, std::uint32_t ordinal) const {
    const std::vector<Group>& groups = groups_[direction];
    for (size_t i = 0; i < groups.size(); ++i) {
        // Example: with group ends 3 and 5, ordinals 0 to 2 get group 0, 3 and 4 get group 1, and
        // 5 or more get 0xFFFFFFFF.
        if (groups[i].end > ordinal)
            return static_cast<std::uint32_t>(i);
    }
    return 0xFFFFFFFF;
}

void EtherCatSection::serialize(QByteArray& region) const {
    // The fixed part adds up to kFixedSize: 40 header bytes, 2 × 256 records of 32 bytes up to
    // 16424, 2 × 16 group-name addresses up to 16552, two count bytes and three zero bytes up to
    // 16557.
    region += eeprom_;
    appendLittleEndian(region, nodeAddress_, 2);
    appendLittleEndian(region, clearData_, 1);
    appendLittleEndian(region, 0, 3);
    appendLittleEndian(region, base_ + kGroupTables, 4);
    appendLittleEndian(region, revision_, 4);
    for (const std::uint16_t count : counts_)
        appendLittleEndian(region, count, 2);
    // Each direction's record table address: base plus 40, then base plus 8232.
    for (const std::uint32_t offset : kRecords)
        appendLittleEndian(region, base_ + offset, 4);

    // Every record is written, vacant ones included, so each direction keeps its 8192 bytes.
    for (const auto& records : records_) {
        for (const VariableRecord& record : records)
            appendRecord(region, record);
    }
    for (const auto& addresses : groupNameAddresses_) {
        // Unused group slots hold 0.
        for (const std::uint32_t address : addresses)
            appendLittleEndian(region, address, 4);
    }
    for (const std::vector<Group>& groups : groups_)
        appendLittleEndian(region, groups.size(), 1);
    appendLittleEndian(region, 0, 3);  // two zero bytes, then the empty name
    // Names before initial values, matching the offsets stringAddress gave them.
    region += names_;
    region += initialValues_;
}

}  // namespace tessellor::image
