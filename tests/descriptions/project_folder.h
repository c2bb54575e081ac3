#pragma once

#include <gtest/gtest.h>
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

// `text` with every line end turned into CR LF.
inline QByteArray crlf(const char* text) {
    return QByteArray(text).replace("\n", "\r\n");
}

}  // namespace tessellor::testing
