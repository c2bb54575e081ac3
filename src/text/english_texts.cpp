#include "text/english_texts.h"

namespace tessellor {

const std::vector<BuiltinText>& englishTexts() {
    static const std::vector<BuiltinText> all = [] {
        std::vector<BuiltinText> texts;
        for (const auto part : {dialogEnglishTexts(), programEnglishTexts(), editorEnglishTexts(),
                                imageEnglishTexts(), descriptionEnglishTexts(), lintEnglishTexts(),
                                xmlEnglishTexts(), edsEnglishTexts(), mapEnglishTexts()}) {
            texts.insert(texts.end(), part.begin(), part.end());
        }
        return texts;
    }();
    return all;
}

}  // namespace tessellor
