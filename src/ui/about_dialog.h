#pragma once

#include "text/translatable.h"
#include "ui/lazy_dialog.h"

class QLabel;

namespace tessellor {
class Messenger;
}

namespace tessellor::ui {

// The about box: the build's identity and the maker's web address.
class TFAbout : public LazyDialog, public Translatable {
    Q_OBJECT
  public:
    TFAbout(Messenger& messenger, QWidget* parent);

    void Set_Lang() override;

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
