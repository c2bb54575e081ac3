#pragma once

#include <span>

namespace tessellor {

struct BuiltinText {
    int index;
    const char* utf8;
};

// The built-in English texts; every index not listed holds a single blank.
std::span<const BuiltinText> englishTexts();

}  // namespace tessellor
