#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <array>
#include <cstdint>

// Sizes and device addresses shared by the parts of the device image.
namespace tessellor::image {

inline constexpr qsizetype kParameterBlockSize = 2048;
// The table region (bank2.bin) never grows beyond its working buffer.
inline constexpr qsizetype kTableRegionCapacity = 131072;
inline constexpr std::uint32_t kTableRegionAddress = 0x80000;
inline constexpr qsizetype kCanOpenRegionSize = 0xE000;
inline constexpr std::uint32_t kEtherCatSectionAddress = kTableRegionAddress + kCanOpenRegionSize;

// Writes the low `width` bytes of `value` (at most 8) from `at` on, low byte first.
inline void writeLittleEndian(char* at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Stores the low `width` bytes of `value` at `offset`, low byte first.
inline void putLittleEndian(QByteArray& bytes, qsizetype offset, std::uint64_t value, int width) {
    Q_ASSERT(offset + width <= bytes.size());
    writeLittleEndian(bytes.data() + offset, value, width);
}

// Appends the low `width` bytes of `value` (at most 8), low byte first.
inline void appendLittleEndian(QByteArray& bytes, std::uint64_t value, int width) {
    char buffer[8] = {};
    writeLittleEndian(buffer, value, width);
    bytes.append(buffer, width);
}

// A record of `Size` bytes, filled field after field, low byte first, and appended whole: one
// append per record instead of one per field.
template <qsizetype Size>
class RecordBytes {
  public:
    RecordBytes& add(std::uint64_t value, int width) {
        Q_ASSERT(used_ + width <= Size);
        writeLittleEndian(bytes_.data() + used_, value, width);
        used_ += width;
        return *this;
    }
    void appendTo(QByteArray& bytes) const {
        Q_ASSERT(used_ == Size);
        bytes.append(bytes_.data(), Size);
    }

  private:
    std::array<char, Size> bytes_{};
    qsizetype used_ = 0;
};

// The value of the `width` bytes (at most 8) at `offset`, low byte first.
inline std::uint64_t readLittleEndian(QByteArrayView bytes, qsizetype offset, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

}  // namespace tessellor::image
