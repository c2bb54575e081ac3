/*
 * Checks a step-style PictureButton in the offscreen widget application: its face colour follows
 * the under-mouse attribute and the pressed state and comes back to rest, and Return, Enter and
 * Space each press it exactly once.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "support/widget_application.h"
#include "ui/picture_button.h"

namespace tessellor::ui {
namespace {

// A step button's face, sampled right of its picture: at rest, under the mouse, pressed.
TEST(PictureButton, FaceLightsUpUnderTheMouseAndWhenPressed) {
    testing::widgetApplication();
    PictureButton button("Btn_Sample", Picture::Table, PictureButton::Style::Step, nullptr);
    button.resize(170, 36);
    // Each call renders the button again with grab(), so the next sample shows a state change
    // without the widget being shown.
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

// Enter presses a focused button as Space does.
TEST(PictureButton, EnterAndSpacePressIt) {
    testing::widgetApplication();
    PictureButton button("Btn_Sample", Picture::Table, PictureButton::Style::Step, nullptr);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(&button, key);
        // Waiting until the button is up again lets a press that stays down after the key is
        // released end before the next key is sent.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button.isDown(); }));
    }
    EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace tessellor::ui
