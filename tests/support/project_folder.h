/*
 * Makes a temporary project folder that a test fills file by file and reads back, removed with the
 * object.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "project/project_store.h"

namespace tessellor::testing {

// A project folder in a temporary directory, filled file by file from the test.
class ProjectFolder {
  public:
    ProjectFolder() { EXPECT_TRUE(folder_.isValid()); }

    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    // The project file paths as the store derives them for this folder.
    ProjectFiles files() const { return projectFilesIn(folder_.path()); }

    void write(const QString& name, const QByteArray& content) const {
        const QString file = filePath(name);
        // Parent folders are made first, so a name may include subfolders.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << name.toStdString();
        out.write(content);
    }

    QByteArray read(const QString& name) const {
        QFile in(filePath(name));
        // A file that cannot be opened reads as no bytes.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

  private:
    QTemporaryDir folder_;
};

}  // namespace tessellor::testing
