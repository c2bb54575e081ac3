#pragma once

#include <QStringList>
#include "text/translatable.h"
#include "ui/lazy_dialog.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tessellor {
class ProjectStore;
}

namespace tessellor::ui {

class TitlePanel;

// Lists the configurations under PROJECTS and lets the user choose the one to open.
class TFOpenConf : public LazyDialog, public Translatable {
    Q_OBJECT
  public:
    TFOpenConf(const ProjectStore& store, QWidget* parent);

    void Set_Lang() override;

    // The chosen name; kept between showings.
    const QString& Name_Conf() const { return Name_Conf_; }

  protected:
    void makeControls() override;
    void showEvent(QShowEvent* event) override;

  private:
    // Rebuilds the list and selects the active configuration, or else the first entry.
    void FormShow();
    void select(int row);

    const ProjectStore& store_;
    // The names listed, in the order shown; rebuilt at every showing.
    QStringList configurationNames_;
    QString Name_Conf_;
    TitlePanel* title_ = nullptr;
    QLabel* L_List = nullptr;
    QListWidget* LB_Conf = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

}  // namespace tessellor::ui
