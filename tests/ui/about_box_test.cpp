/*
 * Tests the about box and the main window's web label through the MainWindowTest fixture: start
 * shows the window, script runs inside a modal dialog while it is open, and click presses a named
 * button. BrowserStandIn registers itself as the https handler for its lifetime, so opened
 * addresses are recorded and no real browser starts. Without it, the offscreen platform knows no
 * browser, and the program reports the address through the scripted messenger.
 */
#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "base/identity.h"
#include "main_window_fixture.h"
#include "ui/ui_texts.h"

namespace tessellor::testing {
namespace {

// Takes the place of the web browser: records the addresses the program opens.
class BrowserStandIn : public QObject {
    Q_OBJECT
  public:
    // QDesktopServices calls the slot by its name, "open", so it must stay a slot under that name.
    BrowserStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Unregistering lets later tests run with no https handler again.
    ~BrowserStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;

  public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

const QUrl kHomePage(
    QStringLiteral("https://www.kelvanor.example/HOME/default.asp?frompg=CF52C41"));

TEST_F(MainWindowTest, AboutBoxShowsIdentityAndOpensHomePage) {
    start();
    BrowserStandIn browser;
    QStringList values;
    // The dialog is modal, so its labels are read and its links clicked from inside the script,
    // before click returns.
    script = [&](QDialog& dialog) {
        for (const char* name : {"L_Description", "L_Version", "L_Code", "L_Document"})
            values << find<QLabel>(&dialog, name)->text();
        // The logo and the web label each open the home page, so two identical addresses are
        // expected.
        find<QToolButton>(&dialog, "Img_Logo")->click();
        QTest::mouseClick(find<QLabel>(&dialog, "LL_Web"), Qt::LeftButton);
    };
    click("Btn_Info");
    EXPECT_EQ(values, QStringList({"EtherCAT Slave / CANopen - Converter",
                                   identity::kSoftwareVersion, "CF52C41", "UM52C41"}));
    EXPECT_EQ(browser.opened, QList<QUrl>({kHomePage, kHomePage}));
}

TEST_F(MainWindowTest, WebLabelOpensHomePageOnAClickOrOnEnter) {
    start();
    BrowserStandIn browser;
    auto* web = find<QLabel>(window.get(), "LL_Web");
    QTest::mouseClick(web, Qt::LeftButton);
    // Strong focus lets the label take keyboard focus, which Return needs in order to open the
    // link.
    EXPECT_EQ(web->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(web, Qt::Key_Return);
    EXPECT_EQ(browser.opened, QList<QUrl>({kHomePage, kHomePage}));
}

// Where no browser takes the address (none is known offscreen), the user is told the address.
TEST_F(MainWindowTest, ALinkNoBrowserOpensNamesTheAddress) {
    start();
    QTest::mouseClick(find<QLabel>(window.get(), "LL_Web"), Qt::LeftButton);
    ASSERT_EQ(messenger.textIndices(), std::vector<int>{texts::kNoBrowser});
    EXPECT_EQ(messenger.shown[0].kind, ScriptedMessenger::Kind::Error);
    EXPECT_EQ(messenger.shown[0].message.render(),
              "Error! No web browser could open the address " + kHomePage.toString());
}

}  // namespace
}  // namespace tessellor::testing

#include "about_box_test.moc"
