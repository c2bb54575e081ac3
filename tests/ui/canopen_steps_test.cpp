/*
 * Drives the main window through its three CANopen editors, the PDO, the SDO client and the SDO
 * server, and then runs the command-line tool on the saved project. A single script serves every
 * dialog that opens: it recognises the editor by casting, types one row into each of its two grids
 * and presses OK. The test then checks that the three editors opened in order and that none of
 * them raised a message. It also checks that build-image and eds both exit with status 0, and that
 * the EDS they produce holds the section for index 0x2000, sub-index 2, typed into the server's
 * write grid.
 */
#include <QPushButton>

#include "main_window_fixture.h"
#include "support/run_cli.h"
#include "ui/canopen_dialogs.h"

namespace tessellor::testing {
namespace {

// Types a row into a grid as the user does, from column 1.
void typeRow(ui::GridView* grid, int row, const QStringList& cells) {
    // Column 0 is skipped, so cells[0] lands in column 1 and n cells fill columns 1 to n. `row`
    // counts from 1 while the model counts from 0.
    for (int column = 1; column <= cells.size(); ++column)
        grid->model()->setData(grid->model()->index(row - 1, column), cells[column - 1],
                               Qt::EditRole);
}

// A configuration edited only through the three CANopen editors builds its device image and
// its EDS with the command-line tool.
TEST_F(MainWindowTest, CanOpenStepsEditTheFilesTheImageAndEdsAreBuiltFrom) {
    makeFolder(QStringLiteral("PROJECTS/Line 7"));
    writeSettings("<lastproj><projectname>Line 7</projectname></lastproj>");
    start();
    // The script runs once for each dialog the buttons open. A dialog that matches none of the
    // three casts is only confirmed with OK.
    script = [&](QDialog& dialog) {
        const auto grid = [&](const char* name) { return find<ui::GridView>(&dialog, name); };
        if (qobject_cast<ui::TFSet_PDO_Access*>(&dialog)) {
            typeRow(grid("ASG_Receive_PDO"), 1,
                    {"0x181", "2", "0", "1", "", "", "", "", "", "", "500", "speed"});
            typeRow(grid("ASG_Transmit_PDO"), 1,
                    {"$201", "1", "1499", "x", "", "", "", "", "", "", "100", "Y", ""});
        } else if (qobject_cast<ui::TFSet_SDO_Client_Access*>(&dialog)) {
            typeRow(grid("ASG_SDO_Read"), 1,
                    {"5", "0x6041", "0", "2", "100", "2", "3", "", "", "1000", "status word"});
            typeRow(grid("ASG_SDO_Write"), 1,
                    {"5", "0x6040", "0", "2", "0", "Y", "4", "5", "", "", "control word"});
        } else if (qobject_cast<ui::TFSet_SDO_Server_Access*>(&dialog)) {
            typeRow(grid("ASG_SDO_Read"), 1, {"0x2000", "1", "4", "6", "7", "8", "9", "level"});
            typeRow(grid("ASG_SDO_Write"), 1, {"0x2000", "2", "1", "10", "", "", "", "limit"});
        }
        find<QPushButton>(&dialog, "Btn_OK")->click();
    };
    // Each click opens its editor, which the script fills and closes before the next click.
    click("Btn_PDO_CANopen");
    click("Btn_SDO_Client_CANopen");
    click("Btn_SDO_Server_CANopen");
    EXPECT_EQ(shownDialogs, QStringList({"TFSet_PDO_Access", "TFSet_SDO_Client_Access",
                                         "TFSet_SDO_Server_Access"}));
    // None of the three OK clicks reported anything through the messenger.
    EXPECT_TRUE(messenger.shown.empty());

    const QString project = path(QStringLiteral("PROJECTS/Line 7"));
    // The tool is given only the project folder, so it sees nothing but what the editors saved
    // there.
    const CliResult image = runCli({"build-image", project});
    EXPECT_EQ(image.status, 0) << image.err.toStdString();
    const QString eds = path(QStringLiteral("line7.eds"));
    // eds takes the project folder first and the output file second.
    const CliResult description = runCli({"eds", project, eds});
    EXPECT_EQ(description.status, 0) << description.err.toStdString();
    QFile written(eds);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The section name joins the index 0x2000 and the sub-index 2 of the server write row.
    EXPECT_TRUE(written.readAll().contains("[2000sub2]"));
}

}  // namespace
}  // namespace tessellor::testing
