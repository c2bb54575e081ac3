#include "descriptions/vendor_image.h"

#include <QtEndian>
#include <array>

namespace tessellor {
namespace {

constexpr int kWidth = 16;
constexpr int kHeight = 14;

// Two opposed arrows in a frame: data passing both ways through the converter.
constexpr std::array<const char*, kHeight> kPixels = {
    "                ",  //
    " ############## ",  //
    " #.......>....# ",  //
    " #.......>>...# ",  //
    " #.>>>>>>>>>>.# ",  //
    " #.......>>...# ",  //
    " #.......>....# ",  //
    " #....<.......# ",  //
    " #...<<.......# ",  //
    " #.<<<<<<<<<<.# ",  //
    " #...<<.......# ",  //
    " #....<.......# ",  //
    " ############## ",  //
    "                ",  //
};

// Red, green, blue of each picture character.
std::array<std::uint8_t, 3> colour(char pixel) {
    switch (pixel) {
        case '#':
            return {0x1F, 0x3A, 0x93};
        case '.':
            return {0xEE, 0xF2, 0xFA};
        case '>':
            return {0xF0, 0x80, 0x00};
        case '<':
            return {0x2E, 0x9E, 0x48};
        default:
            return {0xFF, 0xFF, 0xFF};
    }
}

void append16(QByteArray& bytes, std::uint16_t value) {
    char little[2];
    qToLittleEndian(value, little);
    bytes.append(little, 2);
}

void append32(QByteArray& bytes, std::uint32_t value) {
    char little[4];
    qToLittleEndian(value, little);
    bytes.append(little, 4);
}

}  // namespace

QByteArray vendorImageBmp() {
    constexpr std::uint32_t kHeaderSize = 14 + 40;
    constexpr std::uint32_t kRowSize = kWidth * 3;  // already a multiple of four
    constexpr std::uint32_t kPixelSize = kRowSize * kHeight;
    QByteArray bytes;
    // File header.
    bytes.append("BM");
    append32(bytes, kHeaderSize + kPixelSize);
    append32(bytes, 0);
    append32(bytes, kHeaderSize);
    // Information header: uncompressed, 24 bits per pixel, 72 dots per inch.
    append32(bytes, 40);
    append32(bytes, kWidth);
    append32(bytes, kHeight);
    append16(bytes, 1);
    append16(bytes, 24);
    append32(bytes, 0);
    append32(bytes, kPixelSize);
    append32(bytes, 2835);
    append32(bytes, 2835);
    append32(bytes, 0);
    append32(bytes, 0);
    // Rows from the bottom up, each pixel blue, green, red.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto [red, green, blue] = colour(kPixels[static_cast<size_t>(y)][x]);
            bytes.append(static_cast<char>(blue));
            bytes.append(static_cast<char>(green));
            bytes.append(static_cast<char>(red));
        }
    }
    return bytes;
}

}  // namespace tessellor
