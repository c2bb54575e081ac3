#pragma once

#include <QString>
#include <QStringList>

#include "app/program_settings.h"
#include "program/qt_translations.h"
#include "project/project_store.h"
#include "text/message.h"
#include "text/result.h"

namespace tessellor {

// The program's state outside the windows: its folder, the settings, the configurations, and
// the start-up sequence that brings them up before any dialog exists.
class ProgramStart {
  public:
    explicit ProgramStart(QString programFolder);

    // In this order: the working folders, the settings file, the UI text table in the saved
    // language (which becomes "English" when that language has no file; at the first start,
    // without a settings file, the session's language), the remembered configuration, and the
    // paths of its files.
    void start();

    // Why the settings file found at start-up could not be read, or empty: the user is told
    // once, and the file is kept aside before the first write replaces it.
    const Message& unreadableSettings() const { return unreadableSettings_; }

    // Rebuilds the UI text table, and Qt's own texts, for `language` while the language setting
    // keeps its value: the screen shows a language that is not yet the setting.
    void showLanguage(const QString& language);

    // Writes the settings file; a failure holds the system's reason.
    Status Save_Setting();

    const QString& programFolder() const { return programFolder_; }
    // Where language files and flags are looked up, the user's own folder first.
    QStringList languageFolders() const;
    QString settingsPath() const;
    ProgramSettings& settings() { return settings_; }
    const ProgramSettings& settings() const { return settings_; }
    ProjectStore& store() { return store_; }
    const ProjectStore& store() const { return store_; }

  private:
    QString programFolder_;
    ProgramSettings settings_;
    Message unreadableSettings_;
    ProjectStore store_;
    QtTranslations qtTexts_;
};

}  // namespace tessellor
