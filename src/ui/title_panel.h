#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace tessellor::ui {

// The strip at the top of every dialog: the software code and the dialog's description line.
class TitlePanel : public QFrame {
    Q_OBJECT
  public:
    // Spans the full width of `dialog`.
    explicit TitlePanel(QWidget* dialog);

    void setDescription(const QString& text);

    static constexpr int kHeight = 48;

  private:
    QLabel* description_;
};

// The layout of a window with a title strip: the strip on top, `body` (with margins) taking the
// room below it, and whatever the window adds to `window` after it, such as a row of buttons.
struct TitledLayout {
    TitlePanel* title;
    QVBoxLayout* window;
    QVBoxLayout* body;
};
TitledLayout titledLayout(QWidget& window);

}  // namespace tessellor::ui
