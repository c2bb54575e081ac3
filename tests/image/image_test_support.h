#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdint>

#include "image/image_builder.h"
#include "support/project_folder.h"

namespace tessellor::image::testing {

using tessellor::testing::ProjectFolder;

inline constexpr qsizetype kSection = 0xE000;  // the EtherCAT section in the table region
inline constexpr std::uint32_t kBase = 0x8E000;

// The image of `project`; a refused build fails the test.
inline DeviceImage build(const ProjectFolder& project) {
    const Result<DeviceImage> image = Build_Image(project.files());
    EXPECT_TRUE(image) << (image ? "" : image.error().render().toStdString());
    return image ? *image : DeviceImage{};
}

// The message that refused the build of `project`; an image built fails the test.
inline QString refusal(const ProjectFolder& project) {
    const Result<DeviceImage> image = Build_Image(project.files());
    EXPECT_FALSE(image);
    return image ? QString() : image.error().render();
}

// The little-endian value of `width` bytes at `offset`.
inline std::uint64_t value(const QByteArray& bytes, qsizetype offset, int width) {
    std::uint64_t result = 0;
    for (int i = width - 1; i >= 0; --i)
        result = result << 8 | static_cast<std::uint8_t>(bytes.at(offset + i));
    return result;
}

inline QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

}  // namespace tessellor::image::testing
