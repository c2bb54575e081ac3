#pragma once

#include <QDir>
#include <QString>

#include "project/row_file.h"
#include "text/message.h"

// The names of the texts listed in text/image_texts.def.
namespace tessellor::texts {
#define UI_TEXT(name, index, english) inline constexpr int name = index;
#include "text/image_texts.def"
#undef UI_TEXT
}  // namespace tessellor::texts

namespace tessellor::image {

// "Error! The device image was not built. File " path ", section " section ", row " row.
inline constexpr PlaceWording kNotBuiltWording{texts::kImageNotBuilt, texts::kImageSection,
                                               texts::kImageRow};

// "Error! The device image was not built. File " + path + ", section " + section: the start
// of every message that refuses a project.
inline Message notBuilt(const QString& path, const char* section) {
    return Message(texts::kImageNotBuilt)
        .value(QDir::toNativeSeparators(path))
        .text(texts::kImageSection)
        .value(QString::fromLatin1(section));
}

}  // namespace tessellor::image
