#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "main_window_fixture.h"
#include "support/qt_printers.h"
#include "support/scripted_echo_client.h"
#include "ui/update_dialog.h"
#include "update/update_files.h"
#include "update/update_texts.h"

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

    // A stand-in updater in the program folder running `body` as a shell script.
    void installUpdater(const QByteArray& body) {
        const QString updater = update::updaterPath(path(QString()));
        writeFile(QStringLiteral("Ethernet_Update"), "#!/bin/sh\nhere=$(dirname \"$0\")\n" + body);
        QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner);
    }
    // Starts a configuration update in the open dialog.
    void startUpdate() {
        find<QComboBox>(boot, "CB_Update_Options")->setCurrentIndex(2);
        find<QAbstractButton>(boot, "Btn_Update")->click();
    }
    bool running() { return boot->deviceUpdate().isRunning(); }

    ui::TFBoot* boot = nullptr;
    ScriptedEchoClient echo;
};

TEST_F(UpdateDialogTest, ShowsTheEthernetKind) {
    openProject();
    click("Btn_CreateBin");
    EXPECT_EQ(boot->size(), QSize(449, 254));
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

// The open configuration's address in ParGen.xml comes first; without one that the device
// uses (no file, DHCP) the remembered address.
TEST_F(UpdateDialogTest, FieldsTakeTheConfigurationsAddressFirst) {
    openProject();
    window->settings().deviceAddress = QStringLiteral("192.168.2.205");
    const std::pair<QByteArray, QStringList> cases[] = {
        {"<Par_Gen><Ethernet_IP1>10</Ethernet_IP1><Ethernet_IP2>0x0A</Ethernet_IP2>"
         "<Ethernet_IP3>0</Ethernet_IP3><Ethernet_IP4>9</Ethernet_IP4></Par_Gen>",
         {"10", "10", "0", "9"}},
        {"<Par_Gen><Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable></Par_Gen>",
         {"192", "168", "2", "205"}},
        {{}, {"192", "168", "2", "205"}},
    };
    for (const auto& [parGen, shown] : cases) {
        const QString file = path(QStringLiteral("PROJECTS/Line 7/ParGen.xml"));
        QFile::remove(file);
        if (!parGen.isEmpty())
            writeFile(QStringLiteral("PROJECTS/Line 7/ParGen.xml"), parGen);
        click("Btn_CreateBin");
        EXPECT_EQ(fields(), shown) << parGen.toStdString();
    }
    EXPECT_TRUE(messenger.shown.empty());
}

// What the user types over a remembered 127.0.0.1 is the address, whatever way each field was
// entered: "." moves on and selects the next field, Tab and a click select the field entered,
// "." in the last field is not typed. "\t" stands for Tab, "@n" for a click into E_IPn, "~" for
// the focus going away and back, as it does around a message box; keys go to the dialog's
// focus, as the user's would.
TEST_F(UpdateDialogTest, TypedKeysGiveTheAddressTyped) {
    openProject();
    const std::pair<const char*, QStringList> cases[] = {
        {"10.1.2.3", {"10", "1", "2", "3"}},    {"192.168.2.205.", {"192", "168", "2", "205"}},
        {"10..1.2.3", {"10", "0", "1", "23"}},  {"1.2", {"1", "2", "0", "1"}},
        {"10\t1\t2\t3", {"10", "1", "2", "3"}}, {"@38@19", {"9", "0", "8", "1"}},
        {"@2@25", {"127", "05", "0", "1"}},  // a click into the field in use places the cursor
        {"12~7", {"7", "0", "0", "1"}},
    };
    const auto awayAndBack = [this] {
        QApplication::setActiveWindow(window.get());
        QApplication::setActiveWindow(boot);
    };
    const auto type = [&](const char* keys) {
        for (const char* key = keys; *key; ++key) {
            if (*key == '@')
                QTest::mouseClick(field(*++key - '0'), Qt::LeftButton);
            else if (*key == '\t')
                QTest::keyClick(boot->focusWidget(), Qt::Key_Tab);
            else if (*key == '~')
                awayAndBack();
            else
                QTest::keyClick(boot->focusWidget(), *key);
        }
    };
    for (const auto& [keys, address] : cases) {
        window->settings().deviceAddress = QStringLiteral("127.0.0.1");
        script = [&](QDialog&) {
            QApplication::setActiveWindow(boot);
            ASSERT_EQ(QApplication::focusWidget(), field(1));
            type(keys);
        };
        click("Btn_CreateBin");
        EXPECT_EQ(fields(), address) << keys << " got " << fields().join(".").toStdString();
    }
}

// The updater runs while the window goes on: the dialog says so and takes no second update
// meanwhile, and how the updater ended is shown once it has.
TEST_F(UpdateDialogTest, TheUpdaterRunsWithoutHoldingTheWindow) {
    openProject();
    const struct {
        QByteArray body;
        int shown;
    } cases[] = {{"sleep 0.3\nexit 0\n", 3112}, {"sleep 0.3\nexit 3\n", 3113}};
    for (const auto& c : cases) {
        installUpdater(c.body);
        messenger.shown.clear();
        bool ticked = false;
        script = [&](QDialog& dialog) {
            startUpdate();
            EXPECT_TRUE(running());
            EXPECT_EQ(find<QLabel>(boot, "L_Status")->text(), u"Update program running \u2026"_qs);
            EXPECT_FALSE(find<QWidget>(boot, "Btn_Update")->isEnabled());
            EXPECT_TRUE(find<QWidget>(boot, "Btn_Cancel")->isEnabled());
            QTimer::singleShot(10, &dialog, [&] { ticked = true; });
            EXPECT_TRUE(QTest::qWaitFor([&] { return !running(); }, 10000));
            EXPECT_TRUE(ticked) << "the event loop went on while the updater ran";
            EXPECT_TRUE(find<QWidget>(boot, "Btn_Update")->isEnabled());
            EXPECT_EQ(find<QLabel>(boot, "L_Status")->text(), "");
            dialog.reject();
        };
        click("Btn_CreateBin");
        EXPECT_EQ(messenger.textIndices(), std::vector<int>{c.shown}) << c.body.toStdString();
    }
}

// Cancel while the updater runs stops waiting for it, after asking whether to end it: Yes ends
// it, No leaves it running. Nothing is reported of it afterwards.
TEST_F(UpdateDialogTest, CancelStopsWaitingAndEndsAHangingUpdaterWhenTheUserSaysSo) {
    openProject();
    installUpdater("echo $$ > \"$here/updater.pid\"\nexec sleep 30\n");
    for (const bool endIt : {true, false}) {
        QFile::remove(path(QStringLiteral("updater.pid")));
        messenger.shown.clear();
        messenger.answers = {endIt};
        qint64 pid = 0;
        script = [&](QDialog& dialog) {
            startUpdate();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return QFile::exists(path(QStringLiteral("updater.pid"))); }, 10000));
            QTest::qWait(50);
            QFile written(path(QStringLiteral("updater.pid")));
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            pid = written.readAll().trimmed().toLongLong();
            find<QAbstractButton>(boot, "Btn_Cancel")->click();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_FALSE(running());
        };
        click("Btn_CreateBin");
        ASSERT_GT(pid, 0);
        EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kEndUpdaterQuestion});
        const bool ended = QTest::qWaitFor([&] { return ::kill(static_cast<pid_t>(pid), 0) != 0; },
                                           endIt ? 5000 : 300);
        EXPECT_EQ(ended, endIt);
        if (!ended)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
}

