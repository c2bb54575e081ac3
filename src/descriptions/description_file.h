#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <optional>

#include "editors/row_file.h"
#include "text/message.h"

namespace tessellor {

// A generated description file: its whole text, or the message that stopped the generation.
struct Generated {
    QByteArray bytes;
    Message error;

    bool ok() const { return error.isEmpty(); }
};

// Writes a generated file whole to `path`. Nothing is written when the generation stopped; a
// failed write leaves the previous file as it was. Returns the message to show, empty on success.
Message writeGenerated(const QString& path, const Generated& generated);

// Loads a project file that may be missing: a missing file gives no RowFile and no error; a file
// that cannot be read gives no RowFile and sets `error`.
std::optional<RowFile> loadIfPresent(const QString& path,
                                     std::initializer_list<const char*> sectionPaths,
                                     Message& error);

// "Error in the file " path ", section " section: the start of every message about a file's rows.
Message fileSectionMessage(const QString& path, const char* section);

// ... ", row " row ": the value \"" value "\" of " attribute + reason text.
Message rowValueMessage(const QString& path, const char* section, qsizetype row,
                        const char* attribute, const QString& value, int reason);

// Sets `error` and returns false when a section holds more rows than `limit`.
bool rowCountFits(const QString& path, const char* section, qsizetype rows, int limit,
                  Message& error);

}  // namespace tessellor
