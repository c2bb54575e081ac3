/*
 * Compiles the three CANopen row files of a project into six tables of fixed 32-byte records and
 * lays them out for the device. compile walks kFiles and, for each present file, reads its two
 * sections into neighbouring tables through readSection, which turns each row into an EntryRecord
 * via RowValues and entryOf, stopping at the first bad row or over-full section. deviceAddresses
 * and serialize share kCapacities and the table order, so each table lies in the region where its
 * computed address says. serialize pads every table to full capacity with empty records, and
 * counts reports the rows each table received.
 */
#include "image/canopen_tables.h"

#include <algorithm>

#include "base/integer_text.h"
#include "image/image_layout.h"
#include "image/image_texts.h"
#include "project/device_limits.h"
#include "project/project_layouts.h"
#include "project/row_file.h"

namespace tessellor::image {
namespace {

// Table numbers, in region order.
enum Table { kServerRead, kServerWrite, kClientRead, kClientWrite, kPdoReceive, kPdoTransmit };

// Each file fills two neighbouring tables, the first from its first section.
struct TableFile {
    // Member pointer into ProjectFiles; compile applies it with .* to pick this file's path.
    QString ProjectFiles::*path;
    const project::FileLayout* layout;
    // The table of section 0; section 1 fills firstTable + 1, so the enum order must keep each
    // pair adjacent.
    Table firstTable;
};

const TableFile kFiles[] = {
    {&ProjectFiles::sdoServerCanOpen, &project::kSdoServerCanOpenFile, kServerRead},
    {&ProjectFiles::sdoClientCanOpen, &project::kSdoClientCanOpenFile, kClientRead},
    {&ProjectFiles::pdoCanOpen, &project::kPdoCanOpenFile, kPdoReceive},
};

// The attributes of one row, converted by the integer text rule. The first attribute that is
// missing, not a number or out of its range is remembered; it reads as 0 meanwhile.
class RowValues {
  public:
    // Holds a reference to the cursor, so a RowValues must not outlive the row it reads.
    explicit RowValues(const RowCursor& row) : row_(row) {}

    // Only the first failure is kept: a later bad attribute leaves failed_ on the earlier one.
    std::int32_t number(const char* attribute) {
        return checked(readInt32(text(attribute)), attribute);
    }
    // A value out of its range reads as 0 even after an earlier failure, so that what is built
    // from it meanwhile stays within its bounds.
    std::int32_t number(const char* attribute, std::int32_t low, std::int32_t high) {
        // If the attribute is missing, value is 0 and the not-a-number failure is already
        // recorded; a 0 outside [low, high] keeps that reason, because outOfRange_ is set only
        // when nothing failed before. Example: Dimension 9 with range 1..8 records Dimension as
        // out of range and returns 0.
        const std::int32_t value = number(attribute);
        if (value >= low && value <= high)
            return value;
        if (!failed_) {
            failed_ = attribute;
            outOfRange_ = true;
        }
        return 0;
    }
    std::int64_t wide(const char* attribute) {
        return checked(readInt64(text(attribute)), attribute);
    }
    QString text(const char* attribute) const { return row_.value(attribute); }
    // Only the exact text Y counts; any other text, or an empty value, reads as false.
    bool onChange() const { return text(project::attribute::kOnChange) == u"Y"; }

    const char* failedAttribute() const { return failed_; }
    // ": the value of " + the failed attribute + " is out of range: " + its text, or + " is
    // missing or not a number".
    Message failure() const {
        const Message start = Message(texts::kImageAttribute).value(QString::fromLatin1(failed_));
        // The out-of-range form also quotes the attribute's text, read again from the row.
        if (outOfRange_)
            return Message(start).text(texts::kImageOutOfRange).value(text(failed_));
        return Message(start).text(texts::kImageNotANumber);
    }

  private:
    // Turns a failed parse into 0 so the entry can still be built; readSection checks
    // failedAttribute afterwards.
    template <typename T>
    T checked(std::optional<T> value, const char* attribute) {
        if (!value && !failed_)
            failed_ = attribute;
        return value.value_or(0);
    }

