#pragma once

#include "project/row_texts.h"

// Indices of the UI texts of the EDS and ESI writers (block 1140-1159; the messages that name a
// place in a project file take 1140-1148).
namespace tessellor::texts {

inline constexpr int kNotXmlText = 1150;
// + the target: a project file or a file of its bin folder
inline constexpr int kProjectFileTarget = 3000;
// + the file written, shown by the main window
inline constexpr int kEdsWritten = 3001;
inline constexpr int kEsiWritten = 3002;

}  // namespace tessellor::texts
