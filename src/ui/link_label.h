#pragma once

#include <QLabel>

namespace tessellor::ui {

// A caption that works as a link: in the link colour, underlined, under the pointing hand; a
// click on it emits linkActivated. Its text is plain, so no rich-text document is built for it.
class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit LinkLabel(QWidget* parent = nullptr);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace tessellor::ui
