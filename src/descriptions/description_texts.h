#pragma once

#include "project/row_texts.h"

// Indices of the UI texts of the EDS and ESI writers (block 1140-1159; the messages that name a
// place in a project file take 1140-1148).
namespace tessellor::texts {

// + folder
inline constexpr int kNoProjectFolder = 1149;
inline constexpr int kNotXmlText = 1150;

}  // namespace tessellor::texts
