#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <pugixml.hpp>

#include "image/image_layout.h"
#include "project/general_parameters.h"

namespace tessellor::image {

// The parameter block (bank1.bin): 2048 bytes of fixed-position fields, little-endian,
// ending with the byte sum of everything before it.
class ParameterBlock {
  public:
    // The built-in defaults: what a project without ParGen.xml gets.
    ParameterBlock();

    // Fills the communication settings from the root of ParGen.xml. Each element is read on its
    // own; a missing one, or a number that the integer text rule refuses, takes its default.
    void readParGen(pugi::xml_node root);

    // The device addresses of the six CANopen tables and of the EtherCAT section.
    void storeTableAddresses(const std::array<std::uint32_t, 6>& canOpenTables,
                             std::uint32_t etherCatSection);
    void storeTableCounts(const std::array<std::uint32_t, 6>& counts);

    // Completes the block: the sum of the bytes before the sum field goes into the last four.
    void storeBlockSum();

    const QByteArray& bytes() const { return bytes_; }

  private:
    void put(qsizetype offset, std::uint64_t value, int width) {
        putLittleEndian(bytes_, offset, value, width);
    }
    void putBytes(qsizetype offset, std::initializer_list<std::uint8_t> values);
    void putAddress(qsizetype offset, pugi::xml_node root, par_gen::Element first,
                    const std::array<int, 4>& defaults);
    void putName(qsizetype offset, const QString& name, int maxLength);

    QByteArray bytes_;
};

}  // namespace tessellor::image
