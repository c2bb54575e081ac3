/*
 * Makes the dialog's controls once, on its first showing or first makeControlsOnce call.
 */
#include "ui/lazy_dialog.h"

namespace tessellor::ui {

void LazyDialog::setVisible(bool visible) {
    if (visible)
        makeControlsOnce();
    QDialog::setVisible(visible);
}

void LazyDialog::makeControlsOnce() {
    if (controlsMade_)
        return;
    controlsMade_ = true;
    makeControls();
}

}  // namespace tessellor::ui
