#pragma once

#include <QLabel>

namespace tessellor::ui {

// A label that reports a click with the left mouse button. Given a focus policy it works from
// the keyboard too: Enter or Space reports a click, the arrow keys ask for the next or previous
// one of its kind, and the focus is framed.
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  Q_SIGNALS:
    void clicked();
    // An arrow key: Down or Right (forward), Up or Left.
    void stepRequested(bool forward);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessellor::ui
