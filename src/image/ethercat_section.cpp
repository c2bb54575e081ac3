#include "image/ethercat_section.h"

#include <QFileInfo>

#include "app/integer_text.h"
#include "app/xml_file.h"
#include "editors/row_file.h"
#include "image/image_texts.h"
#include "image/variable_encoding.h"

namespace tessellor::image {
namespace {

constexpr const char* kVariableSections[] = {"EtherCAT_Slave_To_Master",
                                             "EtherCAT_Master_To_Slave"};
constexpr const char* kGroupSections[] = {"Slave_to_Master", "Master_to_Slave"};
constexpr char kEepromElement[] = "EtherCAT_Slave_Eeprom_Config";
constexpr char16_t kDefaultEeprom[] = u"800F00CC8813ff00000000800000";

// The string area holds whatever the region has left after the fixed part.
constexpr qsizetype kStringRoom = EtherCatSection::kCapacity - EtherCatSection::kFixedSize;

// The configuration text cut into pieces of two characters from the left (the last piece may
// have one); each hexadecimal piece gives a byte, any other piece is skipped.
QByteArray eepromBytes(const QString& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.size() - i < 3 ? text.size() - i : 2;
        if (const auto value = readInt32(QString(u'$' + text.mid(i, length))))
            bytes.append(static_cast<char>(*value));
        i += length;
    }
    return bytes;
}

bool enabled(pugi::xml_node row) {
    return RowFile::value(row, "Enable") == u"Y";
}

Message rowError(const QString& path, const char* section, size_t row) {
    return notBuilt(path, section).text(texts::kImageRow).value(static_cast<qint64>(row + 1));
}

Message noRoom(const QString& path, const char* section, size_t row) {
    return rowError(path, section, row)
        .text(texts::kImageNoRoom)
        .value(kStringRoom)
        .text(texts::kImageBytes);
}

// "..., row n: the value of `attribute` is out of range: `value`"
Message valueError(const QString& path, const char* section, size_t row, const char* attribute,
                   const QString& value) {
    return rowError(path, section, row)
        .text(texts::kImageAttribute)
        .value(QString::fromLatin1(attribute))
        .text(texts::kImageOutOfRange)
        .value(value);
}

void appendRecord(QByteArray& region, const VariableRecord& record) {
    appendLittleEndian(region, record.type, 1);
    appendLittleEndian(region, record.size, 1);
    appendLittleEndian(region, record.direction, 1);
    appendLittleEndian(region, record.bitStart, 1);
    appendLittleEndian(region, record.position, 4);
    appendLittleEndian(region, record.ordinal, 4);
    appendLittleEndian(region, 0, 4);
    appendLittleEndian(region, record.groupIndex, 4);
    appendLittleEndian(region, record.initialValueAddress, 4);
    appendLittleEndian(region, record.nameLength, 4);
    appendLittleEndian(region, record.nameAddress, 4);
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
    record.groupIndex = at(16, 4);
    record.initialValueAddress = at(20, 4);
    record.nameLength = at(24, 4);
    record.nameAddress = at(28, 4);
    return record;
}

bool EtherCatSection::readParGen(pugi::xml_node root, const QString& path, Message& error) {
    const auto text = [root](const char* name) { return xml::childText(root, name); };
    const QByteArray eeprom =
        eepromBytes(xml::childText(root, kEepromElement, QString::fromUtf16(kDefaultEeprom)));
    if (eeprom.size() > kEepromSize) {
        error = notBuilt(path, kEepromElement).text(texts::kImageTooManyBytes).value(kEepromSize);
        return false;
    }
    eeprom_ = eeprom.leftJustified(kEepromSize, '\0');
    nodeAddress_ = static_cast<std::uint16_t>(readInt32Or(text("EtherCAT_Slave_Node_Address"), 1));
    clearData_ = text("EtherCAT_Slave_Clear_Data") == u"1" ? 1 : 0;
    // The editor accepts revisions up to 4294967295, beyond the 32-bit rule.
    revision_ =
        static_cast<std::uint32_t>(readInt64(text("EtherCAT_Slave_Revision_Number")).value_or(0));
    return true;
}

bool EtherCatSection::compile(const ProjectFiles& files, std::uint32_t base, Message& error) {
    base_ = base;
    std::optional<RowFile> variables;
    if (QFileInfo::exists(files.etherCatSlave)) {
        variables = RowFile::load(files.etherCatSlave,
                                  {"EtherCAT_Slave_Variables/EtherCAT_Slave_To_Master",
                                   "EtherCAT_Slave_Variables/EtherCAT_Master_To_Slave"},
                                  error);
        if (!variables)
            return false;
    }
    std::optional<RowFile> groups;
    if (QFileInfo::exists(files.etherCatSlaveGroup)) {
        groups =
            RowFile::load(files.etherCatSlaveGroup,
                          {kGroupSections[kSlaveToMaster], kGroupSections[kMasterToSlave]}, error);
        if (!groups)
            return false;
    }
    if (variables && !sizeNames(*variables, files.etherCatSlave, error))
        return false;
    if (groups && !readGroups(*groups, files.etherCatSlaveGroup, error))
        return false;
    if (variables && !placeVariables(*variables, files.etherCatSlave, error))
        return false;
    placeGroupNames();
    return true;
}

// Refuses surplus enabled variables and adds the room their names take to the names total.
bool EtherCatSection::sizeNames(const RowFile& file, const QString& path, Message& error) {
    for (const Direction direction : {kSlaveToMaster, kMasterToSlave}) {
        const std::vector<pugi::xml_node>& rows = file.rows(direction);
        int enabledCount = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!enabled(rows[i]))
                continue;
            if (++enabledCount > kMaxVariables) {
                error = rowError(path, kVariableSections[direction], i)
                            .text(texts::kImageTooManyEnabled)
                            .value(kMaxVariables);
                return false;
            }
            const QString name = RowFile::value(rows[i], "Name");
            if (!name.isEmpty())
                namesTotal_ += name.toUtf8().size() + 1;
            if (namesTotal_ > kStringRoom) {
                error = noRoom(path, kVariableSections[direction], i);
                return false;
            }
        }
    }
    return true;
}

