/*
 * Builds the about box as a LazyDialog: the constructor only sizes the box and sets its title, and
 * makeControls places the logo, labels, web link and OK at fixed positions. Set_Lang finds
 * controls by the names in kCaptions, so before makeControls it sets only the title, and
 * makeControls calls it again. FormShow fills the value labels from the build identity on every
 * show, so makeControls must have run first. The logo and the link both open the maker's home page
 * and report problems through the messenger.
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "base/identity.h"
#include "text/text_table.h"
#include "ui/icons.h"
#include "ui/link_label.h"
#include "ui/ui_texts.h"
#include "ui/web_links.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {
namespace {

// Value labels end 8 pixels short of this width.
constexpr int kWidth = 425;
constexpr int kLogoSize = 88;
constexpr int kCaptionX = 112;
// The values of the last three captions start here, so each caption label is 240 - 112 = 128
// pixels wide.
constexpr int kValueX = 240;
constexpr int kLineHeight = 18;
// The captions from the top, then OK.
constexpr std::pair<const char*, int> kCaptions[] = {
    {"L_Software", texts::kAboutSoftware},
    {"L_Version_Caption", texts::kAboutVersion},
    {"L_Code_Caption", texts::kAboutSoftwareCode},
    {"L_Document_Caption", texts::kAboutDocumentCode},
    {"Btn_OK", texts::kAboutOk}};

}  // namespace

TFAbout::TFAbout(Messenger& messenger, QWidget* parent)
    : LazyDialog(parent), messenger_(messenger) {
    setObjectName(QStringLiteral("TFAbout"));
    fixWindowSize(*this, kWidth, 148);
    Set_Lang();
}

void TFAbout::Set_Lang() {
    setWindowTitle(uiTexts()[texts::kAboutTitle]);
    if (!controlsMade())
        return;
    // Each name must belong to a control that makeControls places, because findChild's result is
    // used without a check.
    for (const auto& [name, caption] : kCaptions) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(name));
        // The "text" property serves both QLabel and QPushButton without a cast.
        control->setProperty("text", uiTexts()[caption]);
    }
}

void TFAbout::makeControls() {
    auto* logo = place<QToolButton>(this, "Img_Logo", QRect(12, 12, kLogoSize, kLogoSize));
    // The icon is 88 - 8 = 80 pixels square inside the 88-pixel button.
    logo->setIcon(icon(Picture::Logo, kLogoSize - 8));
    logo->setIconSize(QSize(kLogoSize - 8, kLogoSize - 8));
    logo->setAutoRaise(true);
    logo->setAccessibleName(uiTexts()[texts::kLogoName]);
    logo->setCursor(Qt::PointingHandCursor);
    connect(logo, &QToolButton::clicked, this,
            [this] { openInBrowser(makerHomePage(), messenger_, this); });

    // The fixed captions with their values: the device description, too long to stand beside
    // its caption, takes the line under it.
    const auto addCaption = [this](const char* name, int y) {
        place<QLabel>(this, name, QRect(kCaptionX, y, kValueX - kCaptionX, kLineHeight));
    };
    const auto addValue = [this](const char* name, int x, int y) {
        // A value reaches 8 pixels from the right edge: at x 240 it is 425 - 8 - 240 = 177 wide.
        auto* value = place<QLabel>(this, name, QRect(x, y, kWidth - 8 - x, kLineHeight));
        value->setFont(boldFont(font()));
        return value;
    };
    addCaption("L_Software", 8);
    // The description starts at the caption x on its own line, y 26, under L_Software at y 8.
    L_Description = addValue("L_Description", kCaptionX, 26);
    addCaption("L_Version_Caption", 50);
    L_Version = addValue("L_Version", kValueX, 50);
    addCaption("L_Code_Caption", 70);
    L_Code = addValue("L_Code", kValueX, 70);
    addCaption("L_Document_Caption", 90);
    L_Document = addValue("L_Document", kValueX, 90);

    auto* web = place<LinkLabel>(this, "LL_Web", QRect(kCaptionX, 116, 200, 22));
    web->setText(QString::fromLatin1(identity::kMakerWebHost));
    connect(web, &QLabel::linkActivated, this,
            [this] { openInBrowser(makerHomePage(), messenger_, this); });

    auto* ok = place<QPushButton>(this, "Btn_OK", QRect(333, 110, 80, 28));
    // As the default button, OK also answers Enter and closes the dialog with accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Runs again now that the captions exist; the constructor's call set only the title.
    Set_Lang();
}

void TFAbout::showEvent(QShowEvent* event) {
    // The base class handles the event first, then the values are refilled on every show.
    QDialog::showEvent(event);
    FormShow();
}

void TFAbout::FormShow() {
    L_Description->setText(QString::fromLatin1(identity::kDeviceDescription));
    L_Version->setText(QString::fromLatin1(identity::kSoftwareVersion));
    L_Code->setText(QString::fromLatin1(identity::kSoftwareCode));
    L_Document->setText(QString::fromLatin1(identity::kManualCode));
}

}  // namespace tessellor::ui
