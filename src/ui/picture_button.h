#pragma once

#include <QToolButton>

#include "ui/icons.h"

namespace tessellor::ui {

// A button with a picture that lights up under the mouse: the main window's step buttons
// (picture and caption) and icon buttons (picture only).
class PictureButton : public QToolButton {
    Q_OBJECT
  public:
    enum class Style { Step, Icon };

    PictureButton(const char* name, Picture picture, Style style, QWidget* parent);
};

}  // namespace tessellor::ui
