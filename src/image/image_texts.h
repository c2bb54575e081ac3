#pragma once

#include <QDir>
#include <QString>

#include "text/message.h"

// Indices of the image builder's messages (block 1120-1139 of the UI text table).
namespace tessellor::texts {

inline constexpr int kImageNotBuilt = 1120;         // + path: opens every refusal of the build
inline constexpr int kImageSection = 1121;          // + section name
inline constexpr int kImageRow = 1122;              // + row number, from 1
inline constexpr int kImageAttribute = 1123;        // + attribute name
inline constexpr int kImageNotANumber = 1124;       // closes kImageAttribute
inline constexpr int kImageTooManyRows = 1125;      // + capacity of the table
inline constexpr int kImageTooManyEnabled = 1126;   // + largest number of enabled variables
inline constexpr int kImageTooManyGroups = 1127;    // + largest number of named groups
inline constexpr int kImageTooManyBytes = 1128;     // + size of the field
inline constexpr int kImageNoRoom = 1129;           // + room of the string area
inline constexpr int kImageBytes = 1130;            // closes kImageNoRoom
inline constexpr int kProjectFolderMissing = 1132;  // + path

}  // namespace tessellor::texts

namespace tessellor::image {

// "Error! The device image was not built. File " + path + ", section " + section: the start
// of every message that refuses a project.
inline Message notBuilt(const QString& path, const char* section) {
    return Message(texts::kImageNotBuilt)
        .value(QDir::toNativeSeparators(path))
        .text(texts::kImageSection)
        .value(QString::fromLatin1(section));
}

}  // namespace tessellor::image
