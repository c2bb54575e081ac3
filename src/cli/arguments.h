#pragma once

#include <QByteArrayList>
#include <QStringList>
#include <QTextStream>
#include <optional>

#include "cli/raw_names.h"

namespace tessellor::cli {

// The command-line arguments decoded as the platform decodes file names, so that each names
// the file the user named. An operand whose bytes that decoding cannot give back is reached
// through `names`; one that cannot be reached at all is reported on `err` and nothing is
// returned.
std::optional<QStringList> fileNameArguments(const QByteArrayList& raw, RawNames& names,
                                             QTextStream& err);

}  // namespace tessellor::cli
