#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// import PROJECT_DIR DEVICE.eds --node N [--prefix NAME] [--pdo LIST] [--sdo INDEX[:SUB],...]
// [--no-variables]: what the editors' "Import from EDS…" does, from the command line. The PDOs
// named (by default every PDO the device offers) become rows of PDO_CANopen.xml, the objects
// named rows of SDO_Client_CANopen.xml, and each carries a new EtherCAT variable unless
// --no-variables is given. Every changed file is written in one change, or none: exit 1 with the
// reason when the import is refused.
int importDevice(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli
