#pragma once

#include <QString>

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

    bool versionCheckEnabled() const { return enableInternet && enableUpdate; }
};

// Reads the settings file: each value in its own guarded step, a missing or unreadable element
// giving that value its default. A missing or malformed file gives every default.
ProgramSettings readSettingsFile(const QString& path);

// The bytes of the settings file for `settings`.
QByteArray settingsFileBytes(const ProgramSettings& settings);

// Writes the settings file whole. Returns an empty text on success, else the reason.
QString Save_Setting(const ProgramSettings& settings, const QString& path);

}  // namespace tessellor
