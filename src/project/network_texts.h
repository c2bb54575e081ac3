#pragma once

// The names of the texts listed in text/network_texts.def.
namespace tessellor::texts {
#define UI_TEXT(name, index, english) inline constexpr int name = index;
#include "text/network_texts.def"
#undef UI_TEXT
}  // namespace tessellor::texts
