/*
 * Exercises the eds and esi commands, which write a description file from a project folder. A
 * fixture builds a temporary folder with a project subfolder and a minimal ParGen.xml for them to
 * read. Each test runs the program with runCli, keeps its standard error in err_, and checks the
 * exit status and the written bytes. The tests cover byte-identical output when SOURCE_DATE_EPOCH
 * is set, the esi output naming the slave, failures that leave both the output and the project
 * untouched, an unwritable output path and a wrong operand count.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cli/cli.h"
#include "support/qt_printers.h"
#include "support/run_cli.h"
#include "support/scoped_state.h"

namespace tessellor::cli {
namespace {

// Each test gets its own temporary folder, which goes away with dir_ when the test ends.
class DescriptionCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        // If the project folder cannot be made, the test fails at once, because every command here
        // takes that folder as PROJECT_DIR.
        ASSERT_TRUE(QDir(dir_.path()).mkdir("project"));
        write("project/ParGen.xml", "<Par_Gen/>");
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as an empty array, so a check on an output that was never
    // written fails when the bytes are compared.
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Only the status is returned; standard output is dropped, and standard error is kept in err_
    // for the checks that follow.
    int run(const QStringList& arguments) {
        const testing::CliResult result = testing::runCli(arguments);
        err_ = result.err;
        return result.status;
    }

    QTemporaryDir dir_;
    QString err_;
};

TEST_F(DescriptionCommands, EdsIsReproducibleWithSourceDateEpoch) {
    // SOURCE_DATE_EPOCH is set only for the scope of this test, and CreationTime and CreationDate
    // come from it, so two runs to different files must give the same bytes.
    const testing::ScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1709821800");
    ASSERT_EQ(run({"eds", path("project"), path("a.eds")}), kSuccess);
    ASSERT_EQ(run({"eds", path("project"), path("b.eds")}), kSuccess);
    EXPECT_TRUE(err_.isEmpty());
    const QByteArray eds = read("a.eds");
    EXPECT_TRUE(eds.contains("\r\nCreationTime=02:30PM\r\nCreationDate=03-07-2024\r\n"));
    EXPECT_EQ(eds, read("b.eds"));
}

TEST_F(DescriptionCommands, EsiIsWritten) {
    write("project/ParGen.xml",
          "<Par_Gen><EtherCAT_Slave_Name>Gate</EtherCAT_Slave_Name></Par_Gen>");
    ASSERT_EQ(run({"esi", path("project"), path("out.xml")}), kSuccess);
    EXPECT_TRUE(read("out.xml").contains("RevisionNo=\"#x00\">Gate</Type>\r\n"));
}

TEST_F(DescriptionCommands, FailuresExitOneAndLeaveTheOutputAlone) {
    write("project/SDO_Server_CANopen.xml",
          R"(<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Index="0x2000" SubIndex="one" )"
          R"(NByte="1"/></SDO_Write></SDO_Server_CANopen>)");
    // ParGen.xml is left unclosed so that esi fails on parsing it, while eds reports the SDO_Write
    // row whose SubIndex is not an integer.
    write("project/ParGen.xml", "<Par_Gen>");
    // An existing output holding "old" lets each case show that a failure leaves it as it was.
    write("out", "old");
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"eds", path("project"), path("out")},
         "section SDO_Write, row 1: the value \"one\" of SubIndex is not an integer"},
        {{"esi", path("project"), path("out")},
         "ParGen.xml : line 1, column 10 : the document ends too early: its root element is "
         "missing or not closed"},
        {{"esi", path("nowhere"), path("out")}, "Error! The project folder does not exist: "},
        {{"eds", path("project"), path("project/ParGen.xml")},
         "Error! A description file never replaces a file of the project"},
    };
    // After each failure, the old output and the broken ParGen.xml must keep their bytes,
    // including in the case whose output path is ParGen.xml itself.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), kFailure) << c.message;
        EXPECT_TRUE(err_.contains(QString::fromUtf8(c.message))) << err_.toStdString();
        EXPECT_EQ(read("out"), "old");
        EXPECT_EQ(read("project/ParGen.xml"), "<Par_Gen>");
    }
}

TEST_F(DescriptionCommands, UnwritableOutputExitsOne) {
    // The output's parent folders do not exist, so writing fails with status 1, not with a usage
    // error.
    EXPECT_EQ(run({"eds", path("project"), path("no/such/folder/out.eds")}), kFailure);
    EXPECT_TRUE(err_.startsWith("Error! Cannot write the file ")) << err_.toStdString();
}

TEST_F(DescriptionCommands, WrongOperandCountIsAUsageError) {
    // One operand too few and one too many both exit with the usage status; only the second case's
    // message is checked.
    EXPECT_EQ(run({"eds", path("project")}), kUsage);
    EXPECT_EQ(run({"esi", path("project"), path("a"), path("b")}), kUsage);
    EXPECT_TRUE(err_.startsWith("Usage error: unexpected argument: ")) << err_.toStdString();
}

}  // namespace
}  // namespace tessellor::cli
