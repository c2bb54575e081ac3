#pragma once

#include "ui/lazy_dialog.h"

class QLabel;

namespace tessellor {
class Messenger;
}

namespace tessellor::ui {

// The about box: the build's identity and the maker's web address. Not translated.
class TFAbout : public LazyDialog {
    Q_OBJECT
  public:
    TFAbout(Messenger& messenger, QWidget* parent);

  protected:
    void makeControls() override;
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();

    Messenger& messenger_;
    QLabel* L_Description = nullptr;
    QLabel* L_Version = nullptr;
    QLabel* L_Code = nullptr;
    QLabel* L_Document = nullptr;
};

}  // namespace tessellor::ui
