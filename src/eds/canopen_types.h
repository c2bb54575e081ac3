#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace tessellor::eds {

// A data type of the CANopen object dictionary, by its code.
struct DataType {
    quint16 code;
    const char* name;  // as the object dictionary names it, e.g. "UNSIGNED16"
    int bits;          // size of a value; 0 for strings and domains, whose size varies
};

// The data type of `code`, or nothing for a code that names no basic type.
const DataType* dataType(quint16 code);

// Size of a value in bytes (bits rounded up to whole bytes); 0 when it varies or is unknown.
int sizeInBytes(quint16 dataTypeCode);

// How an object may be accessed over SDO; the two read-write kinds also tell on which side
// of the device's process data the object lies.
enum class Access {
    ReadOnly,
    WriteOnly,
    ReadWrite,
    ReadWriteInput,   // "rwr": read-write, sent in transmit PDOs
    ReadWriteOutput,  // "rww": read-write, received in receive PDOs
    Constant,
};

// The access of an AccessType value ("ro", "wo", "rw", "rwr", "rww", "const", any case).
std::optional<Access> readAccess(QStringView text);
QString accessName(Access access);
bool isReadable(Access access);
bool isWritable(Access access);

}  // namespace tessellor::eds
