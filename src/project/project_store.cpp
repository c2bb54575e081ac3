/*
 * Manages the configuration folders under the program's projects folder: it creates, lists, opens
 * and restores them, and writes the active name and path into the shared ProgramSettings. Every
 * change of the active path ends in Set_Files, which rebuilds files_ from settings_.projectPath
 * through projectFilesIn, so files() follows the path set last. isProjectFolder tells a
 * configuration folder from any other folder, for callers that have only a path. Search_Open_Conf
 * matches a name against a list, folding only the ASCII letters.
 */
#include "project/project_store.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "app/program_folder.h"
#include "project/project_layouts.h"
#include "text/text_indices.h"

namespace tessellor {
namespace {

// Files of other modules: only their paths are built, appended to furtherModules in this order.
constexpr const char* kFurtherModuleFiles[] = {"ModbusM_SetAccess.xml",
                                               "ModbusTCPM_SetAccess.xml",
                                               "BACnet_Master_Access.xml",
                                               "BACnet_Slave.xml",
                                               "CAN_Rec_Frames.xml",
                                               "CAN_Send_Frames.xml",
                                               "DNETM_Net.xml",
                                               "DNETM_DefOff.xml",
                                               "DMX_Default_Values.xml",
                                               "IEC_61850_Client.xml",
                                               "TLS_Known_Cert.xml",
                                               "IEC61850_Variables.xml",
                                               "J1939_Rec_Frames.xml",
                                               "J1939_Send_Frames.xml",
                                               "MQTT_Set_Topic.xml",
                                               "NMEA_Rec_Frames.xml",
                                               "NMEA_Send_Frames.xml",
                                               "OPC_UA_Client.xml",
                                               "OPC_UA_Server.xml",
                                               "SNMP_Manager.xml",
                                               "SNMP_Trap.xml",
                                               "EtherNetIP_Master_Rules.xml",
                                               "S7_Protocol.xml"};

// Only A to Z are folded, by adding the distance between the two alphabets: u'Q' becomes u'q'.
// Every other unit, non-ASCII letters included, comes back unchanged, so "Ä" and "ä" stay
// different.
char16_t lowerAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
}

// Strings of different length cannot match, so the unit-by-unit loop only runs on equal sizes.
bool equalIgnoringAsciiCase(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i].unicode()) != lowerAscii(b[i].unicode()))
            return false;
    }
    return true;
}

// A name that is one folder directly inside PROJECTS: no separator, not "." or "..".
bool isSingleFolderName(const QString& name) {
    // A separator would let the name reach into a nested folder or outside the projects folder,
    // and "." or ".." would name the projects folder or its parent. A NUL character is refused as
    // well.
    return name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(0));
}

}  // namespace

// settings is held by reference, so it must outlive the store; every open, create and restore
// writes into it.
ProjectStore::ProjectStore(QString programFolder, ProgramSettings& settings)
    : programFolder_(std::move(programFolder)), settings_(settings) {}

QString ProjectStore::projectsFolder() const {
    return pathIn(programFolder_, QString::fromLatin1(folders::kProjects));
}

QString ProjectStore::projectFolder(const QString& name) const {
    return pathIn(projectsFolder(), name);
}

// The checks run from the cheapest to the file system. An existing folder gets its own message,
// while a failed mkdir is reported as an invalid name.
Status ProjectStore::createProject(const QString& name) {
    if (name.isEmpty())
        return Message(texts::kNameEmpty);
    if (!isSingleFolderName(name))
        return Message(texts::kNameNotValid);
    const QString folder = projectFolder(name);
    if (QFileInfo(folder).isDir())
        return Message(texts::kNameExists);
    if (!QDir(projectsFolder()).mkdir(name))
        return Message(texts::kNameNotValid);
    // The bin folder is what lets isProjectFolder recognise this configuration before any project
    // file is saved in it.
    QDir(folder).mkdir(QStringLiteral("bin"));
    settings_.projectName = name;
    settings_.projectPath = folder;
    // Called only after projectPath is set, so the paths point into the new folder.
    Set_Files();
    return {};
}

