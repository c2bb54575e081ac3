#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>

#include "editors/editor_texts.h"
#include "image/image_builder.h"
#include "main_window_fixture.h"
#include "project/general_parameter_texts.h"
#include "support/general_parameters_file.h"
#include "support/project_folder.h"
#include "support/qt_printers.h"
#include "support/scripted_messenger.h"
#include "support/widget_application.h"
#include "ui/category_panel.h"
#include "ui/general_parameters_dialog.h"

namespace tessellor::ui {
namespace {

using testing::edited;
using testing::kDefaultParGen;
using testing::ProjectFolder;
using testing::ScriptedMessenger;

class ParGenDialogTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::widgetApplication(); }
    void SetUp() override {
        dialog.show();
        dialog.activateWindow();
    }

    template <typename T = QWidget>
    T* child(const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(name); }

    ProjectFolder project;
    ScriptedMessenger messenger;
    TFParGen dialog{messenger};
};

TEST_F(ParGenDialogTest, DhcpTakesTheAddressAndDotsMoveAlongTheAddressBytes) {
    dialog.FormShow(project.files());
    auto* cable = child<QCheckBox>("CB_EthConn_En_DHCP_Cable");
    auto* wiFi = child<QCheckBox>("CB_EthConn_En_DHCP_WiFi");
    EXPECT_FALSE(wiFi->isEnabled());
    EXPECT_FALSE(wiFi->isChecked());

    QList<QWidget*> addressControls{child("CB_Ethernet_En_GAT")};
    for (const char* prefix : {"E_Ethernet_IP", "E_Ethernet_SM", "E_Ethernet_GAT"}) {
        for (char n = '1'; n <= '4'; ++n)
            addressControls << child((QByteArray(prefix) + n).constData());
    }
    for (const bool dhcp : {true, false}) {
        SCOPED_TRACE(dhcp);
        QTest::mouseClick(cable, Qt::LeftButton, {}, QPoint(8, cable->height() / 2));
        ASSERT_EQ(cable->isChecked(), dhcp);
        for (QWidget* control : addressControls)
            EXPECT_EQ(control->isEnabled(), !dhcp) << control->objectName().toStdString();
        EXPECT_TRUE(edit("E_EthConn_Pri_DNS_IP1")->isEnabled());
        EXPECT_FALSE(wiFi->isEnabled());
    }

    struct Case {
        const char* from;
        const char* to;  // where the focus goes
    };
    for (const Case& c :
         {Case{"E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2"},
          Case{"E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"},
          Case{"E_EthConn_Sec_DNS_IP4", "E_EthConn_Sec_DNS_IP4"},
          Case{"E_Ethernet_IP4", "E_Ethernet_SM1"}, Case{"E_Ethernet_SM4", "E_Ethernet_GAT1"},
          Case{"E_Ethernet_GAT4", "E_Ethernet_GAT4"}}) {
        SCOPED_TRACE(c.from);
        QLineEdit* from = edit(c.from);
        const QString before = from->text();
        from->setFocus();
        QTest::keyClick(from, '.');
        EXPECT_EQ(from->text(), before);
        EXPECT_EQ(dialog.focusWidget(), child(c.to));
    }
    // Other boxes take the "." as typed, but for those that take digits only.
    QTest::keyClick(edit("E_CANopen_IDDevice"), '.');
    EXPECT_EQ(edit("E_CANopen_IDDevice")->text(), QStringLiteral("1."));
    QTest::keyClicks(edit("E_EtherCAT_Slave_Node_Address"), QStringLiteral("a.7"));
    EXPECT_EQ(edit("E_EtherCAT_Slave_Node_Address")->text(), QStringLiteral("17"));
}

// A click into an address byte, or "." from the byte before, selects it: typing replaces it.
TEST_F(ParGenDialogTest, TypingOverAnAddressReplacesTheBytesEntered) {
    dialog.FormShow(project.files());
    QApplication::setActiveWindow(&dialog);
    QTest::mouseClick(edit("E_Ethernet_IP2"), Qt::LeftButton);
    for (const char key : {'7', '.', '9'})
        QTest::keyClick(dialog.focusWidget(), key);
    QStringList bytes;
    for (const char* name :
         {"E_Ethernet_IP1", "E_Ethernet_IP2", "E_Ethernet_IP3", "E_Ethernet_IP4"})
        bytes << edit(name)->text();
    QStringList expected{edit("E_Ethernet_IP1")->text(), "7", "9", edit("E_Ethernet_IP4")->text()};
    EXPECT_EQ(bytes, expected);
}

