#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QTextStream>

#include "lint/finding.h"

namespace tessellor::cli {

// check [--json] [--strict] PROJECT_DIR: the project's errors and warnings on `out`, one line
// each or one JSON object; writes nothing. Exit 1 with an error, or with any finding under
// --strict.
int check(const QStringList& operands, QTextStream& out, QTextStream& err);

// One finding as a line: the file (or the refusing command), the severity and the message.
void writeFinding(QTextStream& out, const lint::Finding& finding);
// One finding as a JSON object; a field that does not apply is left out.
QJsonObject jsonFinding(const lint::Finding& finding);

}  // namespace tessellor::cli
