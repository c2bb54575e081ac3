#pragma once

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/project_store.h"
#include "support/qt_printers.h"

namespace tessellor::testing {

// A project folder in a temporary directory, with the files a test writes into it.
class ProjectFolder {
  public:
    ProjectFiles files() const { return projectFilesIn(dir_.path()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

  private:
    QTemporaryDir dir_;
};

// A project file that stops a generation, and the message expected, "%1" standing for the
// file's path.
struct FailureCase {
    const char* name;
    const char* file;
    QByteArray content;
    const char* expectedMessage;

    QString expected(const ProjectFolder& project) const {
        return QString::fromUtf8(expectedMessage)
            .arg(QDir::toNativeSeparators(project.path(QString::fromLatin1(file))));
    }
};

// `text` with every line end turned into CR LF.
inline QByteArray crlf(const char* text) {
    return QByteArray(text).replace("\n", "\r\n");
}

}  // namespace tessellor::testing
