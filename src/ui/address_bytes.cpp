#include "ui/address_bytes.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace tessellor::ui {
namespace {

// Selects the whole text whenever the box gets the focus: by the keyboard, by a click, or back
// from a message box. A click gives the focus before the press reaches the box, so the press
// that follows a focus by the mouse is taken here instead of placing the cursor between the
// digits. A popup menu closing gives the focus back without touching the selection.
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
            if (reason != Qt::PopupFocusReason)
                box_->selectAll();
            return false;
        }
        if (event->type() == QEvent::FocusOut)
            enteredByClick_ = false;
        if (event->type() != QEvent::MouseButtonPress || !enteredByClick_)
            return false;
        enteredByClick_ = false;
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
