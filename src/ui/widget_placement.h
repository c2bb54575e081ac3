#pragma once

#include <QRect>
#include <QWidget>

namespace tessellor::ui {

// Creates a control of type W in `parent`, named and placed at `geometry` (parent coordinates).
template <typename W>
W* place(QWidget* parent, const char* name, const QRect& geometry) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// A window with only a close box in its title bar.
void closeBoxOnly(QWidget& window);

// A window of fixed client size with only a close box in its title bar.
void fixWindowSize(QWidget& window, int width, int height);
// A window that opens at its laid-out size and can be made larger or maximised, not smaller.
void growableWindow(QWidget& window, QSize laidOut);

// Makes `font` bold and `pixelSize` high (0 keeps the height).
QFont boldFont(QFont font, int pixelSize = 0);

}  // namespace tessellor::ui
