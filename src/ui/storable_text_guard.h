#pragma once

class QLineEdit;

namespace tessellor::ui {

// Keeps the characters that no project file can hold out of `edit`: a key that would type one
// does nothing, and a paste keeps the rest of its text and says beside the box what was left out.
void guardStorableText(QLineEdit* edit);

}  // namespace tessellor::ui
