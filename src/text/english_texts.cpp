#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kEnglish[] = {
    {18, "Error! Project not Valid"},
    {105, "Error! Name project is not valid"},
    {106, "Error! Name project is not valid because directory already exists"},
    {107, "Error! Name Project is not valid"},
    {1106, "Error! Cannot write the file "},
    {1107, "Error! Cannot read the file "},
    {1108, " : "},
    {1160, "Usage:\n"
           "  tessellor-cli build-image PROJECT_DIR   write PROJECT_DIR/bin/bank1.bin and bank2.bin\n"
           "  tessellor-cli eds PROJECT_DIR OUTPUT.eds  write the CANopen EDS file\n"
           "  tessellor-cli esi PROJECT_DIR OUTPUT.xml  write the EtherCAT ESI file\n"
           "  tessellor-cli --version | --help"},
};
// clang-format on

}  // namespace

std::span<const BuiltinText> englishTexts() { return kEnglish; }

}  // namespace tessellor
