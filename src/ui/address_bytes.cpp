#include "ui/address_bytes.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace tessellor::ui {
namespace {

bool byKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// Selects the whole text when the box is entered by the keyboard or by a click. A click gives
// the focus before the press reaches the box, so the press that follows a focus by the mouse is
// taken here instead of placing the cursor between the digits.
class WholeOnEntry : public QObject {
  public:
    explicit WholeOnEntry(QLineEdit* box) : QObject(box), box_(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_)
            return false;
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            enteredByClick_ = reason == Qt::MouseFocusReason;
            if (byKeyboard(reason))
                box_->selectAll();
            return false;
        }
        if (event->type() != QEvent::MouseButtonPress || !enteredByClick_)
            return false;
        enteredByClick_ = false;
        box_->selectAll();
        return true;
    }

  private:
    QLineEdit* box_;
    bool enteredByClick_ = false;
};

}  // namespace

void selectWholeOnEntry(QLineEdit* box) {
    box->installEventFilter(new WholeOnEntry(box));
}

void enterWhole(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

}  // namespace tessellor::ui
