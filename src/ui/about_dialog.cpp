#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app/identity.h"
#include "ui/icons.h"
#include "ui/web_links.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {
namespace {

constexpr int kLogoSize = 88;
constexpr int kCaptionX = 116;
constexpr int kValueX = 216;
constexpr int kValueWidth = 425 - kValueX - 8;
constexpr int kLineHeight = 22;

}  // namespace

TFAbout::TFAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFAbout"));
    setWindowTitle(QStringLiteral("About"));
    fixWindowSize(*this, 425, 148);

    auto* logo = place<QToolButton>(this, "Img_Logo", QRect(12, 12, kLogoSize, kLogoSize));
    logo->setIcon(icon(Picture::Logo, kLogoSize - 8));
    logo->setIconSize(QSize(kLogoSize - 8, kLogoSize - 8));
    logo->setAutoRaise(true);
    logo->setCursor(Qt::PointingHandCursor);
    connect(logo, &QToolButton::clicked, this, [] { openInBrowser(makerHomePage()); });

    // The fixed captions, one line each, with the values beside them.
    const auto addLine = [this](int line, const char* captionName, const char* caption,
                                const char* valueName) {
        const int y = 12 + line * kLineHeight;
        place<QLabel>(this, captionName, QRect(kCaptionX, y, kValueX - kCaptionX, 18))
            ->setText(QString::fromLatin1(caption));
        auto* value = place<QLabel>(this, valueName, QRect(kValueX, y, kValueWidth, 18));
        value->setFont(boldFont(font()));
        return value;
    };
    L_Description = addLine(0, "L_Software", "Software Tessellor ", "L_Description");
    L_Version = addLine(1, "L_Version_Caption", "Version :", "L_Version");
    L_Code = addLine(2, "L_Code_Caption", "Software Code : ", "L_Code");
    L_Document = addLine(3, "L_Document_Caption", "Document Code :", "L_Document");

    auto* web = place<QLabel>(this, "LL_Web", QRect(kCaptionX, 112, 200, 22));
    web->setText(linkText(QString::fromLatin1(identity::kMakerWebHost)));
    connect(web, &QLabel::linkActivated, this, [] { openInBrowser(makerHomePage()); });

    auto* ok = place<QPushButton>(this, "Btn_OK", QRect(333, 110, 80, 28));
    ok->setText(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TFAbout::showEvent(QShowEvent* event) {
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
