#pragma once

#include "text/text_run.h"

// The names of the texts listed in text/ui_texts.def.
namespace tessellor::texts {
#define UI_TEXT(name, index, english) inline constexpr int name = index;
#include "text/ui_texts.def"
#undef UI_TEXT

// The main window's step captions, step 1 first.
inline constexpr TextRun kStepCaptions{kStep1, kStep8};
// The hints of the update dialog's four address bytes, the first byte first.
inline constexpr TextRun kAddressByteHints{kAddressByte1Hint, kAddressByte4Hint};

}  // namespace tessellor::texts
