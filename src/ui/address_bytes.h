#pragma once

class QLineEdit;

namespace tessellor::ui {

// The byte boxes of a dotted address work as one address control: whatever way a box gets the
// focus, its whole text is selected, so that what is typed replaces the byte instead of joining
// it: tabbing into a box, a click into a box that has no focus (a click into the box being
// edited places the cursor as usual), the return from a message box.
void selectWholeOnEntry(QLineEdit* box);

// Puts the focus in `box` with its whole text selected.
void enterWhole(QLineEdit* box);

}  // namespace tessellor::ui
