#pragma once

#include <QByteArray>
#include <cstdint>

namespace tessellor {

// The maker's EtherCAT vendor id.
inline constexpr std::uint32_t kEtherCatVendorId = 0x00000A72;

// The maker's 16 x 14 pixel picture for EtherCAT masters: a complete BMP file, 24 bits per pixel.
QByteArray vendorImageBmp();

}  // namespace tessellor
