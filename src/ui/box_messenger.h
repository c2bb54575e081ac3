#pragma once

#include <QWidget>

#include "text/messenger.h"

namespace tessellor::ui {

// The Messenger of the running program: message boxes and the save-file dialog.
class BoxMessenger : public Messenger {
  public:
    explicit BoxMessenger(QWidget* parent = nullptr) : parent_(parent) {}

    void error(const Message& message) override;
    void warning(const Message& message) override;
    void information(const Message& message) override;
    bool question(const Message& message) override;
    bool confirmLoss(const Message& message) override;
    QString saveFileName(const SaveRequest& request) override;
    QString openFileName(const OpenRequest& request) override;

  private:
    QWidget* parent_;
};

}  // namespace tessellor::ui
