/*
 * Reads and writes the settings XML file. readSettingsFile starts from the defaults in
 * ProgramSettings and overrides each value whose element it finds; settingsFileBytes builds the
 * same tree back, so the element names in both must stay matched. Save_Setting first moves a file
 * found unreadable at start-up to its backup name, then replaces the file whole through
 * writeFileAtomically.
 */
#include "app/program_settings.h"

#include <QDir>
#include <QFileInfo>

#include "app/safe_write.h"
#include "app/xml_file.h"
#include "base/platform.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

bool flag(const QString& text) {
    // Only the exact text "1" is true; "true", " 1" or an empty text all give false.
    return text == u"1";
}
QString flagText(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// "Error! Cannot read the file " path " : " reason "; the default settings are used and the
// file is kept as " backup.
Message unreadableNotice(const QString& path, const Message& reason) {
    return Message(texts::kCannotReadFile)
        .value(QDir::toNativeSeparators(path))
        .text(texts::kReasonSeparator)
        .append(reason)
        .text(texts::kSettingsKept)
        .value(QDir::toNativeSeparators(settingsBackupPath(path)));
}

}  // namespace

ProgramSettings readSettingsFile(const QString& path, Message* notice) {
    ProgramSettings settings;
    const QFileInfo file(path);
    // keepUnreadableFile stays false here, so Save_Setting never moves a folder in the file's
    // place aside.
    if (!file.exists() || file.isDir())
        return settings;
    pugi::xml_document document;
    if (const Status loaded = xml::load(path, document); !loaded) {
        // Makes the next Save_Setting move this file to its backup name before writing, so the
        // user's broken file is not lost.
        settings.keepUnreadableFile = true;
        if (notice)
            *notice = unreadableNotice(path, loaded.error());
        return settings;
    }

    const pugi::xml_node root = xml::root(document);
    // Unlike the next two values, no fallback of its own is passed here.
    settings.projectName = xml::childText(root.child("lastproj"), "projectname");
    // The default is passed as fallback, so a missing element keeps kDefaultDeviceAddress rather
    // than an empty address.
    settings.deviceAddress =
        xml::childText(root.child("lastipadd"), "ipaddress", settings.deviceAddress);
    settings.language = xml::childText(root.child("lastlang"), "language", settings.language);
    const pugi::xml_node options = root.child("lastinternet");
    settings.enableInternet = flag(xml::childText(options, "enable_internet"));
    settings.enableUpdate = flag(xml::childText(options, "enable_update"));
    settings.enableJumpFieldTables = flag(xml::childText(options, "enable_jump_field_tables"));
    settings.doubleClickAutoSize = flag(xml::childText(options, "Double_Click_Auto_Size"));
    return settings;
}

QByteArray settingsFileBytes(const ProgramSettings& settings) {
    pugi::xml_document document;
    // Element names and nesting mirror readSettingsFile; a name changed on one side only makes
    // that value fall back to its default on the next read.
    pugi::xml_node root = document.append_child("Conf_Settings");
    using Writer = xml::ProjectFileWriter;
    Writer::addTextElement(root.append_child("lastproj"), "projectname", settings.projectName);
    Writer::addTextElement(root.append_child("lastipadd"), "ipaddress", settings.deviceAddress);
    Writer::addTextElement(root.append_child("lastlang"), "language", settings.language);
    pugi::xml_node options = root.append_child("lastinternet");
    // Flags are written as "1" or "0", the texts flag reads back as true and false.
    Writer::addTextElement(options, "enable_internet", flagText(settings.enableInternet));
    Writer::addTextElement(options, "enable_update", flagText(settings.enableUpdate));
    Writer::addTextElement(options, "enable_jump_field_tables",
                           flagText(settings.enableJumpFieldTables));
    Writer::addTextElement(options, "Double_Click_Auto_Size",
                           flagText(settings.doubleClickAutoSize));
    return xml::toBytes(document);
}

QString settingsBackupPath(const QString& path) {
    // For example "Tessellor.xml" is kept as "Tessellor.xml.bak".
    return path + QStringLiteral(".bak");
}

Status Save_Setting(ProgramSettings& settings, const QString& path) {
    if (settings.keepUnreadableFile) {
        const QFileInfo file(path);
        // isSymLink catches a dangling link, for which exists() is false, so it too is moved
        // aside.
        if (file.exists() || file.isSymLink()) {
            // An empty text means the move worked; otherwise the save stops before writing and
            // keepUnreadableFile stays set, so the next save tries the move again.
            const QString reason = platform::replacePath(path, settingsBackupPath(path));
            if (!reason.isEmpty())
                return Message().value(reason);
        }
        // Cleared only once the move worked or nothing was there, so the backup is made once per
        // run.
        settings.keepUnreadableFile = false;
    }
    return writeFileAtomically(path, settingsFileBytes(settings));
}

}  // namespace tessellor
