#pragma once

#include <QByteArrayList>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace tessellor::cli {

// The command-line arguments decoded as the platform decodes file names, so that each names
// the file the user named. An argument whose bytes that decoding cannot give back (a name that
// is not valid in the file-name encoding) would name another file: it is reported on `err` and
// nothing is returned.
std::optional<QStringList> fileNameArguments(const QByteArrayList& raw, QTextStream& err);

}  // namespace tessellor::cli
