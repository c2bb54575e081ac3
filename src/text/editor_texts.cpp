#include "text/english_texts.h"

namespace tessellor {

std::span<const BuiltinText> editorEnglishTexts() {
    return {};
}

}  // namespace tessellor
