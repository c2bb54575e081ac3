/*
 * Runs a TableAdapter over the receive table of a shown PdoEditor under QAbstractItemModelTester
 * in warning mode, so each fault the tester finds is logged instead of aborting the run. SetUp
 * installs a message handler that keeps only qt.modeltest messages in adapterFaults. TearDown
 * destroys the tester, restores the previous handler and fails the test if any fault was
 * collected.
 */
#include "ui/table_adapter.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QStringList>
#include <QTemporaryDir>
#include <cstring>

#include "editors/pdo_editor.h"
#include "support/scripted_messenger.h"
#include "support/widget_application.h"

namespace tessellor::ui {
namespace {

// What Qt's model checker finds wrong, collected instead of printed.
QStringList adapterFaults;

// Only messages of the qt.modeltest category are kept; every other message is dropped and is not
// passed on to the previous handler.
void collectModelFaults(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (context.category && std::strcmp(context.category, "qt.modeltest") == 0)
        adapterFaults.append(message);
}

// The grid's model of a PDO table under Qt's model checker, which checks every answer of the
// model after each change it reports.
class TableAdapterTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::widgetApplication(); }
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        files.pdoCanOpen = folder.filePath(QStringLiteral("PDO_CANopen.xml"));
        editor.show(files, messenger);
        adapterFaults.clear();
        // The handler goes in before the tester is built, so faults the tester reports while it is
        // being constructed are caught too.
        previousHandler = qInstallMessageHandler(collectModelFaults);
        tester = std::make_unique<QAbstractItemModelTester>(
            &adapter, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    void TearDown() override {
        // The tester goes first so that nothing it reports after the handler is restored escapes
        // the fault check below.
        tester.reset();
        qInstallMessageHandler(previousHandler);
        EXPECT_TRUE(adapterFaults.isEmpty()) << adapterFaults.join(u'\n').toStdString();
    }

    QTemporaryDir folder;
    ProjectFiles files;
    testing::ScriptedMessenger messenger;
    PdoEditor editor;
    // Declared after editor, so it is constructed after the editor it refers to and destroyed
    // before it.
    TableAdapter adapter{editor, PdoEditor::kReceive};
    QtMessageHandler previousHandler = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(TableAdapterTest, EditsClearsAndLanguageChangesKeepTheModelSound) {
    ASSERT_GT(adapter.rowCount(), 1);

    // Model row 0 is table row 1: the model's rows start one below the table's text rows.
    EXPECT_TRUE(adapter.setData(adapter.index(0, 1), QStringLiteral("0x201"), Qt::EditRole));
    EXPECT_EQ(adapter.table().text(1, 1), "0x201");
    // The number column is not data.
    EXPECT_FALSE(adapter.setData(adapter.index(0, 0), QStringLiteral("9"), Qt::EditRole));
    // Column 0 shows the 1-based row number, here 1 for model row 0, and the refused edit leaves
    // it as it was.
    EXPECT_EQ(adapter.data(adapter.index(0, 0), Qt::DisplayRole), 1);

    // Clearing a selection that includes the number column empties only the data cell, which is
    // table text (1, 1).
    adapter.clearCells({adapter.index(0, 1), adapter.index(0, 0)});
    EXPECT_EQ(adapter.table().text(1, 1), "");
    // The tester checks the model after each change these calls report, and TearDown's fault check
    // holds the assertions for them.
    adapter.retranslate();
    adapter.refresh();
}

}  // namespace
}  // namespace tessellor::ui
