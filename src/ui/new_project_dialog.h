#pragma once

#include <QDialog>

#include "text/translatable.h"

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
class TFNew_Project : public QDialog, public Translatable {
    Q_OBJECT
  public:
    TFNew_Project(ProjectStore& store, Messenger& messenger, QWidget* parent);

    void Set_Lang() override;

    // OK, or Enter in the name field: creates the configuration named exactly as typed and
    // makes it the active one; on a refused name the error is shown and the dialog stays open.
    void Btn_OKClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();

    ProjectStore& store_;
    Messenger& messenger_;
    TitlePanel* title_;
    QLabel* L_Name;
    QLineEdit* E_Name;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

}  // namespace tessellor::ui
