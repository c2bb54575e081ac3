/*
 * Tests the PDO, SDO client and SDO server editing dialogs against a temporary project folder,
 * with ScriptedMessenger answering every question. Each test builds a dialog, loads the folder's
 * files with FormShow, edits cells and then checks layout, hints, colours or the saved XML. The
 * helpers find children by object name and read column widths, header texts and first-row
 * backgrounds; type and clickCell count rows from 1 as the grids show them, so row 1 is model row
 * 0. On OK a dialog either reports the first refused cell and stays open, or asks first when
 * needed and then writes its file.
 */
#include "ui/canopen_dialogs.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "editors/editor_texts.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"
#include "support/widget_application.h"
#include "ui/problems_panel.h"

namespace tessellor::ui {
namespace {

using testing::ScriptedMessenger;

class CanOpenDialogTest : public ::testing::Test {
  protected:
    // The one QApplication must exist before any dialog is built; the suite creates it once.
    static void SetUpTestSuite() { testing::widgetApplication(); }

    template <typename T = QWidget>
    static T* child(QWidget* dialog, const char* name) {
        // A missing child is reported with its name and null is returned, so the test continues.
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Widths in column order, compared to the fixed layout of each grid.
    static std::vector<int> widths(const GridView* grid) {
        std::vector<int> result;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            result.push_back(grid->columnWidth(column));
        return result;
    }
    static QString header(const GridView* grid, int column, int role = Qt::DisplayRole) {
        return grid->model()->headerData(column, Qt::Horizontal, role).toString();
    }
    // Reads the background of the first row only, which holds each column's colour.
    static QColor background(const GridView* grid, int column) {
        return grid->model()->index(0, column).data(Qt::BackgroundRole).value<QColor>();
    }
    // Types into a cell as the grid's editor does.
    static void type(GridView* grid, int row, int column, const QString& text) {
        // Writes through the model with EditRole, as a finished edit does, without opening an
        // editor.
        grid->model()->setData(grid->model()->index(row - 1, column), text, Qt::EditRole);
    }
    static void clickCell(GridView* grid, int row, int column) {
        // Clicks the centre of the cell's visible rectangle, so the dialog must be shown and the
        // cell on screen.
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    testing::ProjectFolder folder;
    ProgramSettings settings;
    ScriptedMessenger messenger;
};

TEST_F(CanOpenDialogTest, PdoEditorLooksAsDescribedAndSavesOnOk) {
    TFSet_PDO_Access dialog(settings, messenger);
    dialog.FormShow(folder.files());
    EXPECT_EQ(dialog.objectName(), "TFSet_PDO_Access");
    EXPECT_EQ(dialog.size(), QSize(798, 337));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(248, 247, 237));
    auto* tabs = child<QTabWidget>(&dialog, "PC_Tables");
    auto* receive = child<GridView>(&dialog, "ASG_Receive_PDO");
    auto* transmit = child<GridView>(&dialog, "ASG_Transmit_PDO");
    EXPECT_EQ(tabs->tabText(1), "Transmit PDO");
    EXPECT_EQ(widths(receive),
              (std::vector<int>{40, 65, 65, 45, 45, 45, 45, 45, 45, 45, 45, 65, 173}));
    EXPECT_EQ(widths(transmit),
              (std::vector<int>{40, 65, 65, 45, 45, 45, 45, 45, 45, 45, 45, 65, 68, 105}));
    EXPECT_EQ(header(transmit, 12), "On Change");
    EXPECT_EQ(header(transmit, 1, Qt::ToolTipRole),
              "Insert the CobID of the CANopen PDO in Transmit");
    EXPECT_EQ(background(transmit, 2), QColor(224, 250, 254));
    EXPECT_EQ(background(transmit, 10), QColor(252, 214, 244));
    EXPECT_EQ(background(transmit, 12), QColor(168, 255, 168));

    // Shown before any clicks, since a hidden grid has no cells to hit.
    dialog.show();
    tabs->setCurrentIndex(1);
    type(transmit, 1, PdoEditor::kCobId, "0x201");
    type(transmit, 1, PdoEditor::kDimension, "2");
    type(transmit, 1, PdoEditor::kAddressB1, "10");
    type(transmit, 1, PdoEditor::kTimeValue, "100");
    // A click on the On Change cell alone sets it to "Y", without typing.
    clickCell(transmit, 1, PdoEditor::kOnChange);
    EXPECT_EQ(dialog.pdos().table(PdoEditor::kTransmit).text(1, PdoEditor::kOnChange), "Y");

    // Dimension 2 needs Address Byte2 as well; left empty it is refused with its 0 to 1499 bound,
    // and the dialog stays open.
    child<QPushButton>(&dialog, "Btn_OK")->click();  // Add B2 is empty
    EXPECT_EQ(messenger.shown.at(0).message.render(),
              "Error row 1!! [Transmit PDO] Address Byte2 must be between 0 and 1499");
    EXPECT_TRUE(dialog.isVisible());
    // The column after Address Byte1 is Address Byte2.
    type(transmit, 1, PdoEditor::kAddressB1 + 1, "11");
    child<QPushButton>(&dialog, "Btn_OK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The saved row carries both the time value and the On Change flag.
    EXPECT_TRUE(folder.read("PDO_CANopen.xml").contains("Send_Time=\"100\" On_Change=\"Y\""));

    // Loading again reopens on the first tab, Receive PDO, whatever tab was left current.
    dialog.FormShow(folder.files());  // opens on Receive PDO again
    EXPECT_EQ(tabs->currentIndex(), 0);
}

TEST_F(CanOpenDialogTest, SdoClientEditorShowsTimeOutAndAsksBeforeDeleting) {
    TFSet_SDO_Client_Access dialog(settings, messenger);
    dialog.FormShow(folder.files());
    EXPECT_EQ(dialog.size(), QSize(863, 337));
    auto* read = child<GridView>(&dialog, "ASG_SDO_Read");
    auto* write = child<GridView>(&dialog, "ASG_SDO_Write");
    EXPECT_EQ(widths(read), (std::vector<int>{40, 60, 55, 60, 45, 60, 70, 70, 70, 70, 65, 163}));
    EXPECT_EQ(widths(write), (std::vector<int>{40, 60, 55, 60, 45, 60, 68, 70, 70, 70, 70, 160}));
    EXPECT_EQ(header(read, SdoClientEditor::kReadTimeOut), "TimeOut");
    EXPECT_EQ(header(read, SdoClientEditor::kReadTimeOut, Qt::ToolTipRole),
              "Insert the TimeOut in milliseconds of data for each CANopen SDO Client requests, "
              "insert 0 do disable the function");
    EXPECT_EQ(header(read, SdoClientEditor::kMnemonic), "Mnemonic");
    EXPECT_EQ(background(read, SdoClientEditor::kReadTimeOut), QColor(255, 255, 168));
    EXPECT_EQ(background(write, SdoClientEditor::kWriteOnChange), QColor(168, 255, 168));

    dialog.show();
    for (int row = 1; row <= 3; ++row)
        type(read, row, SdoClientEditor::kDeviceId, QString::number(row));
    // Row 2 as counted in the grid, which the question names.
    read->setCurrentRow(2);
    // Answers are taken in order: the first deletion is answered No and the second Yes; each asks,
    // so two questions are shown.
    messenger.answers = {false, true};
    child<QPushButton>(&dialog, "Btn_DelRow")->click();
    child<QPushButton>(&dialog, "Btn_DelRow")->click();
    ASSERT_EQ(messenger.shown.size(), 2u);
    EXPECT_EQ(messenger.shown[0].message.render(), "Are you sure to delete the Row number 2");
    const Table& requests = dialog.requests().table(SdoClientEditor::kRead);
    // Once row 2 is deleted, row 3 moves up into its place, and two rows stay in use.
    EXPECT_EQ(requests.text(2, SdoClientEditor::kDeviceId), "3");
    EXPECT_EQ(requests.rowsInUse(), 2);
}

// An Index typed as plain digits is read as decimal: the object it names is shown in
// hexadecimal beside the cell as it is typed, and as the cell's hint.
TEST_F(CanOpenDialogTest, IndexShowsTheObjectItNamesWhileTyped) {
    TFSet_SDO_Client_Access dialog(settings, messenger);
    dialog.FormShow(folder.files());
    dialog.show();
    auto* read = child<GridView>(&dialog, "ASG_SDO_Read");
    const QModelIndex index = read->model()->index(0, SdoClientEditor::kIndex);
    read->setCurrentIndex(index);
    // Opening the editor on the first row's Index cell puts a QLineEdit inside the viewport.
    read->edit(index);
    auto* editor = read->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    const struct {
        const char* typed;
        const char* note;
    } cases[] = {
        {"6000", "decimal digits, read as the object 0x1770"},
        {"0x6000", "object 0x6000"},
        {"$1A", "object 0x001A"},
        {"60g0", ""},
    };
    // Typing key by key updates the editor's hint as each character arrives: "6000" is decimal,
    // which is 0x1770; "0x" and "$" mark hexadecimal; "60g0" is no number, so the hint is empty.
    for (const auto& c : cases) {
        editor->clear();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->toolTip(), c.note) << c.typed;
    }
    // 24576 is 0x6000, so the stored cell gives the same hint; SubIndex has no hint at all.
    type(read, 1, SdoClientEditor::kIndex, "24576");
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), "decimal digits, read as the object 0x6000");
    EXPECT_FALSE(
        read->model()->index(0, SdoClientEditor::kSubIndex).data(Qt::ToolTipRole).isValid());
}

// The address cells past a row's Dimension or N Byte are left out of the image: greyed.
TEST_F(CanOpenDialogTest, AddressCellsBeyondTheRowsLengthAreGreyed) {
    // A cell counts as greyed when its background is exactly this grey; rows are counted from 1.
    const auto greyed = [](const GridView* grid, int row, int first, int count) {
        std::vector<bool> result;
        for (int column = first; column < first + count; ++column) {
            result.push_back(grid->model()->index(row - 1, column).data(Qt::BackgroundRole) ==
                             QColor(0xE2, 0xE2, 0xE2));
        }
        return result;
    };
    TFSet_PDO_Access pdos(settings, messenger);
    pdos.FormShow(folder.files());
    auto* receive = child<GridView>(&pdos, "ASG_Receive_PDO");
    // A new row has no length yet, so none of its eight address cells is greyed.
    EXPECT_EQ(greyed(receive, 1, PdoEditor::kAddressB1, 8), std::vector<bool>(8, false));
    // Dimension 3 keeps bytes 1 to 3 and greys bytes 4 to 8.
    type(receive, 1, PdoEditor::kDimension, "3");
    EXPECT_EQ(greyed(receive, 1, PdoEditor::kAddressB1, 8),
              (std::vector<bool>{false, false, false, true, true, true, true, true}));
    type(receive, 1, PdoEditor::kDimension, "9");  // refused on OK: nothing is greyed
    EXPECT_EQ(greyed(receive, 1, PdoEditor::kAddressB1, 8), std::vector<bool>(8, false));

    TFSet_SDO_Server_Access server(settings, messenger);
    server.FormShow(folder.files());
    auto* objects = child<GridView>(&server, "ASG_SDO_Read");
    // N Byte 2 greys bytes 3 and 4 of the four address cells of server row 2.
    type(objects, 2, SdoServerEditor::kNByte, "2");
    EXPECT_EQ(greyed(objects, 2, SdoServerEditor::kAddressB1, 4),
              (std::vector<bool>{false, false, true, true}));
}

// Both tables of the server editor select rows, fit columns, jump on Enter and show hints.
TEST_F(CanOpenDialogTest, SdoServerWriteTableHasTheCellEventsOfTheReadTable) {
    TFSet_SDO_Server_Access dialog(settings, messenger);
    dialog.FormShow(folder.files());
    EXPECT_EQ(dialog.size(), QSize(749, 337));
    auto* tabs = child<QTabWidget>(&dialog, "PC_Tables");
    auto* read = child<GridView>(&dialog, "ASG_SDO_Read");
    auto* write = child<GridView>(&dialog, "ASG_SDO_Write");
    EXPECT_EQ(widths(write), (std::vector<int>{40, 65, 61, 55, 80, 80, 80, 80, 170}));
    EXPECT_EQ(header(read, 4, Qt::ToolTipRole),
              "Insert the position of array where read the byte 1 of CANopen SDO Request");
    EXPECT_EQ(header(write, 4, Qt::ToolTipRole),
              "Insert the position of array where write the byte 1 of CANopen SDO Request");

    dialog.show();
    tabs->setCurrentIndex(1);
    // A click on the first column selects the whole row; grid row 3 is model row 2.
    clickCell(write, 3, 0);
    EXPECT_TRUE(write->selectionModel()->isRowSelected(2, {}));

    // With jumping enabled, Return on the last row's Mnemonic cell wraps to the first row, column
    // 1.
    settings.enableJumpFieldTables = true;
    write->setCurrentIndex(
        write->model()->index(SdoServerEditor::kObjects - 1, SdoServerEditor::kMnemonic));
    QTest::keyClick(write, Qt::Key_Return);
    EXPECT_EQ(write->currentIndex(), write->model()->index(0, 1));

    // With auto-size enabled, a double click on a header section fits that column to its widest
    // text; 120 wide characters make it grow.
    settings.doubleClickAutoSize = true;
    type(write, 1, SdoServerEditor::kMnemonic, QString(120, 'W'));
    QHeaderView* columns = write->horizontalHeader();
    const int before = columns->sectionSize(SdoServerEditor::kMnemonic);
    const QPoint point(columns->sectionViewportPosition(SdoServerEditor::kMnemonic) + 5,
                       columns->height() / 2);
    QTest::mouseDClick(columns->viewport(), Qt::LeftButton, {}, point);
    EXPECT_GT(columns->sectionSize(SdoServerEditor::kMnemonic), before);
}

TEST_F(CanOpenDialogTest, ProblemsShowWhileTypingAndOkAsksBeforeFeedingAValueFromTwoRows) {
    // One enabled UInt16 statusword, two bytes at position 0, which PDO rows can feed.
    folder.write("EtherCAT_Slave.xml",
                 "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
                 "<row Enable=\"Y\" Type=\"UInt16\" Length=\"2\" Name=\"D1_Statusword\" "
                 "Position=\"0\" BitStart=\"0\"/></EtherCAT_Slave_To_Master>"
                 "<EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>");
    // Row 1 takes two bytes into addresses 0 and 1, so the files start valid.
    folder.write("PDO_CANopen.xml",
                 "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\" "
                 "Address_B1=\"0\" Address_B2=\"1\" TimeOut=\"0\"/></Receive_PDO>"
                 "<Transmit_PDO/></PDO_CANopen>");
    TFSet_PDO_Access dialog(settings, messenger);
    dialog.FormShow(folder.files());
    // Valid files give no problems, so the panel stays hidden.
    dialog.refreshProblems();
    EXPECT_TRUE(dialog.problems()->isHidden());
    auto* receive = child<GridView>(&dialog, "ASG_Receive_PDO");

    // Two bad cells of one row are marked at once, each with its refusal as its hint.
    type(receive, 2, PdoEditor::kCobId, "0x900");
    type(receive, 2, PdoEditor::kDimension, "1");
    type(receive, 2, PdoEditor::kAddressB1, "1500");
    dialog.refreshProblems();
    const auto hint = [&](int row, int column) {
        return receive->model()->index(row - 1, column).data(Qt::ToolTipRole).toString();
    };
    EXPECT_TRUE(hint(2, PdoEditor::kCobId).contains("COB-ID"))
        << hint(2, PdoEditor::kCobId).toStdString();
    EXPECT_TRUE(hint(2, PdoEditor::kAddressB1).contains("1499"));
    // The refused Address Byte1 must look unlike Address Byte2, which is in range.
    EXPECT_NE(receive->model()->index(1, PdoEditor::kAddressB1).data(Qt::BackgroundRole),
              receive->model()->index(1, PdoEditor::kAddressB1 + 1).data(Qt::BackgroundRole));

    // Valid, the row feeds the statusword's second byte; row 1 keeps an address past its new
    // length, which the check's warning names and leads to.
    type(receive, 2, PdoEditor::kCobId, "0x182");
    type(receive, 2, PdoEditor::kAddressB1, "1");
    type(receive, 2, PdoEditor::kTimeValue, "0");
    // Row 1's Dimension 1 leaves its Address_B2 value past the new length, and row 2 now also
    // feeds address 1.
    type(receive, 1, PdoEditor::kDimension, "1");
    dialog.refreshProblems();
    QListWidget* list = dialog.problems()->list();
    ASSERT_FALSE(dialog.problems()->isHidden());
    ASSERT_GE(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains("Address_B2"))
        << list->item(0)->text().toStdString();
    // The current cell is moved elsewhere first, so the jump below is proven to come from the
    // problem item.
    receive->setCurrentIndex(receive->model()->index(1, 1));
    // Activating the first problem leads to row 1's Address Byte2 cell, model row 0.
    Q_EMIT list->itemActivated(list->item(0));
    EXPECT_EQ(receive->currentIndex(), receive->model()->index(0, PdoEditor::kAddressB1 + 1));

    // OK asks first; No keeps the dialog and the file.
    const QByteArray saved = folder.read("PDO_CANopen.xml");
    // No answer is queued, so the mixed-source question is answered No and the file stays as it
    // was.
    QTest::mouseClick(child<QPushButton>(&dialog, "Btn_OK"), Qt::LeftButton);
    ASSERT_FALSE(messenger.shown.empty());
    EXPECT_EQ(messenger.shown.back().message.firstText(), texts::kSaveMixedIntro);
    EXPECT_EQ(folder.read("PDO_CANopen.xml"), saved);
    // A queued Yes lets the second OK save the new row.
    messenger.answers.push_back(true);
    QTest::mouseClick(child<QPushButton>(&dialog, "Btn_OK"), Qt::LeftButton);
    EXPECT_TRUE(folder.read("PDO_CANopen.xml").contains("0x182"));
}

}  // namespace
}  // namespace tessellor::ui
