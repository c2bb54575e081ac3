#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// eds-objects DEVICE.eds [--node N] [--json]: lists the objects and PDOs that the device file
// describes, as text for people or as one JSON object. Exit 1 when a line of the file was not
// understood or the file cannot be read.
int edsObjects(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli
