#pragma once

#include <QByteArray>

namespace tessellor::ui {

// The logo as an SVG document on the pictures' grid: the scalable icon of the desktop's theme.
QByteArray scalableLogo();

}  // namespace tessellor::ui
