#pragma once

#include <QWidget>

class QToolButton;

namespace tessellor::ui {

// A titled panel that folds up to its title: a click on the title, or Space on it, hides or
// shows its body. The title takes the focus before the controls of the body.
// Controls are placed on the body at fixed positions; the body is as high as its lowest
// control plus a margin.
class CategoryPanel : public QWidget {
    Q_OBJECT
  public:
    CategoryPanel(const char* name, QWidget* parent);

    void setTitle(const QString& title);

    QWidget* body() const { return body_; }
    // Sizes the body to the controls placed on it.
    void fitToContent();

    bool isExpanded() const;
    void setExpanded(bool expanded);

  private:
    QToolButton* header_;
    QWidget* body_;
};

}  // namespace tessellor::ui
