#pragma once

#include <QStringList>
#include <QTextStream>

namespace tessellor::cli {

// build-image PROJECT_DIR: compiles the project into PROJECT_DIR/bin/bank1.bin and bank2.bin.
// Any refusal or write failure goes to `err` and leaves the image files as they were.
int buildImage(const QStringList& operands, QTextStream& out, QTextStream& err);

}  // namespace tessellor::cli
