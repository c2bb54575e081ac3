#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "main_window_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_echo_client.h"
#include "ui/update_dialog.h"

namespace tessellor::testing {
namespace {

class UpdateDialogTest : public MainWindowTest {
  protected:
    void openProject(const QByteArray& moreSettings = {}) {
        makeFolder(QStringLiteral("PROJECTS/Line 7"));
        writeSettings("<lastproj><projectname>Line 7</projectname></lastproj>" + moreSettings);
        start();
        boot = find<ui::TFBoot>(window.get(), "TFBoot");
        boot->deviceUpdate().setEchoClient(echo);
        boot->deviceUpdate().setClock(echo.clock());
        echo.answerLater = true;
    }
    QLineEdit* field(int number) const {
        const QByteArray name = "E_IP" + QByteArray::number(number);
        return find<QLineEdit>(boot, name.constData());
    }
    QStringList fields() const {
        return {field(1)->text(), field(2)->text(), field(3)->text(), field(4)->text()};
    }

    ui::TFBoot* boot = nullptr;
    ScriptedEchoClient echo;
};

TEST_F(UpdateDialogTest, ShowsTheEthernetKind) {
    openProject();
    click("Btn_CreateBin");
    EXPECT_EQ(boot->size(), QSize(449, 230));
    EXPECT_EQ(boot->windowTitle(), "Update Device by Ethernet (UDP)");
    const auto* options = find<QComboBox>(boot, "CB_Update_Options");
    EXPECT_EQ(options->count(), 3);
    EXPECT_EQ(options->itemText(0), "Firmware + Configuration");
    EXPECT_TRUE(find<QCheckBox>(boot, "CB_Update_Option_Read_Back")->isChecked());
}

// A remembered address that does not split into four bytes leaves the fields as they were.
TEST_F(UpdateDialogTest, FieldsTakeTheRememberedAddressOnlyWhenItSplits) {
    openProject();
    const std::pair<const char*, QStringList> cases[] = {
        {"192.168.2.205", {"192", "168", "2", "205"}},
        {" 10 . 0.07.1 ", {"10", "0", "07", "1"}},
        {"192.168.2.256", {"10", "0", "07", "1"}},
        {"192.168.2", {"10", "0", "07", "1"}},
        {"", {"10", "0", "07", "1"}},
    };
    for (const auto& [address, shown] : cases) {
        window->settings().deviceAddress = QString::fromLatin1(address);
        click("Btn_CreateBin");
        EXPECT_EQ(fields(), shown) << address;
    }
}

TEST_F(UpdateDialogTest, DotMovesToTheNextFieldAndIsNeverTyped) {
    openProject();
    // Keys go where the focus is, as the user's would.
    const auto type = [](const QString& keys) {
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    };
    script = [&](QDialog&) {
        boot->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(boot));
        EXPECT_TRUE(field(1)->hasFocus());
        for (int number = 1; number <= 4; ++number)
            field(number)->clear();
        type("10.0.");
        EXPECT_TRUE(field(3)->hasFocus());
        type("5..7.");
        EXPECT_TRUE(field(4)->hasFocus());
    };
    click("Btn_CreateBin");
    EXPECT_EQ(fields(), (QStringList{"10", "0", "5", "7"}));
}

TEST_F(UpdateDialogTest, ASuccessfulUpdateRemembersItsChoiceAndTheAddressIsSavedAtClose) {
    openProject();
    // While the check runs the dialog paints but takes no input and cannot be closed.
    echo.whileWaiting = [this] {
        EXPECT_FALSE(boot->isEnabled());
        boot->close();
        EXPECT_TRUE(boot->isVisible());
    };
    script = [this](QDialog&) {
        field(4)->setText("9");
        find<QComboBox>(boot, "CB_Update_Options")->setCurrentIndex(2);
        find<QCheckBox>(boot, "CB_Update_Option_Read_Back")->setChecked(false);
        find<QAbstractButton>(boot, "Btn_Update")->click();
        EXPECT_TRUE(boot->isVisible()) << "the dialog stays open";
        EXPECT_TRUE(boot->isEnabled());
    };
    click("Btn_CreateBin");
    EXPECT_EQ(echo.hosts, QStringList{"192.168.2.9"});
    // No updater in the program folder: reported, after the file was written.
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{1176});
    EXPECT_TRUE(QFile::exists(path("Ethernet_Update.xml")));

    script = [this](QDialog&) {
        EXPECT_EQ(fields(), (QStringList{"192", "168", "2", "9"}));
        EXPECT_EQ(find<QComboBox>(boot, "CB_Update_Options")->currentIndex(), 2);
        EXPECT_FALSE(find<QCheckBox>(boot, "CB_Update_Option_Read_Back")->isChecked());
    };
    click("Btn_CreateBin");
    window->close();
    QFile file(path("Tessellor.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<ipaddress>192.168.2.9</ipaddress>"));
}

}  // namespace
}  // namespace tessellor::testing
