#pragma once

#include <span>
#include <vector>

namespace tessellor {

struct BuiltinText {
    int index;
    const char* utf8;
};

// The name the code gives a text's index.
struct TextName {
    const char* name;
    int index;
};

// Every built-in English text; indices not listed hold a single blank.
const std::vector<BuiltinText>& englishTexts();

// Every text the code names, from the lists of the texts (the *_texts.def files of this folder).
std::span<const TextName> textNames();

}  // namespace tessellor