QStringList ProjectStore::Load_Existing_Configuration() const {
    // Without QDir::Hidden, Qt leaves hidden folders out; Unsorted keeps the file system's order.
    return QDir(projectsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

void ProjectStore::openProject(const QString& name) {
    settings_.projectName = name;
    // The folder is not checked here; an empty name clears the path, which isOpen then reports as
    // closed.
    settings_.projectPath = name.isEmpty() ? QString() : projectFolder(name);
    Set_Files();
}

bool ProjectStore::restoreLastProject() {
    const QString& name = settings_.projectName;
    // The remembered name comes from settings, so it is checked as a single folder name before any
    // path is built from it.
    const bool exists =
        !name.isEmpty() && isSingleFolderName(name) && QFileInfo(projectFolder(name)).isDir();
    // On failure only the path is cleared and the name is kept, so the name is remembered for a
    // later start.
    settings_.projectPath = exists ? projectFolder(name) : QString();
    Set_Files();
    return exists;
}

QString ProjectStore::activeName() const {
    // The name comes from the path, not from projectName, so it is empty after a failed restore.
    // For example, "<projects>/Line1" gives "Line1", and a path outside the projects folder gives
    // empty.
    const QString prefix = projectsFolder() + u'/';
    return settings_.projectPath.startsWith(prefix) ? settings_.projectPath.mid(prefix.size())
                                                    : QString();
}

void ProjectStore::Set_Files() {
    files_ = projectFilesIn(settings_.projectPath);
}

// Only joins names onto folder; the file system is not touched. The bank files sit in the bin
// subfolder.
ProjectFiles projectFilesIn(const QString& folder) {
    const auto path = [&folder](const char* name) {
        return pathIn(folder, QString::fromLatin1(name));
    };
    ProjectFiles files;
    files.parGen = path(project::kParGenFile.fileName);
    files.etherCatSlave = path(project::kEtherCatSlaveFile.fileName);
    files.etherCatSlaveGroup = path(project::kEtherCatSlaveGroupFile.fileName);
    files.pdoCanOpen = path(project::kPdoCanOpenFile.fileName);
    files.sdoClientCanOpen = path(project::kSdoClientCanOpenFile.fileName);
    files.sdoServerCanOpen = path(project::kSdoServerCanOpenFile.fileName);
    files.network = path(project::kNetworkFile.fileName);
    files.bank1 = path("bin/bank1.bin");
    files.bank2 = path("bin/bank2.bin");
    for (const char* name : kFurtherModuleFiles)
        files.furtherModules << path(name);
    return files;
}

bool isProjectFolder(const QString& folder) {
    const std::array<QString, 6> own = projectFilesIn(folder).ownFiles();
    const bool holdsProjectFile = std::any_of(own.begin(), own.end(), [](const QString& file) {
        const QFileInfo info(file);
        // exists() follows a symbolic link and fails on a broken one; isSymLink still counts such
        // a link as a project file.
        return info.exists() || info.isSymLink();
    });
    if (holdsProjectFile)
        return true;
    const QFileInfo bin(pathIn(folder, QStringLiteral("bin")));
    // absolutePath gives the folder's parent, and fileName gives its last name. "…/PROJECTS/Line1"
    // yields "PROJECTS". Only the parent's name is compared, not its full path. A bin that is a
    // symbolic link does not count.
    const QString parent = QFileInfo(QFileInfo(folder).absolutePath()).fileName();
    return parent == QLatin1String(folders::kProjects) && bin.isDir() && !bin.isSymLink();
}

int ProjectStore::Search_Open_Conf(const QStringList& names, const QString& name) {
    // Scans in list order and returns the first match, so of two names differing only in case the
    // earlier one wins.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (equalIgnoringAsciiCase(names[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tessellor