TEST_F(UpdateDialogTest, ASuccessfulUpdateRemembersItsChoiceAndTheAddressIsSavedAtClose) {
    openProject();
    // While the check runs the dialog says so under the busy cursor, paints, but takes no input
    // and cannot be closed.
    echo.whileWaiting = [this] {
        EXPECT_EQ(find<QLabel>(boot, "L_Status")->text(), u"Checking 192.168.2.9 \u2026"_qs);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_FALSE(field(1)->isEnabled());
        EXPECT_FALSE(find<QWidget>(boot, "Btn_Update")->isEnabled());
        EXPECT_TRUE(find<QLabel>(boot, "L_Status")->isEnabled()) << "readable, not greyed";
        boot->close();
        QTest::keyClick(boot, Qt::Key_Escape);
        EXPECT_TRUE(boot->isVisible());
    };
    script = [this](QDialog&) {
        field(4)->setText("9");
        find<QComboBox>(boot, "CB_Update_Options")->setCurrentIndex(2);
        find<QCheckBox>(boot, "CB_Update_Option_Read_Back")->setChecked(false);
        find<QAbstractButton>(boot, "Btn_Update")->click();
        EXPECT_TRUE(boot->isVisible()) << "the dialog stays open";
        EXPECT_TRUE(field(1)->isEnabled());
        EXPECT_TRUE(find<QWidget>(boot, "Btn_Update")->isEnabled());
        EXPECT_EQ(find<QLabel>(boot, "L_Status")->text(), "");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    };
    click("Btn_CreateBin");
    EXPECT_EQ(echo.hosts, QStringList{"192.168.2.9"});
    // No updater in the program folder: reported, after the file was written.
    EXPECT_EQ(messenger.textIndices(), std::vector<int>{texts::kUpdaterNotStarted});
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
