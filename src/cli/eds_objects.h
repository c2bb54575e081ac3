#pragma once

#include <QStringList>
#include <QTextStream>

#include "eds/eds_pdos.h"

namespace tessellor::cli {

// eds-objects DEVICE.eds [--node N] [--json]: lists the objects and PDOs that the device file
// describes, as text for people or as one JSON object. Exit 1 when a line of the file was not
// understood or the file cannot be read.
int edsObjects(const QStringList& operands, QTextStream& out, QTextStream& err);

// The name --json gives the reason a PDO is not offered (notOfferedBecause); "" for none.
const char* refusalKey(eds::EdsPdo::Refusal refusal);

}  // namespace tessellor::cli
