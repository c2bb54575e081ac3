#pragma once

#include <QFrame>

class QLabel;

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

}  // namespace tessellor::ui
