/*
 * Builds both tables from one list by including text_lists.def twice with UI_TEXT defined
 * differently, so kTexts and kNames list the same entries in the same order.
 */
#include "text/english_texts.h"

namespace tessellor {
namespace {

constexpr BuiltinText kTexts[] = {
#define UI_TEXT(name, index, english) {index, english},
#include "text/text_lists.def"
#undef UI_TEXT
};

constexpr TextName kNames[] = {
#define UI_TEXT(name, index, english) {#name, index},
#include "text/text_lists.def"
#undef UI_TEXT
};

}  // namespace

const std::vector<BuiltinText>& englishTexts() {
    // Copied into a vector once, on the first call, and shared by every later call.
    static const std::vector<BuiltinText> all(std::begin(kTexts), std::end(kTexts));
    return all;
}

std::span<const TextName> textNames() {
    return kNames;
}

}  // namespace tessellor
