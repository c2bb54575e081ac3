#pragma once

#include <QToolButton>

#include "ui/icons.h"

namespace tessellor::ui {

// A button with a picture that lights up under the mouse: the main window's step buttons
// (picture and caption on a shaded face) and icon buttons (picture only, on a clear face).
// It paints itself, so the window needs no style sheet for it. Enter presses it, as Space does.
class PictureButton : public QToolButton {
    Q_OBJECT
  public:
    enum class Style { Step, Icon };

    PictureButton(const char* name, Picture picture, Style style, QWidget* parent);

    // Where a step button writes its caption (cut short with "…" when it is wider); empty for
    // an icon button.
    QRect captionRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void paintFace(QPainter& painter) const;
    void paintContent(QPainter& painter) const;

    Style style_;
};

}  // namespace tessellor::ui
