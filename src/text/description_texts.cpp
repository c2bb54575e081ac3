#include "text/english_texts.h"

namespace tessellor {

std::span<const BuiltinText> descriptionEnglishTexts() {
    return {};
}

}  // namespace tessellor
