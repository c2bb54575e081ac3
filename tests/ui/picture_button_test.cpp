#include <gtest/gtest.h>

#include <QImage>

#include "support/widget_application.h"
#include "ui/picture_button.h"

namespace tessellor::ui {
namespace {

// A step button's face, sampled right of its picture: at rest, under the mouse, pressed.
TEST(PictureButton, FaceLightsUpUnderTheMouseAndWhenPressed) {
    testing::widgetApplication();
    PictureButton button("Btn_Sample", Picture::Table, PictureButton::Style::Step, nullptr);
    button.resize(170, 36);
    const auto face = [&button] { return button.grab().toImage().pixelColor(150, 18); };

    const QColor resting = face();
    button.setAttribute(Qt::WA_UnderMouse);
    EXPECT_EQ(face(), QColor(0xd7, 0xe8, 0xfb));
    button.setDown(true);
    EXPECT_EQ(face(), QColor(0xb4, 0xd3, 0xf6));
    button.setDown(false);
    button.setAttribute(Qt::WA_UnderMouse, false);
    EXPECT_EQ(face(), resting);
    EXPECT_NE(resting, QColor(0xd7, 0xe8, 0xfb));
}

}  // namespace
}  // namespace tessellor::ui