    const RowCursor& row_;
    // Points at the caller's attribute name; every caller here passes a project::attribute
    // constant.
    const char* failed_ = nullptr;
    bool outOfRange_ = false;
};

// A used entry starts with all eight slots at 0, unlike an empty EntryRecord whose slots are
// 0xFFFF, so slots the row does not set read 0 in a used record.
EntryRecord usedEntry() {
    EntryRecord entry;
    entry.slots.fill(0);
    return entry;
}

// A PDO uses the slots of its first Dimension data bytes.
EntryRecord pdoEntry(RowValues& row, bool transmit) {
    EntryRecord entry = usedEntry();
    // COB-ID and time are read with the 64-bit rule, which accepts values above 2147483647, then
    // narrowed to 32 bits.
    entry.cobId = static_cast<std::uint32_t>(row.wide(project::attribute::kCobId));
    entry.timeValue = static_cast<std::uint32_t>(
        row.wide(transmit ? project::attribute::kSendTime : project::attribute::kTimeOut));
    // A bad Dimension reads as 0, so no slot is written below and readSection then refuses the
    // row.
    const std::int32_t dimension = row.number(project::attribute::kDimension, 1, 8);
    entry.length = static_cast<std::uint8_t>(dimension);
    const auto firstPosition =
        static_cast<std::uint16_t>(row.number(project::attribute::kAddress[0]));
    // Example: Dimension 3 fills slots 0 to 2 from Address[0] to Address[2]; slots 3 to 7 stay 0.
    if (dimension >= 1)
        entry.slots[0] = firstPosition;
    for (int k = 2; k <= dimension; ++k)
        entry.slots[k - 1] =
            static_cast<std::uint16_t>(row.number(project::attribute::kAddress[k - 1]));
    if (transmit)
        entry.mode = row.onChange() ? 3 : 1;
    return entry;
}

// An SDO carries its 1, 2 or 4 data bytes in the frame bytes 5 to 8 (slots 4 to 7).
EntryRecord sdoEntry(RowValues& row, Table table) {
    const bool client = table == kClientRead || table == kClientWrite;
    EntryRecord entry = usedEntry();
    entry.index = static_cast<std::uint16_t>(row.number(project::attribute::kIndex));
    entry.subIndex = static_cast<std::uint8_t>(row.number(project::attribute::kSubIndex));
    if (client) {
        entry.nodeId = static_cast<std::uint8_t>(row.number(project::attribute::kDeviceId));
        entry.timeValue = static_cast<std::uint32_t>(row.wide(project::attribute::kPollTime));
    }
    const std::int32_t byteCount = row.number(project::attribute::kNByte);
    entry.length = static_cast<std::uint8_t>(byteCount);
    // NByte has no range check here: 3 uses two slots, 5 to 8 use four, and 0 or less still uses
    // one.
    const int usedSlots = byteCount >= 4 ? 4 : byteCount >= 2 ? 2 : 1;
    for (int k = 0; k < usedSlots; ++k)
        entry.slots[4 + k] =
            static_cast<std::uint16_t>(row.number(project::attribute::kAddress[k]));
    switch (table) {
        case kClientRead:
            // The client-read time-out falls back to 0 rather than failing, so a missing or
            // non-numeric value never stops the compile.
            entry.dataTimeOut =
                static_cast<std::uint16_t>(readInt32Or(row.text(project::attribute::kTimeOut), 0));
            break;
        case kClientWrite:
            entry.mode = row.onChange() ? 3 : 1;
            break;
        case kServerWrite:
            // Server write entries always get mode 1; server read entries keep 0.
            entry.mode = 1;
            break;
        default:
            break;
    }
    return entry;
}

EntryRecord entryOf(RowValues& row, Table table) {
    if (table == kPdoReceive || table == kPdoTransmit)
        return pdoEntry(row, table == kPdoTransmit);
    return sdoEntry(row, table);
}

// Fills `entries` from the rows of one section, in file order.
Status readSection(const RowSection& rows, Table table, std::vector<EntryRecord>& entries) {
    const int capacity = CanOpenTables::kCapacities[table];
    // The whole section is refused before any row is read when it has more rows than its table
    // holds.
    if (rows.size() > capacity)
        return rows.place(kNotBuiltWording).text(texts::kImageTooManyRows).value(capacity);
    for (const RowCursor& row : rows) {
        RowValues values(row);
        entries.push_back(entryOf(values, table));
        // Reports the first bad attribute of this row, placed at the row.
        if (values.failedAttribute())
            return row.place(kNotBuiltWording).append(values.failure());
    }
    return {};
}

void appendEntry(QByteArray& region, const EntryRecord& entry) {
    RecordBytes<CanOpenTables::kRecordSize> record;
    // Field order and widths match readEntry's offsets: cobId 0, index 4, subIndex 6, nodeId 7,
    // time 8, eight slots from 12, length 28, mode 29, data time-out 30; 32 bytes in all.
    record.add(entry.cobId, 4).add(entry.index, 2).add(entry.subIndex, 1).add(entry.nodeId, 1);
    record.add(entry.timeValue, 4);
    for (const std::uint16_t slot : entry.slots)
        record.add(slot, 2);
    record.add(entry.length, 1).add(entry.mode, 1).add(entry.dataTimeOut, 2);
    record.appendTo(region);
}

}  // namespace

// Reads the first 32 bytes at the same offsets appendEntry writes.
EntryRecord readEntry(QByteArrayView bytes) {
    EntryRecord entry;
    entry.cobId = static_cast<std::uint32_t>(readLittleEndian(bytes, 0, 4));
    entry.index = static_cast<std::uint16_t>(readLittleEndian(bytes, 4, 2));
    entry.subIndex = static_cast<std::uint8_t>(readLittleEndian(bytes, 6, 1));
    entry.nodeId = static_cast<std::uint8_t>(readLittleEndian(bytes, 7, 1));
    entry.timeValue = static_cast<std::uint32_t>(readLittleEndian(bytes, 8, 4));
    for (size_t k = 0; k < entry.slots.size(); ++k)
        entry.slots[k] = static_cast<std::uint16_t>(readLittleEndian(bytes, 12 + 2 * k, 2));
    entry.length = static_cast<std::uint8_t>(readLittleEndian(bytes, 28, 1));
    entry.mode = static_cast<std::uint8_t>(readLittleEndian(bytes, 29, 1));
    entry.dataTimeOut = static_cast<std::uint16_t>(readLittleEndian(bytes, 30, 2));
    return entry;
}

// Read and write tables of the same kind share one capacity.
const std::array<int, kCanOpenTableCount> CanOpenTables::kCapacities = {
    device::kServerObjectRows,  device::kServerObjectRows, device::kClientRequestRows,
    device::kClientRequestRows, device::kPdoRows,          device::kPdoRows};

std::array<std::uint32_t, kCanOpenTableCount> CanOpenTables::deviceAddresses() {
    std::array<std::uint32_t, kCanOpenTableCount> addresses{};
    // Each table starts where the previous one ends at full capacity: a first table of 10 records
    // puts the second 320 bytes past kTableRegionAddress.
    std::uint32_t address = kTableRegionAddress;
    for (int table = 0; table < kCanOpenTableCount; ++table) {
        addresses[table] = address;
        address += static_cast<std::uint32_t>(kCapacities[table] * CanOpenTables::kRecordSize);
    }
    return addresses;
}

Status CanOpenTables::compile(const ProjectFiles& files) {
    for (const TableFile& source : kFiles) {
        const Status read =
            RowFile::readIfPresent(files.*source.path, *source.layout, [&](const RowFile& file) {
                // Section 0 fills firstTable and section 1 the table after it; a failure in
                // section 0 leaves section 1 unread.
                for (int section = 0; section < 2; ++section) {
                    const auto table = static_cast<Table>(source.firstTable + section);
                    const Status filled = readSection(file.section(section), table, tables_[table]);
                    if (!filled)
                        return filled;
                }
                return Status();
            });
        // Files are read in kFiles order and the first failing file ends the compile.
        if (!read)
            return read;
    }
    return {};
}

std::array<std::uint32_t, kCanOpenTableCount> CanOpenTables::counts() const {
    std::array<std::uint32_t, kCanOpenTableCount> counts{};
    // Counts are filled rows, not capacities, so an absent file gives 0 for both its tables.
    for (int table = 0; table < kCanOpenTableCount; ++table)
        counts[table] = static_cast<std::uint32_t>(tables_[table].size());
    return counts;
}

void CanOpenTables::serialize(QByteArray& region) const {
    for (int table = 0; table < kCanOpenTableCount; ++table) {
        for (int i = 0; i < kCapacities[table]; ++i)
            appendEntry(region, i < std::ssize(tables_[table]) ? tables_[table][i] : EntryRecord{});
    }
}

}  // namespace tessellor::image
