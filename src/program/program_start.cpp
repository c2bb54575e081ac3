/*
 * Brings the program up in a fixed order and holds its settings and project store. start() must
 * run first: it creates the folders, reads the settings, picks the session language on a first
 * start, loads the UI and Qt texts and restores the last project.
 */
#include "program/program_start.h"

#include <QFileInfo>

#include "app/program_folder.h"
#include "program/session_language.h"
#include "program/software_options.h"
#include "text/text_table.h"

namespace tessellor {

ProgramStart::ProgramStart(QString programFolder)
    : programFolder_(std::move(programFolder)), store_(programFolder_, settings_) {}

void ProgramStart::start() {
    createWorkingFolders(programFolder_);
    const bool firstStart = !QFileInfo::exists(settingsPath());
    settings_ = readSettingsFile(settingsPath(), &unreadableSettings_);
    // The language is taken from the session locale only when no settings file existed before
    // reading.
    if (firstStart) {
        settings_.language =
            sessionLanguage(LocaleVariables::fromEnvironment(), languageNames(languageFolders()));
    }
    uiTexts().rebuild(languageFolders(), settings_.language);
    qtTexts_.show(settings_.language);
    store_.restoreLastProject();  // computes the paths of the project files too
}

void ProgramStart::showLanguage(const QString& language) {
    QString shown = language;
    uiTexts().rebuild(languageFolders(), shown);
    qtTexts_.show(shown);
}

Status ProgramStart::Save_Setting() {
    return tessellor::Save_Setting(settings_, settingsPath());
}

QStringList ProgramStart::languageFolders() const {
    return tessellor::languageFolders(programFolder_);
}

QString ProgramStart::settingsPath() const {
    return pathIn(programFolder_, QString::fromLatin1(folders::kSettingsFile));
}

}  // namespace tessellor
