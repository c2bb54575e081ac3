#pragma once

#include "text/translatable.h"
#include "ui/lazy_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessellor {
class Messenger;
class ProjectStore;
}  // namespace tessellor

namespace tessellor::ui {

class TitlePanel;

// Asks for the name of a new configuration and creates it.
class TFNew_Project : public LazyDialog, public Translatable {
    Q_OBJECT
  public:
    TFNew_Project(ProjectStore& store, Messenger& messenger, QWidget* parent);

    void Set_Lang() override;

    // OK, or Enter in the name field: creates the configuration named exactly as typed and
    // makes it the active one; on a refused name the error is shown and the dialog stays open.
    void Btn_OKClick();

  protected:
    void makeControls() override;
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();

    ProjectStore& store_;
    Messenger& messenger_;
    TitlePanel* title_ = nullptr;
    QLabel* L_Name = nullptr;
    QLineEdit* E_Name = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

}  // namespace tessellor::ui
