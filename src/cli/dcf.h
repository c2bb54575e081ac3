#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// dcf PROJECT_DIR NODE OUTPUT: the device file of the device the project keeps at node NODE,
// configured as the converter expects the device (a DCF): the node ID, the name and the
// converter's bit rate; each PDO whose COB-ID a row of PDO_CANopen.xml uses enabled on it with
// the mapping the rows were made for, every other PDO disabled. OUTPUT "-" is standard output.
// Exit 1 with the reason, nothing written, when no device is kept at NODE, a file cannot be read
// or a PDO that a row uses has no mapping in the device file; 2 when NODE is no node ID.
int dcf(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli
