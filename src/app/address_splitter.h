#pragma once

#include <QString>
#include <array>

namespace tessellor {

// Splits a dotted IPv4 address into its four part texts, trimmed of blanks and control
// characters. True when there are four parts, each a number from 0 to 255.
bool splitDottedAddress(const QString& text, std::array<QString, 4>& parts);

}  // namespace tessellor
