/*
 * Tests the store of project folders under a home folder: creating, listing, searching, opening
 * and restoring a project, and how each one updates the shared settings. A project is a folder
 * under PROJECTS with a bin subfolder; opening one sets the name and path in the settings and
 * derives every project file path from that folder. Refused names are reported by a message number
 * and leave the disk and the open state unchanged.
 */
#include "project/project_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/program_folder.h"

namespace tessellor {
namespace {

// The members are declared in the order they are built: home and settings exist before store takes
// their path and reference, and the working folders are made only in SetUp, after the store is
// built.
class Store : public ::testing::Test {
  protected:
    void SetUp() override { createWorkingFolders(home.path()); }

    QTemporaryDir home;
    ProgramSettings settings;
    ProjectStore store{home.path(), settings};
    QString projects() const { return home.filePath("PROJECTS"); }
};

TEST_F(Store, WorkingFoldersAreCreated) {
    for (const char* name : {"MASTER", "PROJECTS", "LANGUAGE"}) {
        EXPECT_TRUE(QDir(home.filePath(name)).exists()) << name;
    }
}

TEST_F(Store, CreateMakesTheFolderWithBinAndOpensIt) {
    // The leading blank is part of the name: it is neither trimmed nor refused.
    ASSERT_TRUE(store.createProject(" Line 1"));
    EXPECT_TRUE(QDir(projects() + "/ Line 1/bin").exists());
    EXPECT_EQ(settings.projectName, " Line 1");  // taken as typed, blank kept
    EXPECT_EQ(settings.projectPath, projects() + "/ Line 1");
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.activeName(), " Line 1");
    EXPECT_EQ(store.files().parGen, projects() + "/ Line 1/ParGen.xml");
    EXPECT_EQ(store.files().bank2, projects() + "/ Line 1/bin/bank2.bin");
    // The further module paths number 23.
    EXPECT_EQ(store.files().furtherModules.size(), 23);
}

TEST_F(Store, CreateRefusesBadNamesAndChangesNothing) {
    ASSERT_TRUE(store.createProject("Existing"));
    // An empty name closes the project, so every case below starts with nothing open.
    store.openProject("");
    // A plain file of the same name also blocks creation, but it is reported with 105 like an
    // invalid name, not with 106 like an existing project.
    QFile file(projects() + "/notes");  // a file is not a folder that exists: 105, not 106
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        const char* name;
        int text;
    } cases[] = {{"", 107},  {"Existing", 106}, {"a/b", 105},  {"..", 105},
                 {".", 105}, {"../x", 105},     {"a\\b", 105}, {"notes", 105}};
    for (const auto& c : cases) {
        const Status created = store.createProject(QString::fromLatin1(c.name));
        ASSERT_FALSE(created) << c.name;
        EXPECT_EQ(created.error(), Message(c.text)) << c.name;
        EXPECT_FALSE(store.isOpen()) << c.name;
    }
    // "../x" would land beside PROJECTS, so this shows that no folder escaped the projects folder.
    EXPECT_FALSE(QDir(home.filePath("x")).exists());
    // After every refusal only the first project's folder is left.
    EXPECT_EQ(QDir(projects()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"Existing"});
}

TEST_F(Store, ListsFoldersOnlySkippingHiddenOnes) {
    QDir(projects()).mkdir("Alpha");
    QDir(projects()).mkdir("Beta");
    QDir(projects()).mkdir(".hidden");
    QFile file(projects() + "/notes.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList names = store.Load_Existing_Configuration();
    // The listing's order is not relied on, hence the sort.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Alpha", "Beta"}));
}

// A name matches only as a whole, ignoring case for A to Z alone: "Ärger" and "ärger" differ, and
// a prefix such as "Alph" finds nothing.
TEST_F(Store, SearchIgnoresTheCaseOfLatinLettersOnly) {
    const QStringList names{"Alpha", "beta", QString::fromUtf8("Ärger")};
    EXPECT_EQ(ProjectStore::Search_Open_Conf(names, "ALPHA"), 0);
    EXPECT_EQ(ProjectStore::Search_Open_Conf(names, "Beta"), 1);
    EXPECT_EQ(ProjectStore::Search_Open_Conf(names, QString::fromUtf8("ärger")), -1);
    EXPECT_EQ(ProjectStore::Search_Open_Conf(names, "Alph"), -1);
    EXPECT_EQ(ProjectStore::Search_Open_Conf({}, ""), -1);
}

TEST_F(Store, OpenSetsOrClearsTheActiveConfiguration) {
    // Opening only records the name and derives paths; a folder that is not there is still opened.
    store.openProject("Gone");  // existence is not checked again
    EXPECT_EQ(settings.projectPath, projects() + "/Gone");
    EXPECT_EQ(store.files().etherCatSlaveGroup, projects() + "/Gone/EtherCAT_Slave_Group.xml");
    store.openProject("");
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.activeName(), "");
}

TEST_F(Store, RestoreKeepsTheNameOfADeletedConfiguration) {
    settings.projectName = "Deleted";
    // A missing folder makes the restore fail and leaves nothing open, yet the remembered name
    // stays in the settings.
    EXPECT_FALSE(store.restoreLastProject());
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(settings.projectName, "Deleted");

    QDir(projects()).mkdir("Kept");
    settings.projectName = "Kept";
    EXPECT_TRUE(store.restoreLastProject());
    EXPECT_EQ(store.activeName(), "Kept");

    // ".." names an existing folder, the home folder itself, and is still refused.
    settings.projectName = "..";
    EXPECT_FALSE(store.restoreLastProject());
}

}  // namespace
}  // namespace tessellor
