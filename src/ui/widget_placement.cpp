/*
 * Sets which title-bar buttons a window has and its size rules, and derives bold fonts.
 */
#include "ui/widget_placement.h"

namespace tessellor::ui {

void closeBoxOnly(QWidget& window) {
    // Only the window type bits are kept. CustomizeWindowHint removes the default buttons, so only
    // the listed hints show.
    const Qt::WindowFlags kind = window.windowFlags() & Qt::WindowType_Mask;
    window.setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
}

void fixWindowSize(QWidget& window, int width, int height) {
    closeBoxOnly(window);
    window.setFixedSize(width, height);
}

void growableWindow(QWidget& window, QSize laidOut) {
    const Qt::WindowFlags kind = window.windowFlags() & Qt::WindowType_Mask;
    window.setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    window.setMinimumSize(laidOut);
    window.resize(laidOut);
}

QFont boldFont(QFont font, int pixelSize) {
    font.setBold(true);
    // A negative size also keeps the font's own height.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

}  // namespace tessellor::ui
