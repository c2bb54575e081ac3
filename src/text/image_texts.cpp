#include "text/english_texts.h"

namespace tessellor {

std::span<const BuiltinText> imageEnglishTexts() {
    return {};
}

}  // namespace tessellor
