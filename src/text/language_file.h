#pragma once

#include <QChar>

namespace tessellor {

// A language file writes a text that begins or ends with blanks between two of these marks, so
// that the blanks are kept.
inline constexpr QChar kPilcrow = QChar(0x00B6);

}  // namespace tessellor
