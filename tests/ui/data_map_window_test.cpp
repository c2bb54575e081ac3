/*
 * Tests the data map window. It lays out the bytes of the `in` and `out` arrays on position grids
 * and marks, for each position, the kind of source that puts a byte there and the kind that takes
 * it. It flags conflicts, where two sources put the same byte, and unfed bytes, which something
 * takes and nothing puts. The fixture writes a PDO file and an EtherCAT slave variable file, and
 * each test opens the window with Btn_Data_Map and checks it inside `script` while the dialog is
 * open. Further tests cover tooltips that name a kept device's object, a file that cannot be read,
 * and filling a PDO row from a variable's positions in one undoable step.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "main_window_fixture.h"
#include "map/data_map.h"
#include "map/map_texts.h"
#include "project/network_file.h"
#include "support/fixture_file.h"
#include "support/qt_printers.h"
#include "ui/canopen_dialogs.h"
#include "ui/data_map_dialog.h"
#include "ui/position_grid.h"

namespace tessellor::ui {
namespace {

using data_map::Array;
using data_map::Kind;

// A project whose receive PDO fills bytes 0 and 1 of `in`, twice for byte 1, and whose
// variable reads them and byte 60 too.
class DataMapWindowTest : public testing::MainWindowTest {
  protected:
    // start() is left to each test, so a test can write further project files before the window
    // reads them.
    void SetUp() override {
        MainWindowTest::SetUp();
        makeFolder(QStringLiteral("PROJECTS/Line/bin"));
        writeSettings("<lastproj><projectname>Line</projectname></lastproj>");
        writeFile(QStringLiteral("PROJECTS/Line/PDO_CANopen.xml"),
                  R"(<PDO_CANopen><Receive_PDO>)"
                  R"(<row COB-ID="0x181" Dimension="2" Address_B1="0" Address_B2="1" TimeOut="0"/>)"
                  R"(<row COB-ID="0x182" Dimension="1" Address_B1="1" TimeOut="0"/>)"
                  R"(</Receive_PDO><Transmit_PDO/></PDO_CANopen>)");
        writeFile(
            QStringLiteral("PROJECTS/Line/EtherCAT_Slave.xml"),
            "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
            R"(<row Enable="Y" Type="Int16" Length="2" Name="speed" Position="0"/>)"
            R"(<row Enable="Y" Type="Bool" Length="1" Name="ready" Position="60" BitStart="2"/>)"
            "</EtherCAT_Slave_To_Master><EtherCAT_Master_To_Slave/>"
            "</EtherCAT_Slave_Variables></EtherCAT_Slave>");
    }

    // Reads one role from the cell that shows byte `position`, wherever the grid has placed that
    // byte in its rows and columns.
    static QVariant cell(PositionGrid* grid, int position, int role) {
        return grid->positions().indexOf(position).data(role);
    }
};

TEST_F(DataMapWindowTest, ShowsBothArraysAndOpensTheEditorOfAUse) {
    start();
    QStringList editorPlace;
    // The script is entered twice. It first runs for the data map, then for the PDO editor opened
    // from the list of uses, where it only records the table, row and column under the cursor.
    script = [&](QDialog& dialog) {
        if (auto* editor = qobject_cast<TableEditorDialog*>(&dialog)) {
            const GridView* grid = editor->grid(editor->activeTable());
            editorPlace << dialog.objectName() << QString::number(editor->activeTable())
                        << QString::number(grid->currentRow())
                        << QString::number(grid->currentIndex().column());
            return;
        }
        // The reference dynamic_cast throws on any other dialog, which fails the test instead of
        // letting it check the wrong window.
        auto& map = dynamic_cast<TFDataMap&>(dialog);
        PositionGrid* in = map.grid(Array::In);
        EXPECT_EQ(cell(in, 0, PositionGridModel::PutKindRole), static_cast<int>(Kind::Pdo));
        EXPECT_EQ(cell(in, 0, PositionGridModel::TakeKindRole), static_cast<int>(Kind::Variable));
        EXPECT_FALSE(cell(in, 0, PositionGridModel::ConflictRole).toBool());
        // Position 1 is put by both receive PDOs, 0x181 through Address_B2 and 0x182 through
        // Address_B1, and so it conflicts. Its tooltip names the second PDO.
        EXPECT_TRUE(cell(in, 1, PositionGridModel::ConflictRole).toBool());
        // Position 60 is taken by "ready", and no PDO puts it.
        EXPECT_TRUE(cell(in, 60, PositionGridModel::UnfedRole).toBool());
        EXPECT_FALSE(cell(in, 2, PositionGridModel::PutKindRole).isValid());
        EXPECT_TRUE(cell(in, 1, Qt::ToolTipRole).toString().contains(u"COB-ID 0x182"));

        // The keyboard moves the cursor; the list shows the uses of the position under it.
        in->setFocus();
        in->setCurrentIndex(in->positions().indexOf(0));
        // Right moves the cursor from position 0 to position 1, so consecutive positions sit side
        // by side in a row.
        QTest::keyClick(in, Qt::Key_Right);
        EXPECT_EQ(in->currentPosition(), 1);
        auto* uses = find<QTreeWidget>(&map, "LV_Uses");
        // Position 1 has three uses: the two PDOs that put it and "speed", which takes bytes 0 and
        // 1.
        EXPECT_EQ(uses->topLevelItemCount(), 3);

        // Lines without a used position hide while the filter is on.
        auto* usedOnly = find<QCheckBox>(&map, "CB_Used_Only");
        usedOnly->setChecked(true);
        // Row 2 hides only while the box is ticked, and unticking it shows the row again.
        EXPECT_FALSE(in->isRowHidden(0));
        EXPECT_FALSE(in->isRowHidden(1));
        EXPECT_TRUE(in->isRowHidden(2));
        usedOnly->setChecked(false);
        EXPECT_FALSE(in->isRowHidden(2));

        // The second use of position 1 is the second receive PDO.
        uses->setCurrentItem(uses->topLevelItem(1));
        // Return on a use opens the editor that defines it. That is the PDO editor, which the
        // script's first branch handles.
        QTest::keyClick(uses, Qt::Key_Return);
    };
    click("Btn_Data_Map");
    EXPECT_EQ(shownDialogs, QStringList({"TFDataMap", "TFSet_PDO_Access"}));
    // The editor shows the cell that holds the position: Address_B1 of the second PDO.
    EXPECT_EQ(editorPlace, QStringList({"TFSet_PDO_Access", "0", "2", "3"}));
}

// The project's conflict and unfed byte lie in `in`; a second project puts them in `out`.
TEST_F(DataMapWindowTest, OpensOnTheArrayWithProblemsAndCountsThemInItsTab) {
    start();
    script = [&](QDialog& dialog) {
        auto& map = dynamic_cast<TFDataMap&>(dialog);
        auto* tabs = find<QTabWidget>(&map, "TS_Arrays");
        // Tab 0 is `in`, where both problems lie, so the window opens on it. Tab 1, `out`, has
        // none and shows no counts.
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_TRUE(tabs->tabText(0).endsWith(u" (conflicts: 1, unfed: 1)"))
            << tabs->tabText(0).toStdString();
        EXPECT_FALSE(tabs->tabText(1).contains(u"conflicts"));
    };
    click("Btn_Data_Map");

    // Only `out` has a problem now: a Transmit PDO takes a byte no variable puts.
    writeFile(QStringLiteral("PROJECTS/Line/PDO_CANopen.xml"),
              R"(<PDO_CANopen><Receive_PDO/><Transmit_PDO>)"
              R"(<row COB-ID="0x201" Dimension="1" Address_B1="7" Send_Time="10"/>)"
              R"(</Transmit_PDO></PDO_CANopen>)");
    // With no variables and no receive PDO, `in` is left without problems. The transmit PDO takes
    // byte 7 of `out`, which nothing puts, so the window should now open on tab 1.
    writeFile(QStringLiteral("PROJECTS/Line/EtherCAT_Slave.xml"),
              "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master/>"
              "<EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>");
    // The script is replaced before the second click, so the first script's checks never run
    // against the rewritten files.
    script = [&](QDialog& dialog) {
        auto* tabs = find<QTabWidget>(&dialog, "TS_Arrays");
        EXPECT_EQ(tabs->currentIndex(), 1);
        // A tab with a problem shows both counts, even when one of them is zero.
        EXPECT_TRUE(tabs->tabText(1).endsWith(u" (conflicts: 0, unfed: 1)"))
            << tabs->tabText(1).toStdString();
    };
    click("Btn_Data_Map");
}

TEST_F(DataMapWindowTest, NamesTheObjectOfAKeptDeviceAByteCarries) {
    // The drive at node 2 sends its Statusword first in 0x182, which the second PDO puts at 1.
    writeFile(QStringLiteral("PROJECTS/Line/CANopen_Network.xml"),
              networkBytes({{2, QStringLiteral("D1"), QStringLiteral("drive.eds"),
                             testing::fixtureBytes("eds_drive_d12.eds")}}));
    start();
    script = [&](QDialog& dialog) {
        auto& map = dynamic_cast<TFDataMap&>(dialog);
        PositionGrid* in = map.grid(Array::In);
        const QString tooltip = cell(in, 1, Qt::ToolTipRole).toString();
        EXPECT_TRUE(tooltip.contains(
            u"row 2 (COB-ID 0x182), byte 1: D1 (node 2) 0x6041 Statusword, byte 1\n"))
            << tooltip.toStdString();
        // By the CANopen rule of COB-ID 0x180 plus the node, 0x182 belongs to the device at node
        // 2. Position 0 is put only by 0x181, so its tooltip names no device.
        EXPECT_FALSE(cell(in, 0, Qt::ToolTipRole).toString().contains(u"(node"));

        in->setCurrentIndex(in->positions().indexOf(1));
        auto* uses = find<QTreeWidget>(&map, "LV_Uses");
        ASSERT_EQ(uses->topLevelItemCount(), 3);
        // Finds the "What" column by its header text, so the check does not depend on column
        // order. If no header matches, `what` ends at columnCount, text() returns empty, and the
        // checks below fail.
        int what = 0;
        while (what < uses->columnCount() &&
               uses->headerItem()->text(what) != text(texts::kMapColumnWhat))
            ++what;
        EXPECT_EQ(uses->topLevelItem(0)->text(what), "COB-ID 0x181");
        EXPECT_EQ(uses->topLevelItem(1)->text(what),
                  "COB-ID 0x182: D1 (node 2) 0x6041 Statusword, byte 1");
    };
    click("Btn_Data_Map");
    // Only the map was shown, because this script activates no use.
    EXPECT_EQ(shownDialogs, QStringList{"TFDataMap"});
}

TEST_F(DataMapWindowTest, AFileThatCannotBeReadIsSaidInTheWindow) {
    // The PDO file stops after two opening tags, so it cannot be parsed. The window still opens
    // and names the file in its legend.
    writeFile(QStringLiteral("PROJECTS/Line/PDO_CANopen.xml"), "<PDO_CANopen><Receive_PDO>");
    start();
    script = [&](QDialog& dialog) {
        const QString legend = find<QLabel>(&dialog, "L_Legend")->text();
        EXPECT_TRUE(legend.startsWith(text(texts::kMapCannotRead))) << legend.toStdString();
        EXPECT_TRUE(legend.contains(u"PDO_CANopen.xml"));
    };
    click("Btn_Data_Map");
    EXPECT_EQ(shownDialogs, QStringList{"TFDataMap"});
}

TEST_F(DataMapWindowTest, PositionsOfAVariableFillTheCurrentRowAsOneStep) {
    start();
    auto* pdos = window->findChild<TFSet_PDO_Access*>();
    std::vector<QString> offered;
    // The chooser stands in for the dialog that would otherwise appear. It records every name
    // offered and always picks the first variable, "speed".
    pdos->setVariableChooser([&](const std::vector<data_map::VariableBytes>& variables, QWidget*) {
        for (const data_map::VariableBytes& variable : variables)
            offered.push_back(variable.name);
        return std::vector{variables[0]};
    });
    script = [&](QDialog&) {
        // A new third row: its Dimension and addresses come from "speed".
        pdos->grid(0)->setCurrentRow(3);
        pdos->findChild<QAction*>(QStringLiteral("Act_Variable_Positions"))->trigger();
        const Table& receive = pdos->pdos().table(0);
        EXPECT_EQ(receive.text(3, 2), "2");
        EXPECT_EQ(receive.text(3, 3), "0");
        EXPECT_EQ(receive.text(3, 4), "1");
        EXPECT_TRUE(messenger.shown.empty());

        // Row 2 holds one byte: a two-byte variable is refused and nothing changes.
        pdos->grid(0)->setCurrentRow(2);
        pdos->findChild<QAction*>(QStringLiteral("Act_Variable_Positions"))->trigger();
        ASSERT_EQ(messenger.shown.size(), 1u);
        EXPECT_EQ(messenger.shown[0].message.render(),
                  "The variables \"speed\" take 2 bytes from data byte 1 on; the row holds 1.");
        // Address_B1 of row 2 still reads 1, so the refused assignment changed no cell.
        EXPECT_EQ(receive.text(2, 3), "1");

        // One undo takes the whole assignment back.
        pdos->findChild<QAction*>(QStringLiteral("Act_Undo"))->trigger();
        EXPECT_EQ(receive.text(3, 2), "");
        EXPECT_EQ(receive.text(3, 3), "");
    };
    click("Btn_PDO_CANopen");
    // The chooser was called once per trigger, and each time it was offered both slave-to-master
    // variables in file order.
    EXPECT_EQ(offered, (std::vector<QString>{"speed", "ready", "speed", "ready"}));
}

}  // namespace
}  // namespace tessellor::ui
