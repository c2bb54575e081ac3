#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {1103, "the file does not begin with its root element"},
    {1104, "missing section "},
    {1106, "Error! Cannot write the file "},
    {1107, "Error! Cannot read the file "},
    {1108, " : "},
    {1160, "Usage:\n"
           "  tessellor-cli build-image PROJECT_DIR   write PROJECT_DIR/bin/bank1.bin and bank2.bin\n"
           "  tessellor-cli eds PROJECT_DIR OUTPUT.eds  write the CANopen EDS file\n"
           "  tessellor-cli esi PROJECT_DIR OUTPUT.xml  write the EtherCAT ESI file\n"
           "  tessellor-cli check PROJECT_DIR         check every project file, write nothing\n"
           "  tessellor-cli inspect PROJECT_DIR | BANK1 BANK2 [--json]\n"
           "                                          decode a device image\n"
           "  tessellor-cli eds-objects DEVICE.eds [--node N] [--json]\n"
           "                                          list what a device's EDS or DCF file describes\n"
           "  tessellor-cli --version | --help"},
    {1161, "not a regular file"},
    {1162, "the file is larger than the limit, in bytes, of "},
    {1163, "line "},
    {1164, ", column "},
    {1165, "the path is a symbolic link, which is never written through"},
    {1166, "not a folder"},
    {1167, "The program settings were not saved. Close without saving them?"},
    {1168, "; the default settings are used and the file is kept as "},
    {1173, "Open the maker's home page"},
    {1175, "Error! This computer does not let the program send ICMP echo requests (ping), so the device cannot be checked : "},
    {1176, "Error! Cannot start the update program "},
    {1177, "Error! The firmware file is missing: "},
};
// clang-format on

}  // namespace

std::span<const BuiltinText> programEnglishTexts() {
    return kTexts;
}

}  // namespace tessellor
