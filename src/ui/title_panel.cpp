/*
 * Builds the white strip that heads each dialog, with the software code above the dialog's
 * description, and a vertical layout that puts that strip above a margined body. The labels sit at
 * fixed spots inside the strip's 48 pixels, at 4 and 26, and the layout sets the strip's width.
 */
#include "ui/title_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "base/identity.h"
#include "ui/widget_placement.h"

namespace tessellor::ui {

TitlePanel::TitlePanel(QWidget* dialog) : QFrame(dialog) {
    setObjectName(QStringLiteral("P_Title"));
    setGeometry(0, 0, dialog->width(), kHeight);
    // Without automatic fill, the white Window colour set below would not be painted behind the
    // labels.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);

    auto* code = place<QLabel>(this, "L_SW_Code", QRect(12, 4, width() - 24, 22));
    code->setText(QString::fromLatin1(identity::kSoftwareCode));
    code->setFont(boldFont(font(), 18));
    code->setStyleSheet(QStringLiteral("color: #8a8f96;"));

    description_ = place<QLabel>(this, "L_SW_Desc", QRect(12, 26, width() - 24, 18));
    description_->setFont(boldFont(font()));
}

void TitlePanel::setDescription(const QString& text) {
    description_->setText(text);
}

TitledLayout titledLayout(QWidget& window) {
    auto* title = new TitlePanel(&window);
    // A fixed height keeps the strip at 48 pixels as the window grows, and the body's stretch of 1
    // takes all the added room.
    title->setFixedHeight(TitlePanel::kHeight);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(title);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 0);
    layout->addLayout(body, 1);
    return {title, layout, body};
}

}  // namespace tessellor::ui
