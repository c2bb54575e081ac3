#pragma once

#include <QString>
#include <QStringView>

namespace tessellor {

// Removes characters with codes 0 to 32 (blanks and control characters) from both ends.
QString trimControl(QStringView text);
// The same at the end only.
QString trimControlRight(QStringView text);

}  // namespace tessellor
