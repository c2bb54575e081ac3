/*
 * Tests the EDS pickers. They read an EDS into a tree, let the user tick entries and set a node,
 * timings and other defaults, and append rows to an SDO client or PDO editor when OK is pressed.
 * The SDO picker lists objects and sub-indices with their name, type and access, and a filter
 * hides entries that do not match. The PDO picker derives COB-IDs from the node, disables the PDOs
 * it cannot take and states why, and can create EtherCAT variables that are saved, together with
 * the kept device, when the editor is accepted. Further tests cover keyboard use, the import
 * buttons in the editors, the proposed node and carried-over defaults.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "editors/eds_import.h"
#include "editors/eds_import_texts.h"
#include "project/network_file.h"
#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"
#include "support/widget_application.h"
#include "text/text_indices.h"
#include "text/text_table.h"
#include "ui/canopen_dialogs.h"
#include "ui/eds_pickers.h"

namespace tessellor::ui {
namespace {

using testing::ScriptedMessenger;

// The drive EDS used by most tests. It holds Statusword 0x6041 and Controlword 0x6040, a TPDO1 of
// 7 bytes, a TPDO2 over 8 bytes and a disabled RPDO2, and it names no node ID.
const QString kDrive = QStringLiteral(TESSELLOR_FIXTURES "/eds_drive_d12.eds");

class EdsPickerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::widgetApplication(); }

    template <typename T>
    static T* child(QWidget& dialog, const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The first item whose column `column` reads `text`, among all levels.
    static QTreeWidgetItem* item(QTreeWidget* tree, int column, const QString& text) {
        const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, column);
        return found.isEmpty() ? nullptr : found.first();
    }

    ScriptedMessenger messenger;
};

TEST_F(EdsPickerTest, TickedObjectsBecomeSdoRowsAndTheFilterNarrowsTheTree) {
    SdoClientEditor editor;
    TFImport_EDS_SDO picker(editor, messenger);
    messenger.openPaths.push_back(kDrive);
    // Browse takes its file from the messenger's queued openPaths rather than from a real file
    // dialog.
    QTest::mouseClick(child<QPushButton>(picker, "Btn_Browse"), Qt::LeftButton);
    QTreeWidget* tree = picker.tree();
    auto* ok = child<QPushButton>(picker, "Btn_OK");
    // OK stays disabled until at least one entry is ticked.
    EXPECT_FALSE(ok->isEnabled());

    QTreeWidgetItem* statusword = item(tree, 0, QStringLiteral("0x6041"));
    QTreeWidgetItem* controlword = item(tree, 0, QStringLiteral("0x6040"));
    ASSERT_TRUE(statusword && controlword);
    EXPECT_EQ(statusword->text(2), u"Statusword");
    EXPECT_EQ(statusword->text(3), u"UNSIGNED16");
    EXPECT_EQ(statusword->text(4), u"ro");
    // A sub-index of a record, and an object that no request can carry.
    QTreeWidgetItem* outputs = item(tree, 2, QStringLiteral("Outputs 1 to 8"));
    ASSERT_NE(outputs, nullptr);
    EXPECT_EQ(outputs->text(1), u"0x01");
    QTreeWidgetItem* deviceType = item(tree, 0, QStringLiteral("0x1000"));
    EXPECT_TRUE(deviceType->flags() & Qt::ItemIsEnabled);

    child<QLineEdit>(picker, "E_Filter")->setText(QStringLiteral("word"));
    EXPECT_FALSE(statusword->isHidden());
    // "word" matches the Statusword name but not 0x1000. The record hides together with its
    // sub-index "Outputs 1 to 8".
    EXPECT_TRUE(deviceType->isHidden());
    EXPECT_TRUE(outputs->parent()->isHidden());

    statusword->setCheckState(0, Qt::Checked);
    controlword->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(ok->isEnabled());
    child<QSpinBox>(picker, "E_Node")->setValue(12);
    child<QSpinBox>(picker, "E_PollTime")->setValue(250);
    child<QComboBox>(picker, "CB_ReadWrite")->setCurrentIndex(1);
    QTest::mouseClick(ok, Qt::LeftButton);

    EXPECT_EQ(picker.result(), QDialog::Accepted);
    const Table& read = editor.table(SdoClientEditor::kRead);
    // Rows count from 1. The node and poll time come from the spin boxes set above.
    EXPECT_EQ(read.text(1, SdoClientEditor::kIndex), u"0x6041");
    EXPECT_EQ(read.text(1, SdoClientEditor::kDeviceId), u"12");
    EXPECT_EQ(read.text(1, SdoClientEditor::kPollTime), u"250");
    // Controlword is read-write: it goes where the user said.
    EXPECT_EQ(editor.table(SdoClientEditor::kWrite).text(1, SdoClientEditor::kIndex), u"0x6040");
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(EdsPickerTest, AnUnreadableFileIsReportedAndARefusedImportKeepsThePickerOpen) {
    SdoClientEditor editor;
    TFImport_EDS_SDO picker(editor, messenger);
    // An ESI XML handed over as an EDS cannot be read, so the picker reports it and leaves the
    // tree empty.
    picker.openFile(QStringLiteral(TESSELLOR_FIXTURES "/esi_three_variables.xml"));
    ASSERT_EQ(messenger.textIndices(), std::vector<int>({texts::kCannotReadFile}));
    EXPECT_EQ(picker.tree()->topLevelItemCount(), 0);

    // Every read row gets a node, so the read table has no free row left for an import.
    for (int row = 1; row <= SdoClientEditor::kRequests; ++row)
        editor.table(SdoClientEditor::kRead).setText(row, SdoClientEditor::kDeviceId, "1");
    picker.openFile(kDrive);
    item(picker.tree(), 0, QStringLiteral("0x6041"))->setCheckState(0, Qt::Checked);
    picker.show();
    QTest::mouseClick(child<QPushButton>(picker, "Btn_OK"), Qt::LeftButton);
    // A refused import keeps the picker open for another choice. Message 2 is the no-room text,
    // and message 1 was the earlier cannot-read.
    EXPECT_TRUE(picker.isVisible());
    ASSERT_EQ(messenger.shown.size(), 2u);
    EXPECT_EQ(messenger.shown[1].message.firstText(), texts::kAppendNoRoom1);
}

TEST_F(EdsPickerTest, PdosShowWhyTheyAreNotOfferedAndFollowTheNodeId) {
    PdoEditor editor;
    TFImport_EDS_PDO picker(editor, messenger);
    picker.openFile(kDrive);
    child<QSpinBox>(picker, "E_Node")->setValue(5);
    QTreeWidget* tree = picker.tree();
    QTreeWidgetItem* tpdo1 = item(tree, 0, QStringLiteral("TPDO1"));
    QTreeWidgetItem* tpdo2 = item(tree, 0, QStringLiteral("TPDO2"));
    QTreeWidgetItem* rpdo2 = item(tree, 0, QStringLiteral("RPDO2"));
    ASSERT_TRUE(tpdo1 && tpdo2 && rpdo2);
    // With node 5, TPDO1 gets 0x180 + 5 = 0x185.
    EXPECT_EQ(tpdo1->text(1), u"0x185");
    EXPECT_EQ(tpdo2->text(4), u"more than 8 bytes");
    // TPDO2 is disabled, so it cannot be ticked.
    EXPECT_FALSE(tpdo2->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(rpdo2->text(4), u"disabled");

    tpdo1->setCheckState(0, Qt::Checked);
    child<QSpinBox>(picker, "E_TimeOut")->setValue(300);
    QTest::mouseClick(child<QPushButton>(picker, "Btn_OK"), Qt::LeftButton);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    const Table& receive = editor.table(PdoEditor::kReceive);
    EXPECT_EQ(receive.text(1, PdoEditor::kCobId), u"0x185");
    // The device's TPDO1 becomes a receive row here. Its Dimension 7 is the byte count read from
    // the EDS, and the time-out comes from E_TimeOut.
    EXPECT_EQ(receive.text(1, PdoEditor::kDimension), u"7");
    EXPECT_EQ(receive.text(1, PdoEditor::kTimeValue), u"300");
}

TEST_F(EdsPickerTest, ThePickerListsTheVariablesItCreatesUnderTheirNamesAsTyped) {
    testing::ProjectFolder project;
    PdoEditor editor;
    // The editor is shown on a real project folder, so accept() below writes files that can be
    // read back.
    editor.show(project.files(), messenger);
    TFImport_EDS_PDO picker(editor, messenger);
    picker.openFile(QStringLiteral(TESSELLOR_FIXTURES "/eds_io_module_m8.eds"));
    auto* prefix = child<QLineEdit>(picker, "E_Prefix");
    // The prefix starts as the module name read from the file.
    EXPECT_EQ(prefix->text(), u"IO Module M8");
    item(picker.tree(), 0, QStringLiteral("TPDO1"))->setCheckState(0, Qt::Checked);
    item(picker.tree(), 0, QStringLiteral("RPDO1"))->setCheckState(0, Qt::Checked);
    prefix->selectAll();
    // Typing replaces the selected prefix, and the variable list is renamed at once to start with
    // "IO_".
    QTest::keyClicks(prefix, QStringLiteral("IO"));

    auto* variables = child<QTreeWidget>(picker, "TV_Variables");
    QStringList rows;
    for (int row = 0; row < variables->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* shown = variables->topLevelItem(row);
        rows << shown->text(0) + u'|' + shown->text(1) + u'|' + shown->text(2);
    }
    EXPECT_EQ(
        rows,
        QStringList({"IO_Input_1|UInt8|Slave To Master", "IO_Analog_input_1|Int16|Slave To Master",
                     "IO_Output_1|UInt8|Master To Slave", "IO_Output_mode|UInt8|Master To Slave"}));
    EXPECT_TRUE(
        variables->topLevelItem(0)->text(3).endsWith(uiTexts().text(texts::kPickerWidened)));
    // Renaming an entry renames the variable that is created: IO_Pressure is saved instead of
    // IO_Analog_input_1.
    variables->topLevelItem(1)->setText(0, QStringLiteral("IO_Pressure"));

    QTest::mouseClick(child<QPushButton>(picker, "Btn_OK"), Qt::LeftButton);
    ASSERT_EQ(picker.result(), QDialog::Accepted);
    // Accepting the editor saves the variables and the network file, which keeps one device named
    // after the prefix and its EDS file name.
    ASSERT_TRUE(editor.accept(messenger));
    const QByteArray saved = project.read("EtherCAT_Slave.xml");
    for (const char* name : {"IO_Output_1", "IO_Output_mode", "IO_Input_1", "IO_Pressure"})
        EXPECT_TRUE(saved.contains(QByteArray("Name=\"") + name + '"')) << name;
    const Result<std::vector<KeptDevice>> network = readNetwork(project.files().network);
    ASSERT_TRUE(network.ok());
    ASSERT_EQ(network->size(), 1u);
    EXPECT_EQ(network->front().name, "IO");
    EXPECT_EQ(network->front().fileName, "eds_io_module_m8.eds");

    // Unticked, the import makes no variable.
    TFImport_EDS_PDO plain(editor, messenger);
    plain.openFile(kDrive);
    child<QCheckBox>(plain, "CB_CreateVariables")->setChecked(false);
    item(plain.tree(), 0, QStringLiteral("TPDO1"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(child<QTreeWidget>(plain, "TV_Variables")->topLevelItemCount(), 0);
    QTest::mouseClick(child<QPushButton>(plain, "Btn_OK"), Qt::LeftButton);
    ASSERT_TRUE(editor.accept(messenger));
    EXPECT_EQ(project.read("EtherCAT_Slave.xml"), saved);
}

TEST_F(EdsPickerTest, SpaceTicksTheCurrentItem) {
    SdoClientEditor editor;
    TFImport_EDS_SDO picker(editor, messenger);
    picker.show();
    picker.openFile(kDrive);
    QTreeWidget* tree = picker.tree();
    QTreeWidgetItem* statusword = item(tree, 0, QStringLiteral("0x6041"));
    // The user clicked the name, not the box.
    tree->setCurrentItem(statusword, 2);
    QTest::keyClick(tree, Qt::Key_Space);
    EXPECT_EQ(statusword->checkState(0), Qt::Checked);
    QTest::keyClick(tree, Qt::Key_Space);
    EXPECT_EQ(statusword->checkState(0), Qt::Unchecked);
}

TEST_F(EdsPickerTest, TheEditorsOfferTheImportBesideTheRowButtons) {
    ProgramSettings settings;
    testing::ProjectFolder folder;
    TFSet_PDO_Access pdos(settings, messenger);
    pdos.FormShow(folder.files());
    TFSet_SDO_Client_Access requests(settings, messenger);
    requests.FormShow(folder.files());
    // Both editors carry the same button text, which ends in an ellipsis.
    for (QWidget* dialog : {static_cast<QWidget*>(&pdos), static_cast<QWidget*>(&requests)}) {
        auto* button = child<QPushButton>(*dialog, "Btn_ImportEds");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), u"Import from EDS\u2026");
    }
}

// The node proposed is free: not the converter's own (1) nor a kept device's (2).
TEST_F(EdsPickerTest, TheNodeProposedIsNoKeptDevicesNode) {
    ProgramSettings settings;
    testing::ProjectFolder folder;
    folder.write("ParGen.xml", testing::kDefaultParGen);
    folder.write("CANopen_Network.xml", networkBytes({{2, "D1", "drive.eds", "[FileInfo]"}}));
    TFSet_PDO_Access pdos(settings, messenger);
    pdos.FormShow(folder.files());
    int proposed = 0;
    // The zero-time shot runs inside the modal picker's event loop. It reads the proposed node and
    // rejects the picker, so the click below can return.
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<EdsPickerDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        proposed = picker->nodeId();
        picker->reject();
    });
    QTest::mouseClick(child<QPushButton>(pdos, "Btn_ImportEds"), Qt::LeftButton);
    EXPECT_EQ(proposed, 3);
}

// Tab after the last default reaches the buttons; Enter in the file box keeps the ticks unless
// the user says otherwise.
TEST_F(EdsPickerTest, TheKeyboardKeepsTheTicks) {
    PdoEditor editor;
    TFImport_EDS_PDO picker(editor, messenger);
    picker.show();
    picker.openFile(kDrive);
    child<QSpinBox>(picker, "E_Node")->setValue(5);
    item(picker.tree(), 0, QStringLiteral("TPDO1"))->setCheckState(0, Qt::Checked);
    // The widget Tab moves to: the next in the focus chain, outside the spin box, that takes
    // focus by Tab.
    auto* sendTime = child<QSpinBox>(picker, "E_SendTime");
    // Walks the focus chain past the spin box's own children, such as its inner line edit, and
    // past any widget that Tab cannot reach.
    QWidget* next = sendTime;
    do
        next = next->nextInFocusChain();
    while (sendTime->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
           !next->isEnabled() || !next->isVisible());
    EXPECT_EQ(next, child<QPushButton>(picker, "Btn_OK")) << next->objectName().toStdString();

    auto* file = child<QLineEdit>(picker, "E_File");
    // Enter in the file box asks whether to read the file again. A no keeps the ticks, and a yes
    // re-reads the file and clears them.
    messenger.answers = {false};
    QTest::keyClick(file, Qt::Key_Return);
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].message.firstText(), texts::kPickerReadAgain);
    EXPECT_EQ(item(picker.tree(), 0, QStringLiteral("TPDO1"))->checkState(0), Qt::Checked);
    messenger.answers = {true};
    QTest::keyClick(file, Qt::Key_Return);
    EXPECT_EQ(item(picker.tree(), 0, QStringLiteral("TPDO1"))->checkState(0), Qt::Unchecked);
}

// A picker starts from what the last import used, and a file's own node ID wins.
TEST_F(EdsPickerTest, StartsFromTheLastImportsDefaults) {
    PdoEditor editor;
    TFImport_EDS_PDO picker(editor, messenger);
    // Defaults are keyed by the spin box's object name and are shown as proposed.
    picker.propose(7, {{QStringLiteral("E_TimeOut"), 250}, {QStringLiteral("E_SendTime"), 20}});
    EXPECT_EQ(picker.nodeId(), 7);
    EXPECT_EQ(child<QSpinBox>(picker, "E_TimeOut")->value(), 250);
    EXPECT_EQ(picker.defaultsShown(),
              (EdsPickerDialog::Defaults{{QStringLiteral("E_TimeOut"), 250},
                                         {QStringLiteral("E_SendTime"), 20}}));
    picker.openFile(kDrive);
    EXPECT_EQ(picker.nodeId(), 7);  // an EDS names no node ID
    // Other cases: with the converter at 1 and kept devices at 2 and 3, node 4 is proposed. With
    // no own node and nothing kept, node 1 is proposed.
    EXPECT_EQ(proposedNodeId(1, {2, 3}), 4);
    EXPECT_EQ(proposedNodeId(std::nullopt, {}), 1);
}

}  // namespace
}  // namespace tessellor::ui
