#pragma once

#include "project/row_texts.h"

// The names of the texts listed in text/description_texts.def.
namespace tessellor::texts {
#define UI_TEXT(name, index, english) inline constexpr int name = index;
#include "text/description_texts.def"
#undef UI_TEXT
}  // namespace tessellor::texts
