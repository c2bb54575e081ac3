#pragma once

#include <span>
#include <vector>

namespace tessellor {

struct BuiltinText {
    int index;
    const char* utf8;
};

// Every built-in English text; indices not listed hold a single blank.
const std::vector<BuiltinText>& englishTexts();

// The parts of the table, one file each.
std::span<const BuiltinText> dialogEnglishTexts();       // the texts of the dialogs and windows
std::span<const BuiltinText> programEnglishTexts();      // shared messages of the program itself
std::span<const BuiltinText> editorEnglishTexts();       // messages of the table editors
std::span<const BuiltinText> imageEnglishTexts();        // messages of the image builder
std::span<const BuiltinText> descriptionEnglishTexts();  // messages of the EDS and ESI writers
std::span<const BuiltinText> lintEnglishTexts();         // findings of the project check
std::span<const BuiltinText> xmlEnglishTexts();          // why an XML file is not read
std::span<const BuiltinText> edsEnglishTexts();  // device file reader and the imports from it
std::span<const BuiltinText> mapEnglishTexts();  // the data map of the internal arrays

}  // namespace tessellor
