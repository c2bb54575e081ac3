#pragma once

class QLineEdit;

namespace tessellor::ui {

// The byte boxes of a dotted address work as one address control: whatever way the user enters
// a box, its whole text is selected, so that what is typed replaces the byte instead of joining
// it: tabbing into a box, and a click into a box that is not being edited (a click into the box
// being edited places the cursor as usual).
void selectWholeOnEntry(QLineEdit* box);

// Puts the focus in `box` with its whole text selected.
void enterWhole(QLineEdit* box);

}  // namespace tessellor::ui
