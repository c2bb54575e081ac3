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
// The save dialogs: the file kinds of the filters (the ESI kind is also the main window's
// button) and the titles.
inline constexpr int kEsiFileKind = 3750;
inline constexpr int kEsiButtonHint = 3751;
inline constexpr int kEdsFileKind = 3752;
inline constexpr int kSaveEdsTitle = 3754;
inline constexpr int kSaveEsiTitle = 3755;

}  // namespace tessellor::texts