// Each named group row adds a group whose end is the running sum of the group sizes; a row
// without a name adds nothing.
bool EtherCatSection::readGroups(const RowFile& file, const QString& path, Message& error) {
    for (const Direction direction : {kSlaveToMaster, kMasterToSlave}) {
        const std::vector<pugi::xml_node>& rows = file.rows(direction);
        std::int64_t end = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const QByteArray name = RowFile::value(rows[i], "Group_Name").toUtf8();
            if (name.isEmpty())
                continue;
            if (std::ssize(groups_[direction]) == kMaxGroups) {
                error = rowError(path, kGroupSections[direction], i)
                            .text(texts::kImageTooManyGroups)
                            .value(kMaxGroups);
                return false;
            }
            end += readInt32Or(RowFile::value(rows[i], "Num_Variables"), 0);
            groups_[direction].push_back({name, end});
            namesTotal_ += name.size() + 1;
            if (namesTotal_ > kStringRoom) {
                error = noRoom(path, kGroupSections[direction], i);
                return false;
            }
        }
    }
    return true;
}

// Fills one record per enabled row, in file order, placing its name and initial value.
bool EtherCatSection::placeVariables(const RowFile& file, const QString& path, Message& error) {
    for (const Direction direction : {kSlaveToMaster, kMasterToSlave}) {
        const std::vector<pugi::xml_node>& rows = file.rows(direction);
        std::uint32_t k = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const pugi::xml_node row = rows[i];
            if (!enabled(row))
                continue;
            VariableRecord& record = records_[direction][k];
            const VariableType type = variableType(RowFile::value(row, "Type"));
            const QString lengthText = RowFile::value(row, "Length");
            const std::int32_t length = readInt32Or(lengthText, 1);
            if (type.sizedByLength() && (length < 1 || length > VariableType::kMaxLength)) {
                error = valueError(path, kVariableSections[direction], i, "Length", lengthText);
                return false;
            }
            record.type = type.code;
            record.size = type.fixedSize != 0 ? type.fixedSize : static_cast<std::uint8_t>(length);
            record.direction = direction == kSlaveToMaster ? 1 : 0;
            record.bitStart =
                static_cast<std::uint8_t>(readInt32Or(RowFile::value(row, "BitStart"), 0));
            record.position =
                static_cast<std::uint32_t>(readInt32Or(RowFile::value(row, "Position"), 0));
            record.ordinal = k;
            record.groupIndex = groupIndex(direction, k);

            // Master To Slave variables take their values from the master: they have none.
            const QString initialValue =
                direction == kSlaveToMaster ? RowFile::value(row, "InitValue") : QString();
            if (!initialValueFits(type.code, initialValue)) {
                error =
                    valueError(path, kVariableSections[direction], i, "InitValue", initialValue);
                return false;
            }
            if (!initialValue.isEmpty() && type.code != 0) {
                record.initialValueAddress = stringAddress(namesTotal_ + initialValues_.size());
                initialValues_ += encodeInitialValue(type.code, record.size, initialValue);
                if (namesTotal_ + initialValues_.size() > kStringRoom) {
                    error = noRoom(path, kVariableSections[direction], i);
                    return false;
                }
            }

            const QByteArray name = RowFile::value(row, "Name").toUtf8();
            record.nameLength = static_cast<std::uint32_t>(name.size());
            if (name.isEmpty()) {
                record.nameAddress = base_ + kEmptyName;
            } else {
                record.nameAddress = stringAddress(names_.size());
                names_ += name + '\0';
            }
            ++k;
        }
        counts_[direction] = static_cast<std::uint16_t>(k);
    }
    return true;
}

