/*
 * Runs the CLI against project folders made hostile (device links, named pipes, folders with a
 * file's name, an oversized file and malformed XML) and checks that each is refused with one
 * message naming the file and the reason. For each HostileCase, `make` builds the damage into a
 * fresh ProjectFolder. The test then takes a recursive snapshot, runs the command and compares a
 * second snapshot, so any write, removal or link change in the project fails it. The output path
 * given to eds and esi lies in a separate temporary folder and must never appear. A last test
 * swaps parts of the image folder for symbolic links that point outside, and checks that the build
 * refuses them and leaves both folders unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "cli/cli.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/run_cli.h"

namespace tessellor::cli {
namespace {

using tessellor::testing::ProjectFolder;
using tessellor::testing::runCli;

// Every path below `root`, with the content of each file: what a refused command must leave
// exactly as it was.
QMap<QString, QByteArray> snapshot(const QString& root) {
    // Keys are paths relative to `root`, joined with '/' below it, so snapshots of the same tree
    // taken at different times compare equal with operator==.
    QMap<QString, QByteArray> entries;
    QDir dir(root);
    // Hidden and System make dotfiles and non-regular entries such as broken links show up too.
    // NoDotAndDotDot keeps the recursion from looping on "." and "..".
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : infos) {
        const QString name = dir.relativeFilePath(info.filePath());
        // The link test comes first because QFileInfo follows links for isDir and isFile.
        // Otherwise a link to a folder would be descended into, and a link to a device would be
        // read.
        if (info.isSymLink()) {
            // A link is recorded by its target, so re-pointing it changes the snapshot even when
            // the content it reaches does not.
            entries[name] = "-> " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            entries[name] = "folder";
            // Inner keys are relative to the subfolder, so the subfolder's name is put in front of
            // each.
            for (const auto& [inner, bytes] : snapshot(info.filePath()).asKeyValueRange())
                entries[name + u'/' + inner] = bytes;
        } else if (info.isFile()) {
            QFile file(info.filePath());
            // A file that cannot be opened gets a marker instead of failing the snapshot.
            entries[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable";
        } else {
            // Anything that is neither a link, a folder nor a file is recorded only as present,
            // never opened.
            entries[name] = "special";
        }
    }
    return entries;
}

struct HostileCase {
    const char* what;
    const char* command;  // build-image, eds or esi
    // Called before the first snapshot, so whatever it creates is part of the state that must
    // survive. It receives the path of the folder outside the project.
    std::function<void(const ProjectFolder& project, const QString& outside)> make;
    const char* file;    // the path named in the message, inside the project folder
    const char* reason;  // the message ends with it
};

void writeLink(const ProjectFolder& project, const char* name, const QString& target) {
    // An ASSERT inside a void helper returns only from the helper, so the test body goes on after
    // a failure here.
    ASSERT_TRUE(QFile::link(target, project.filePath(name))) << name;
}

void writeXml(const ProjectFolder& project, const char* name, const QByteArray& xml) {
    // The bytes are written exactly as given, so the line and column numbers in the expected
    // reasons count from their first byte.
    project.write(name, xml);
}

const HostileCase kCases[] = {
    {"device linked as a project file", "build-image",
     [](const ProjectFolder& p, const QString&) { writeLink(p, "ParGen.xml", "/dev/zero"); },
     "ParGen.xml", "not a regular file"},
    {"named pipe as a project file", "build-image",
     [](const ProjectFolder& p, const QString&) {
         // A pipe with no writer. Opening it for reading would block, so the case passes only if
         // the command refuses it without waiting on it.
         ASSERT_EQ(::mkfifo(QFile::encodeName(p.filePath("ParGen.xml")).constData(), 0600), 0);
     },
     "ParGen.xml", "not a regular file"},
    {"named pipe read by the EDS writer", "eds",
     [](const ProjectFolder& p, const QString&) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(p.filePath("PDO_CANopen.xml")).constData(), 0600), 0);
     },
     "PDO_CANopen.xml", "not a regular file"},
    {"folder as a project file", "build-image",
     [](const ProjectFolder& p, const QString&) {
         // A folder stands where a file is expected, which the same "not a regular file" reason
         // must cover.
         ASSERT_TRUE(QDir(p.path()).mkdir("PDO_CANopen.xml"));
     },
     "PDO_CANopen.xml", "not a regular file"},
    {"oversized project file", "esi",
     [](const ProjectFolder& p, const QString&) {
         QFile file(p.filePath("ParGen.xml"));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         // 16 * 1024 * 1024 + 1 = 16777217 bytes, one past the limit of 16777216 named in the
         // expected message.
         ASSERT_TRUE(file.resize(16 * 1024 * 1024 + 1));  // sparse: no disk space needed
     },
     "ParGen.xml", "the file is larger than the limit, in bytes, of 16777216"},
    {"duplicate attribute", "build-image",
     [](const ProjectFolder& p, const QString&) {
         writeXml(p, "PDO_CANopen.xml",
                  "<PDO_CANopen><Receive_PDO>\n<row COB-ID=\"1\" COB-ID=\"2\"/></Receive_PDO>"
                  "<Transmit_PDO/></PDO_CANopen>");
     },
     "PDO_CANopen.xml", "line 2, column 17 : an attribute given twice in one element"},
    {"text after the root element", "build-image",
     [](const ProjectFolder& p, const QString&) {
         writeXml(p, "ParGen.xml", "<ParGen/>\ntrailing");
     },
     "ParGen.xml", "line 2, column 1 : content after the root element"},
    {"second element after the root element", "eds",
     [](const ProjectFolder& p, const QString&) {
         // `<PDO_CANopen/>` is 14 characters long, so the second element begins at column 15.
         writeXml(p, "PDO_CANopen.xml", "<PDO_CANopen/><PDO_CANopen/>");
     },
     "PDO_CANopen.xml", "line 1, column 15 : content after the root element"},
    {"bytes that are not UTF-8", "build-image",
     [](const ProjectFolder& p, const QString&) {
         // `<ParGen>` (8) and `<EtherCAT_Slave_Name>` (21) end at column 29 and `M` is 30, so the
         // single high byte right after it is column 31.
         writeXml(p, "ParGen.xml",
                  "<ParGen><EtherCAT_Slave_Name>M\xFCller</EtherCAT_Slave_Name></ParGen>");
     },
     "ParGen.xml", "line 1, column 31 : bytes that are not UTF-8 text"},
    {"undefined entity", "esi",
     [](const ProjectFolder& p, const QString&) {
         // The same two tags end at column 29, so `&vendor;` starts at column 30.
         writeXml(p, "ParGen.xml",
                  "<ParGen><EtherCAT_Slave_Name>&vendor;</EtherCAT_Slave_Name></ParGen>");
     },
     "ParGen.xml", "line 1, column 30 : a reference to an entity that is not declared"},
    {"raw less-than in an attribute", "build-image",
     [](const ProjectFolder& p, const QString&) {
         // The tags and `<row Mnemonic="` take 45 columns and `a` is 46, so the raw `<` is column
         // 47.
         writeXml(p, "SDO_Server_CANopen.xml",
                  "<SDO_Server_CANopen><SDO_Read><row Mnemonic=\"a<b\"/></SDO_Read><SDO_Write/>"
                  "</SDO_Server_CANopen>");
     },
     "SDO_Server_CANopen.xml", "line 1, column 47 : a character that does not belong here"},
    {"raw ampersand in an attribute", "eds",
     [](const ProjectFolder& p, const QString&) {
         // Here `a` is 46, the space 47 and `&` 48. The reported column 49 is the space that
         // follows the ampersand.
         writeXml(p, "SDO_Server_CANopen.xml",
                  "<SDO_Server_CANopen><SDO_Read><row Mnemonic=\"a & b\"/></SDO_Read><SDO_Write/>"
                  "</SDO_Server_CANopen>");
     },
     "SDO_Server_CANopen.xml", "line 1, column 49 : a character that does not belong here"},
    {"elements nested a million deep", "eds",
     [](const ProjectFolder& p, const QString&) {
         writeXml(p, "PDO_CANopen.xml",
                  "<PDO_CANopen>\n" + QByteArray("<a>").repeated(1'000'000) + "</PDO_CANopen>");
     },
     "PDO_CANopen.xml",
     "line 2, column 94 : the elements are nested deeper than the limit, in levels, of 32"},
};

// gtest uses this overload to print the parameter in failure messages, so a failure shows the
// case's description instead of raw bytes.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.what;
}

class HostileFolders : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFolders, AreRefusedNamingTheFileAndNothingIsWritten) {
    const HostileCase& c = GetParam();
    ProjectFolder project;
    QTemporaryDir outside;
    // The damage is made before the snapshot and before the output path is chosen, so `before`
    // already holds the hostile entry.
    c.make(project, outside.path());
    const QString output = outside.filePath("out.txt");
    const QMap<QString, QByteArray> before = snapshot(project.path());

    QStringList arguments{QString::fromLatin1(c.command), project.path()};
    // build-image takes only the folder. eds and esi also take an output file, placed outside the
    // project so the project snapshot cannot hide it.
    if (arguments[0] != u"build-image")
        arguments << output;
    const auto outcome = runCli(arguments);

    EXPECT_EQ(outcome.status, kFailure);
    // The whole of stderr must match, from "Error!" through the absolute path built by filePath to
    // the reason and a single newline.
    EXPECT_EQ(outcome.err.toStdString(),
              ("Error! Cannot read the file " + project.filePath(c.file) + " : " +
               QString::fromUtf8(c.reason) + "\n")
                  .toStdString());
    EXPECT_EQ(snapshot(project.path()), before);
    // Not even an empty output file may be left behind.
    EXPECT_FALSE(QFileInfo::exists(output));
}

// Test names allow only letters, digits and underscores, so "device linked as a project file"
// becomes "device_linked_as_a_project_file".
INSTANTIATE_TEST_SUITE_P(Cli, HostileFolders, ::testing::ValuesIn(kCases), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.what);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), "_");
    return name.toStdString();
});

// Links in the image folder: the build never writes through one, wherever it points.
TEST(HostileImageFolder, LinksAreNeverWrittenThrough) {
    // Three runs: the whole bin folder as a link, then each bank file on its own.
    for (const char* linked : {"bin", "bin/bank1.bin", "bin/bank2.bin"}) {
        SCOPED_TRACE(linked);
        ProjectFolder project;
        QTemporaryDir outside;
        project.write("ParGen.xml", "<Par_Gen/>");
        project.write("bin/bank1.bin", "old 1");
        project.write("bin/bank2.bin", "old 2");
        const QString target = outside.filePath("target");
        // The real entry is moved outside and a link put in its place, so the link reaches
        // existing content that a write through it would change.
        ASSERT_TRUE(QDir().rename(project.filePath(linked), target));
        ASSERT_TRUE(QFile::link(target, project.filePath(linked)));
        const QMap<QString, QByteArray> projectBefore = snapshot(project.path());
        const QMap<QString, QByteArray> outsideBefore = snapshot(outside.path());

        // The project holds only ParGen.xml and the bin folder, so the failure can come only from
        // the linked path.
        const auto outcome = runCli({"build-image", project.path()});
        EXPECT_EQ(outcome.status, kFailure);
        EXPECT_EQ(outcome.err, "Error! Cannot write the file " + project.filePath(linked) +
                                   " : the path is a symbolic link, which is never written "
                                   "through\n");
        EXPECT_EQ(snapshot(project.path()), projectBefore);
        // The outside folder is compared as well, proving that nothing was written through the
        // link to its target.
        EXPECT_EQ(snapshot(outside.path()), outsideBefore);
    }
}

}  // namespace
}  // namespace tessellor::cli
