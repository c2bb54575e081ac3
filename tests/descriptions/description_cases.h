#pragma once

#include <QDir>

#include "support/project_folder.h"
#include "support/qt_printers.h"

namespace tessellor::testing {

// A project file that stops a generation, and the message expected, "%1" standing for the
// file's path.
struct FailureCase {
    const char* name;
    const char* file;
    QByteArray content;
    const char* expectedMessage;

    QString expected(const ProjectFolder& project) const {
        return QString::fromUtf8(expectedMessage)
            .arg(QDir::toNativeSeparators(project.filePath(QString::fromLatin1(file))));
    }
};

// `text` with every line end turned into CR LF.
inline QByteArray crlf(const char* text) {
    return QByteArray(text).replace("\n", "\r\n");
}

}  // namespace tessellor::testing
