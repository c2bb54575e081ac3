#pragma once

#include <QDir>
#include <QString>

#include "project/row_file.h"
#include "text/message.h"

// Indices of the image builder's messages (block 1120-1139 of the UI text table, and 1151-1158).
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
inline constexpr int kImageOutOfRange = 1151;       // closes kImageAttribute, + the value
// What an inspected image holds that the device cannot load.
inline constexpr int kBlockSize = 1152;       // + size, kImageBytes
inline constexpr int kBlockSumStored = 1153;  // + stored sum, kBlockSumComputed, + sum
inline constexpr int kBlockSumComputed = 1154;
inline constexpr int kRegionShort = 1155;   // + size, kImageBytes
inline constexpr int kRegionLong = 1156;    // + size, kImageBytes
inline constexpr int kFieldOutside = 1157;  // + field, kFieldValue, + value
inline constexpr int kFieldValue = 1158;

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
