#include "ui/address_bytes.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "ui/widget_placement.h"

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

AddressBytes::AddressBytes(QWidget* parent, const char* namePrefix, Shape shape)
    : QWidget(parent), enter_(&enterWhole) {
    const int step = shape.byteWidth + shape.dotWidth;
    for (int index = 0; index < 4; ++index) {
        const int x = index * step;
        if (index > 0) {
            const QByteArray dotName = "L_Dot" + QByteArray::number(index);
            auto* dot = place<QLabel>(this, dotName.constData(),
                                      QRect(x - shape.dotWidth, 0, shape.dotWidth, shape.height));
            dot->setText(QStringLiteral("."));
            dot->setAlignment(Qt::AlignCenter);
        }
        const QByteArray name = namePrefix + QByteArray::number(index + 1);
        QLineEdit* box =
            place<QLineEdit>(this, name.constData(), QRect(x, 0, shape.byteWidth, shape.height));
        box->installEventFilter(new WholeOnEntry(box));
        box->installEventFilter(this);
        bytes_[static_cast<size_t>(index)] = box;
    }
    resize(4 * step - shape.dotWidth, shape.height);
}

QLineEdit* AddressBytes::successor(int index) const {
    if (index < 3)
        return byte(index + 1);
    return next_ ? next_->byte(0) : nullptr;
}

bool AddressBytes::eventFilter(QObject* watched, QEvent* event) {
    const auto box = std::find(bytes_.begin(), bytes_.end(), watched);
    if (box == bytes_.end() || event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->text() != u".")
        return QWidget::eventFilter(watched, event);
    QLineEdit* next = successor(static_cast<int>(box - bytes_.begin()));
    if (next && next->isEnabled() && next->isVisibleTo(window()))
        enter_(next);
    return true;
}

void enterWhole(QLineEdit* box) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

}  // namespace tessellor::ui
