#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "project/general_parameters.h"
#include "project/row_file.h"
#include "text/message.h"

namespace tessellor::lint {

// An error stops an editor's OK or an output; a warning builds, but a master, a description
// reader or the device will likely misread it.
enum class Severity { Error, Warning };

// One finding of the project check. Empty texts and a row of 0 mean "does not apply".
struct Finding {
    Severity severity;
    const char* rule;  // stable identifier, one of rules.h
    QString file;      // the project file's name
    QString section;   // the section element holding the row
    int row = 0;       // from 1
    QString column;    // the attribute of the row, or the element of ParGen.xml
    Message message;   // as shown, the place included
};

using Findings = std::vector<Finding>;

// A warning about the value of `column` in `row` of `section`: the message opens with the
// section and the row, then `what`.
Finding rowWarning(const char* rule, const RowSection& section, const RowCursor& row,
                   const char* column, const Message& what);

// A warning about `element` of ParGen.xml.
Finding parGenWarning(const char* rule, par_gen::Element element, const Message& message);

// The row file at `path` for the warning rules; nothing when it is missing or cannot be read,
// which the editors' checks report. A section keeps the rows the device image's table holds:
// the image builder refuses the file for the rows beyond.
std::optional<RowFile> rowsIfReadable(const QString& path, const project::FileLayout& layout);

}  // namespace tessellor::lint
