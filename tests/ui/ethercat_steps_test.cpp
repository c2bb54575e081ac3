/*
 * Runs the main window's EtherCAT buttons against a project folder and checks that each opens its
 * editor on the open configuration and that OK writes its file. Each test writes settings naming
 * the last project, then the project files, then calls start. Next it sets script, which the
 * fixture hands each dialog shown; the script fills the dialog and clicks OK. shownDialogs records
 * the dialog classes in the order opened, and messenger.shown records every message.
 */
#include <QFile>
#include <QPushButton>

#include "editors/editor_texts.h"
#include "main_window_fixture.h"
#include "ui/ethercat_group_dialog.h"
#include "ui/ethercat_variable_dialog.h"

namespace tessellor::testing {
namespace {

TEST_F(MainWindowTest, EtherCatStepsOpenTheirEditorsOnTheOpenConfiguration) {
    makeFolder(QStringLiteral("PROJECTS/Line 7"));
    writeSettings("<lastproj><projectname>Line 7</projectname></lastproj>");
    // The group file holds one Slave_to_Master group "In" with two variables; the variable editor
    // must take its group names from here.
    writeFile(QStringLiteral("PROJECTS/Line 7/EtherCAT_Slave_Group.xml"),
              "<PROFINET_Master_to_Modbus_TCP_Master><Slave_to_Master>"
              "<row Group_Name=\"In\" Num_Variables=\"2\" Mnemonic=\"\"/></Slave_to_Master>"
              "<Master_to_Slave/></PROFINET_Master_to_Modbus_TCP_Master>");
    start();
    QString loadedGroup;
    // The lambda captures by reference, so loadedGroup is filled while the group dialog is open.
    script = [&](QDialog& dialog) {
        if (auto* groups = qobject_cast<ui::TFEtherCATSlave_Group*>(&dialog)) {
            loadedGroup = groups->groups().table(0).text(1, EtherCatGroupEditor::kGroupName);
            find<QPushButton>(&dialog, "Btn_OK")->click();
        }
        if (auto* variables = qobject_cast<ui::TFEtherCATSlave*>(&dialog)) {
            // setText alone does not apply the type, so cellChanged follows to run the Int8 rule
            // before OK.
            variables->variables().table(0).setText(1, EtherCatVariableEditor::kType, "Int8");
            variables->variables().cellChanged(0, 1, EtherCatVariableEditor::kType);
            find<QPushButton>(&dialog, "Btn_OK")->click();
        }
    };
    click("Btn_EtherCAT_Set_Group");
    click("Btn_EtherCAT_Set_Access");
    EXPECT_EQ(shownDialogs, QStringList({"TFEtherCATSlave_Group", "TFEtherCATSlave"}));
    EXPECT_EQ(loadedGroup, "In");
    QFile variables(path(QStringLiteral("PROJECTS/Line 7/EtherCAT_Slave.xml")));
    ASSERT_TRUE(variables.open(QIODevice::ReadOnly));
    // Int8 gives length 1 at byte 0, and the first group, "In", fills the Group attribute of the
    // saved row.
    EXPECT_TRUE(
        variables.readAll().contains("Type=\"Int8\" Length=\"1\" Name=\"\" InitValue=\"\" "
                                     "Position=\"0\" BitStart=\"0\" Group=\"In\""));
    EXPECT_TRUE(messenger.shown.empty());
}

TEST_F(MainWindowTest, InsertingAVariableAsksWhetherTheCanOpenRowsFollow) {
    makeFolder(QStringLiteral("PROJECTS/Line 7"));
    writeSettings("<lastproj><projectname>Line 7</projectname></lastproj>");
    // The existing variable is a UInt16 at byte 0, two bytes long.
    writeFile(QStringLiteral("PROJECTS/Line 7/EtherCAT_Slave.xml"),
              "<EtherCAT_Slave><EtherCAT_Slave_Variables><EtherCAT_Slave_To_Master>"
              "<row Enable=\"Y\" Type=\"UInt16\" Length=\"2\" Name=\"D1_Statusword\" "
              "Position=\"0\" BitStart=\"0\"/></EtherCAT_Slave_To_Master>"
              "<EtherCAT_Master_To_Slave/></EtherCAT_Slave_Variables></EtherCAT_Slave>");
    // The PDO's address bytes 0 and 1 point at the two bytes of D1_Statusword.
    writeFile(QStringLiteral("PROJECTS/Line 7/PDO_CANopen.xml"),
              "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\" "
              "Address_B1=\"0\" Address_B2=\"1\" TimeOut=\"0\"/></Receive_PDO>"
              "<Transmit_PDO/></PDO_CANopen>");
    start();
    script = [&](QDialog& dialog) {
        auto* variables = qobject_cast<ui::TFEtherCATSlave*>(&dialog);
        if (!variables)
            return;
        // Inserting at the current first row puts the new UInt8 before the statusword and shifts
        // it to byte 1.
        find<QPushButton>(&dialog, "Btn_InsRow")->click();
        variables->variables().enterText(0, 1, EtherCatVariableEditor::kType, "UInt8");
        variables->variables().enterText(0, 1, EtherCatVariableEditor::kName, "D1_Warning");
        // The answer is queued before OK so the question about the CANopen rows is answered Yes.
        messenger.answers.push_back(true);
        find<QPushButton>(&dialog, "Btn_OK")->click();
    };
    click("Btn_EtherCAT_Set_Access");
    ASSERT_EQ(messenger.shown.size(), 1u);
    EXPECT_EQ(messenger.shown[0].message.firstText(), texts::kRoutesMoveIntro);
    QFile pdos(path(QStringLiteral("PROJECTS/Line 7/PDO_CANopen.xml")));
    ASSERT_TRUE(pdos.open(QIODevice::ReadOnly));
    // After the shift, the PDO follows: addresses 0 and 1 become 1 and 2.
    EXPECT_TRUE(pdos.readAll().contains("Address_B1=\"1\" Address_B2=\"2\""));
}

}  // namespace
}  // namespace tessellor::testing
