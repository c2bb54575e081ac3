/*
 * Holds the CANopen basic data types, with their codes and bit sizes, in one fixed table, and the
 * six access names in another. Lookups search these tables linearly: by code for a data type and
 * its byte size, and by name in both directions for an access. Two predicates then tell from an
 * access whether an object can be read or written.
 */
#include "eds/canopen_types.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace tessellor::eds {
namespace {

// clang-format off
constexpr DataType kDataTypes[] = {
    {0x0001, "BOOLEAN", 1},          {0x0002, "INTEGER8", 8},         {0x0003, "INTEGER16", 16},
    {0x0004, "INTEGER32", 32},       {0x0005, "UNSIGNED8", 8},        {0x0006, "UNSIGNED16", 16},
    {0x0007, "UNSIGNED32", 32},      {0x0008, "REAL32", 32},          {0x0009, "VISIBLE_STRING", 0},
    {0x000A, "OCTET_STRING", 0},     {0x000B, "UNICODE_STRING", 0},   {0x000C, "TIME_OF_DAY", 48},
    {0x000D, "TIME_DIFFERENCE", 48}, {0x000F, "DOMAIN", 0},           {0x0010, "INTEGER24", 24},
    {0x0011, "REAL64", 64},          {0x0012, "INTEGER40", 40},       {0x0013, "INTEGER48", 48},
    {0x0014, "INTEGER56", 56},       {0x0015, "INTEGER64", 64},       {0x0016, "UNSIGNED24", 24},
    {0x0018, "UNSIGNED40", 40},      {0x0019, "UNSIGNED48", 48},      {0x001A, "UNSIGNED56", 56},
    {0x001B, "UNSIGNED64", 64},
};
// clang-format on

struct AccessName {
    Access access;
    const char* name;
};
constexpr std::array<AccessName, 6> kAccessNames = {{
    {Access::ReadOnly, "ro"},
    {Access::WriteOnly, "wo"},
    {Access::ReadWrite, "rw"},
    {Access::ReadWriteInput, "rwr"},
    {Access::ReadWriteOutput, "rww"},
    {Access::Constant, "const"},
}};

}  // namespace

// The pointer refers into the static table, so it stays valid for the life of the program; a code
// not listed gives nullptr.
const DataType* dataType(quint16 code) {
    const auto found = std::find_if(std::begin(kDataTypes), std::end(kDataTypes),
                                    [code](const DataType& type) { return type.code == code; });
    return found == std::end(kDataTypes) ? nullptr : found;
}

int sizeInBytes(quint16 dataTypeCode) {
    const DataType* type = dataType(dataTypeCode);
    // Bits are rounded up to whole bytes: BOOLEAN 1 bit gives (1+7)/8 = 1 byte, INTEGER24 gives 3,
    // and strings and unknown codes give 0.
    return type ? (type->bits + 7) / 8 : 0;
}

std::optional<Access> readAccess(QStringView text) {
    for (const AccessName& entry : kAccessNames) {
        // The text is trimmed and compared case-insensitively, so " RW " reads as ReadWrite.
        if (text.trimmed().compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.access;
    }
    return std::nullopt;
}

QString accessName(Access access) {
    for (const AccessName& entry : kAccessNames) {
        if (entry.access == access)
            return QLatin1String(entry.name);
    }
    // All six enumerators are in kAccessNames, so an empty name comes back only for a value
    // outside them.
    return {};
}

bool isReadable(Access access) {
    // Every access except wo counts as readable, including rwr, rww and const.
    return access != Access::WriteOnly;
}

bool isWritable(Access access) {
    // Only ro and const are refused; wo and all three read-write kinds are writable.
    return access != Access::ReadOnly && access != Access::Constant;
}

}  // namespace tessellor::eds