// Tab goes through the controls from top to bottom, left to right, and ends on OK and Cancel;
// the wheel over the bit-rate list scrolls the panels instead of changing the choice.
TEST_F(ParGenDialogTest, KeyboardAndWheelFollowThePanels) {
    dialog.FormShow(project.files());
    dialog.resize(dialog.width(), 400);
    QList<QWidget*> chain;
    QWidget* first = child("CP_Ethernet_Connection_Title");
    for (QWidget* w = first; chain.isEmpty() || w != first; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&dialog))
            chain << w;
    }
    // Every control but the disabled Wi-Fi switch, each panel's title before its controls, then
    // OK and Cancel.
    ASSERT_EQ(chain.size(), 36 + 4 + 2);
    EXPECT_EQ(chain[chain.size() - 2]->objectName(), QStringLiteral("Btn_OK"));
    EXPECT_EQ(chain.last()->objectName(), QStringLiteral("Btn_Cancel"));
    for (qsizetype i = 1; i < chain.size() - 2; ++i) {
        const QPoint previous = chain[i - 1]->mapTo(&dialog, QPoint());
        const QPoint here = chain[i]->mapTo(&dialog, QPoint());
        EXPECT_TRUE(here.y() > previous.y() ||
                    (here.y() == previous.y() && here.x() > previous.x()))
            << chain[i]->objectName().toStdString();
    }

    // Space on a title folds its panel, and the controls of a folded panel are passed over.
    auto* title = child<QToolButton>("CP_CANopen_Title");
    EXPECT_EQ(chain[chain.indexOf(title) + 1], child("E_CANopen_IDDevice"));
    title->setFocus();
    QTest::keyClick(title, Qt::Key_Space);
    EXPECT_FALSE(child<CategoryPanel>("CP_CANopen")->isExpanded());
    QTest::keyClick(title, Qt::Key_Tab);
    EXPECT_EQ(dialog.focusWidget(), child("CP_Ethernet_Title"));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(title, Qt::Key_Space);
    EXPECT_TRUE(child<CategoryPanel>("CP_CANopen")->isExpanded());

    auto* bitRate = child<QComboBox>("CB_CANopen_Baudrate");
    QScrollBar* scroll = child<QScrollArea>("CPG_Panels")->verticalScrollBar();
    const int top = scroll->value();
    QWheelEvent wheel(QPointF(5, 5), bitRate->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bitRate, &wheel);
    EXPECT_EQ(bitRate->currentIndex(), 5);
    EXPECT_GT(scroll->value(), top);
}

// What the file holds comes back as it was: texts as stored, however they read.
TEST_F(ParGenDialogTest, OkWritesStoredTextsBackUnchanged) {
    const QByteArray file =
        edited(kDefaultParGen, {{"Eth_Conn_Device_Name", "gateway-hall-7-line-3-north-side-01"},
                                {"Eth_Conn_Primary_DNS1", "dns"},
                                {"EtherCAT_Slave_Revision_Number", "3000000000"},
                                {"EtherCAT_Slave_Name", " Converter of line 3 "},
                                {"CANopen_IDDev", " 1"},
                                {"CANopen_BAUDRATE", "9"},
                                {"Ethernet_IP1", "010"},
                                {"Eth_Conn_DHCP_Cable", "1"}});
    project.write("ParGen.xml", file);
    dialog.FormShow(project.files());
    messenger.answers = {true};  // the empty bit-rate entry is saved when the user says so
    QTest::keyClick(edit("E_CANopen_SDO_Timeout"), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(project.read("ParGen.xml"), file);
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kSaveWithoutBitRate});
}

// A failed check leaves the file alone and puts the focus in the field, unfolding its panel.
// A field never takes a character that the file cannot hold: the key does nothing, a paste
// keeps the rest of its text and says what it left out.
TEST_F(ParGenDialogTest, FieldsKeepOutCharactersThatCannotBeStored) {
    dialog.FormShow(project.files());
    QLineEdit* name = edit("E_EtherCAT_Slave_Name");
    name->clear();
    name->setFocus();
    QTest::keyClicks(name, "ab");
    QKeyEvent verticalTab(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, QStringLiteral("\v"));
    QApplication::sendEvent(name, &verticalTab);
    QGuiApplication::clipboard()->setText(QStringLiteral("c\vd\u0001e\r"));
    name->paste();
    EXPECT_EQ(name->text(), QStringLiteral("abcde\r"));
    EXPECT_EQ(QToolTip::text(),
              "Characters that a project file cannot hold were left out: U+000B, U+0001");
}