void EtherCatSection::placeGroupNames() {
    for (const Direction direction : {kSlaveToMaster, kMasterToSlave}) {
        for (size_t i = 0; i < groups_[direction].size(); ++i) {
            groupNameAddresses_[direction][i] = stringAddress(names_.size());
            names_ += groups_[direction][i].name + '\0';
        }
    }
}

// The first group whose end lies beyond the variable's ordinal, or 0xFFFFFFFF.
std::uint32_t EtherCatSection::groupIndex(Direction direction, std::uint32_t ordinal) const {
    const std::vector<Group>& groups = groups_[direction];
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].end > ordinal)
            return static_cast<std::uint32_t>(i);
    }
    return 0xFFFFFFFF;
}

void EtherCatSection::serialize(QByteArray& region) const {
    region += eeprom_;
    appendLittleEndian(region, nodeAddress_, 2);
    appendLittleEndian(region, clearData_, 1);
    appendLittleEndian(region, 0, 3);
    appendLittleEndian(region, base_ + kGroupTables, 4);
    appendLittleEndian(region, revision_, 4);
    for (const std::uint16_t count : counts_)
        appendLittleEndian(region, count, 2);
    for (const std::uint32_t offset : kRecords)
        appendLittleEndian(region, base_ + offset, 4);

    for (const auto& records : records_) {
        for (const VariableRecord& record : records)
            appendRecord(region, record);
    }
    for (const auto& addresses : groupNameAddresses_) {
        for (const std::uint32_t address : addresses)
            appendLittleEndian(region, address, 4);
    }
    for (const std::vector<Group>& groups : groups_)
        appendLittleEndian(region, groups.size(), 1);
    appendLittleEndian(region, 0, 3);  // two zero bytes, then the empty name
    region += names_;
    region += initialValues_;
}

}  // namespace tessellor::image
