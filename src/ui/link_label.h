#pragma once

#include "ui/click_label.h"

namespace tessellor::ui {

// A caption that works as a link: in the link colour, underlined, under the pointing hand; a
// click on it, or Enter while it has the focus, emits linkActivated. Its text is plain: no
// markup in it is read.
class LinkLabel : public ClickLabel {
    Q_OBJECT
  public:
    explicit LinkLabel(QWidget* parent = nullptr);
};

}  // namespace tessellor::ui
