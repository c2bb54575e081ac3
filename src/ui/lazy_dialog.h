#pragma once

#include <QDialog>

namespace tessellor::ui {

// A dialog the program creates once, at start-up, and whose controls are made on its first
// showing or by the first call that needs them: start-up does not wait for windows the user
// has not opened yet. Every member that reaches a control calls makeControlsOnce first.
class LazyDialog : public QDialog {
    Q_OBJECT
  public:
    using QDialog::QDialog;

    void setVisible(bool visible) override;

  protected:
    void makeControlsOnce();
    bool controlsMade() const { return controlsMade_; }
    virtual void makeControls() = 0;

  private:
    bool controlsMade_ = false;
};

}  // namespace tessellor::ui
