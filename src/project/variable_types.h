#pragma once

#include <QString>
#include <cstdint>
#include <span>

namespace tessellor::project {

// The code of each variable type in the device image; 0 stands for a type text that names none.
enum TypeCode : std::uint8_t {
    kUnknownType = 0,
    kBool,
    kInt8,
    kInt16,
    kInt32,
    kUInt8,
    kUInt16,
    kUInt32,
    kFloat32,
    kString,
    kArray
};

// Arrays and strings hold 1 to this many bytes.
inline constexpr int kMaxVariableLength = 255;

// One of the ten EtherCAT variable types.
struct VariableType {
    const char* name;
    TypeCode code;
    // Bytes of a value of this type; 0 where the variable's Length gives them.
    std::uint8_t fixedSize;
    // Bytes that follow the Length in the process data: a string's terminating zero.
    std::uint8_t terminator;
    // What the Length cell shows when the type is chosen.
    int defaultLength;
    // The ESI data type of the fixed-size types; Array and String build theirs from the Length.
    const char* esiDataType;

    bool lengthEditable() const { return fixedSize == 0; }
};

// The ten types in the order offered to the user.
std::span<const VariableType> variableTypes();

// The type whose name is exactly `name`, as the variable editor and the image builder match it;
// nullptr for any other text.
const VariableType* typeNamed(const QString& name);

// The type whose name equals `name` without surrounding blanks and regardless of case, as the
// ESI matches it; nullptr for any other text.
const VariableType* typeNamedLoosely(const QString& name);

// The type whose image code is `code`; nullptr for 0 and codes beyond the ten.
const VariableType* typeWithCode(std::uint8_t code);

// Bytes a variable of `type` with Length `length` takes in the process data (a Bool aside,
// which takes a bit).
qint64 processDataBytes(const VariableType& type, qint64 length);

// Positions a variable takes in its internal array: a Bool the one byte it lies in, a type
// that names none (nullptr) its Length, any other its process data bytes.
qint64 arrayPositions(const VariableType* type, qint64 length);
// The ESI data type of a variable of `type` with Length `length`.
QString esiDataType(const VariableType& type, int length);

}  // namespace tessellor::project
