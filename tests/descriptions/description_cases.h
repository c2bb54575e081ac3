#pragma once

#include <QDir>
#include <QFile>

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

inline void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

// `text` with every line end turned into CR LF.
inline QByteArray crlf(QByteArray text) {
    return text.replace("\n", "\r\n");
}

// The bytes of tests/fixtures/`name`: the long expected outputs.
inline QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(TESSELLOR_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

}  // namespace tessellor::testing
