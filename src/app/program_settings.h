#pragma once

#include <QString>

#include "text/result.h"

namespace tessellor {

inline constexpr char kDefaultDeviceAddress[] = "192.168.2.205";
inline constexpr char kDefaultLanguage[] = "English";

// The settings that outlive a run, plus the few kept for the run only.
struct ProgramSettings {
    QString projectName;  // configuration open at the last close
    QString projectPath;  // derived; empty while no configuration is open
    QString deviceAddress = QString::fromLatin1(kDefaultDeviceAddress);
    QString language = QString::fromLatin1(kDefaultLanguage);
    bool enableInternet = false;
    bool enableUpdate = false;
    bool enableJumpFieldTables = false;
    bool doubleClickAutoSize = false;
    int updateOption = 0;  // run only
    bool readBack = true;  // run only
    // Run only: the settings file found at start-up could not be read; it is kept under
    // settingsBackupPath before the first write replaces it.
    bool keepUnreadableFile = false;

    bool versionCheckEnabled() const { return enableInternet && enableUpdate; }
};

// Reads the settings file: each value in its own guarded step, a missing or unreadable element
// giving that value its default. A missing file gives every default. A file that is there but
// cannot be read (broken XML, too large, not a regular file) gives every default too and sets
// keepUnreadableFile; `notice`, when given, then receives the message that tells the user so.
// A folder in the file's place gives every default and is left alone.
ProgramSettings readSettingsFile(const QString& path, Message* notice = nullptr);

// Where an unreadable settings file is kept: the same name with ".bak" added.
QString settingsBackupPath(const QString& path);

// Writes the settings file whole, first keeping an unreadable file found at start-up under
// settingsBackupPath. A failure holds the system's reason; nothing is written when the
// unreadable file cannot be kept.
Status Save_Setting(ProgramSettings& settings, const QString& path);

}  // namespace tessellor