TEST_F(ParGenDialogTest, FailedCheckFocusesTheFieldAndWritesNothing) {
    dialog.FormShow(project.files());
    child<QToolButton>("CP_CANopen_Title")->click();
    ASSERT_FALSE(edit("E_CANopen_IDDevice")->isVisibleTo(&dialog));
    edit("E_CANopen_IDDevice")->setText(QStringLiteral("128"));
    child<QComboBox>("CB_CANopen_Baudrate")->setCurrentIndex(-1);
    child<QPushButton>("Btn_OK")->click();
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kNodeIdRange});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.focusWidget(), edit("E_CANopen_IDDevice"));
    EXPECT_TRUE(edit("E_CANopen_IDDevice")->isVisibleTo(&dialog));
    EXPECT_TRUE(project.read("ParGen.xml").isEmpty());

    // Without a bit rate OK asks; No leaves the choice to be made in the list.
    edit("E_CANopen_IDDevice")->setText(QStringLiteral("127"));
    messenger.answers = {false, true};
    child<QPushButton>("Btn_OK")->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.focusWidget(), child<QComboBox>("CB_CANopen_Baudrate"));
    EXPECT_TRUE(project.read("ParGen.xml").isEmpty());
    child<QPushButton>("Btn_OK")->click();
    EXPECT_EQ(messenger.textIndices(),
              (std::vector<int>{texts::kNodeIdRange, texts::kSaveWithoutBitRate,
                                texts::kSaveWithoutBitRate}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(project.read("ParGen.xml"),
              edited(kDefaultParGen, {{"CANopen_IDDev", "127"}, {"CANopen_BAUDRATE", "-1"}}));
}

// Cancel, Escape and the close box close an unchanged dialog at once; with a changed value
// they ask first, No being the default answer, and No keeps the dialog and what was typed.
TEST_F(ParGenDialogTest, LeavingWithChangedValuesAsksFirst) {
    const std::function<void()> leaveBy[] = {
        [&] { QTest::keyClick(edit("E_Ethernet_IP1"), Qt::Key_Escape); },
        [&] { child<QPushButton>("Btn_Cancel")->click(); },
        [&] { dialog.close(); },
    };
    for (const auto& leave : leaveBy) {
        dialog.FormShow(project.files());
        dialog.show();
        messenger.shown.clear();
        leave();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(messenger.shown.empty());

        dialog.FormShow(project.files());
        dialog.show();
        edit("E_Ethernet_IP1")->setText(QStringLiteral("10"));
        messenger.answers = {false};
        leave();
        ASSERT_EQ(messenger.shown.size(), 1u);
        EXPECT_EQ(messenger.shown[0].message, Message(texts::kDiscardValues));
        EXPECT_TRUE(messenger.shown[0].defaultsToNo);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(edit("E_Ethernet_IP1")->text(), "10");

        messenger.answers = {true};
        leave();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(project.read("ParGen.xml").isEmpty());
    }
}

}  // namespace
}  // namespace tessellor::ui

namespace tessellor::testing {
namespace {

// Set Communication writes what the user typed, and the device image is built from it.
TEST_F(MainWindowTest, SetCommunicationWritesTheValuesTheImageIsBuiltFrom) {
    makeFolder(QStringLiteral("PROJECTS/Line 7"));
    writeSettings("<lastproj><projectname>Line 7</projectname></lastproj>");
    start();
    script = [&](QDialog& dialog) {
        find<QLineEdit>(&dialog, "E_CANopen_IDDevice")->setText(QStringLiteral("42"));
        find<QPushButton>(&dialog, "Btn_OK")->click();
    };
    click("Btn_Prm_Gen");
    EXPECT_EQ(shownDialogs, QStringList{"TFParGen"});
    EXPECT_TRUE(messenger.shown.empty());
    const auto image = image::Build_Image(window->store().files());
    ASSERT_TRUE(image) << image.error().render().toStdString();
    EXPECT_EQ(static_cast<std::uint8_t>(image->parameterBlock.at(0x09C)), 42);
}

}  // namespace
}  // namespace tessellor::testing
