#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;

namespace tessellor::ui {

// A dotted address as one control: four byte boxes in a row with "." between them, named
// `namePrefix` 1 to 4 and the dots L_Dot1 to L_Dot3. Whatever way a box gets the focus, its
// whole text is selected, so that what is typed replaces the byte instead of joining it: tabbing
// into a box, a click into a box that has no focus (a click into the box being edited places the
// cursor as usual), the return from a message box. Typing "." goes on to the next byte when it
// can take the focus; the "." itself is never typed.
class AddressBytes : public QWidget {
  public:
    struct Shape {
        int byteWidth;
        int dotWidth;
        int height;
    };

    AddressBytes(QWidget* parent, const char* namePrefix, Shape shape);

    QLineEdit* byte(int index) const { return bytes_[static_cast<size_t>(index)]; }
    // "." in the last byte goes on to the first byte of `next`.
    void continueInto(AddressBytes* next) { next_ = next; }
    // How "." enters the next byte; enterWhole unless set.
    void setEnter(std::function<void(QLineEdit*)> enter) { enter_ = std::move(enter); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* successor(int index) const;

    std::array<QLineEdit*, 4> bytes_{};
    AddressBytes* next_ = nullptr;
    std::function<void(QLineEdit*)> enter_;
};

// Puts the focus in `box` with its whole text selected.
void enterWhole(QLineEdit* box);

}  // namespace tessellor::ui
