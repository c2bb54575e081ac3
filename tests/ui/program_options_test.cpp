/*
 * Tests terminalAnswer, which decides from the argument list whether the program prints a usage or
 * version text instead of opening its window. It also runs the built program with no display in
 * its environment and checks that it prints exactly that answer.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "base/identity.h"
#include "support/qt_printers.h"
#include "ui/program_options.h"

namespace tessellor::ui {
namespace {

struct AnswerCase {
    QStringList arguments;
    QString firstLine;  // empty: no answer, the window starts
};

TEST(ProgramOptions, HelpAndVersionAreAnsweredAnyOtherLineStartsTheWindow) {
    const QString usage = QStringLiteral("Usage: tessellor [--help | --version]");
    const QString version = QStringLiteral("CF52C41 %1").arg(identity::kSoftwareVersion);
    // Options may follow Qt's own arguments such as -platform offscreen. When both options are
    // given the usage wins, and near spellings such as -version or --helpme get no answer.
    const AnswerCase cases[] = {
        {{"--version"}, version},
        {{"--help"}, usage},
        {{"-h"}, usage},
        {{"-platform", "offscreen", "--version"}, version},
        {{"--version", "--help"}, usage},
        {{}, {}},
        {{"-platform", "offscreen"}, {}},
        {{"-version"}, {}},
        {{"--helpme"}, {}},
    };
    for (const AnswerCase& c : cases) {
        const std::optional<QString> answer = terminalAnswer(c.arguments);
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // Only the first line of an answer is compared, so the text below it may change without
        // breaking this table.
        if (c.firstLine.isEmpty())
            EXPECT_FALSE(answer);
        else
            EXPECT_EQ(answer.value_or(QString()).section(u'\n', 0, 0), c.firstLine);
    }
}

// The built program answers on a machine without any display: nothing of Qt's window system is
// reached before the answer.
TEST(ProgramOptions, BuiltProgramAnswersWithoutDisplay) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables Qt has no display or platform to open, so a clean answer shows that
    // the window system was never needed.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& option : {QStringLiteral("--version"), QStringLiteral("--help")}) {
        SCOPED_TRACE(option.toStdString());
        QProcess program;
        program.setProcessEnvironment(environment);
        // TESSELLOR_GUI is a macro holding the path of the built program, and the 30000 ms bound
        // keeps a hung start from blocking the run.
        program.start(QStringLiteral(TESSELLOR_GUI), {option});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        // The output must be the answer plus one newline, with nothing on standard error.
        EXPECT_EQ(QString::fromLocal8Bit(program.readAllStandardOutput()),
                  *terminalAnswer({option}) + u'\n');
        EXPECT_TRUE(program.readAllStandardError().isEmpty());
    }
}

}  // namespace
}  // namespace tessellor::ui
