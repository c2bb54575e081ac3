#pragma once

#include <QDialog>

class QLabel;

namespace tessellor::ui {

// The about box: the build's identity and the maker's web address. Not translated.
class TFAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TFAbout(QWidget* parent);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();

    QLabel* L_Description;
    QLabel* L_Version;
    QLabel* L_Code;
    QLabel* L_Document;
};

}  // namespace tessellor::ui
