#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <vector>

#include "eds/eds_device.h"
#include "eds/eds_pdos.h"

namespace tessellor {

// An EtherCAT variable an import makes for what a device's object carries.
struct NewVariable {
    QString name;     // the object's name until nameVariables names it
    QString type;     // one of the variable editor's type names
    int bytes = 0;    // the positions it takes; an Array's Length
    QString carries;  // the objects it carries: "0x6041:00 Statusword, …"
    // Bit-mapped objects that do not fill whole bytes, taken as the whole bytes that carry them.
    bool widened = false;
};

// A variable and the byte of the frame (from 0) it starts at.
struct FramePiece {
    int firstByte = 0;
    NewVariable variable;
};

// The variables for the objects a PDO maps, in frame order. An object that starts on a byte and
// fills whole bytes is a variable of its own; objects that share a byte with another are one
// variable over the bytes that carry them. Dummy entries that fill whole bytes get none.
std::vector<FramePiece> pdoVariables(const eds::EdsPdo& pdo, const eds::EdsDevice& device);

// The variable for an object an SDO request reads or writes.
NewVariable sdoVariable(const eds::EdsVariable& object);

// The variable type for a value of the data type `dataType` that takes `bytes` bytes: the sized
// type of the same kind and size, else an Array.
QString importedType(quint16 dataType, int bytes);

// What a variable name is made from by default: the device's product name, else "Node" and
// its node ID.
QString defaultPrefix(const eds::EdsDevice& device, int nodeId);

// `prefix` and `name` as one variable name: letters, digits and "_" only, joined by "_", at most
// kVariableNameLength characters, not starting with a digit; and, with "_2", "_3", … added, not
// one of `taken`, to which it is added.
QString variableName(const QString& prefix, const QString& name, QSet<QString>& taken);

inline constexpr int kVariableNameLength = 40;

}  // namespace tessellor
