/*
 * English texts of the project check. Each finding is built from a severity word (3150, 3151), a
 * place (3152 + section + 3153 + row + 3154) and the finding itself, which is again made of
 * fragments around values. The findings cover CANopen objects and COB-IDs, EtherCAT names and
 * sizes, and the network settings. For example, 3175 + name + 3176 + 300 + 3177 says a variable is
 * 300 bits long, over the 255 bits a PDO entry holds.
 */
#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {3150, "error"},
    {3151, "warning"},
    {3152, "section "},
    {3153, ", row "},
    {3154, ": "},
    {3155, "sub-index 0 of the object 0x"},
    {3156, " is "},
    {3157, " bytes long; in an object with further sub-indices it holds the number of entries, one byte, and masters read it so"},
    {3158, "the COB-ID 0x"},
    {3159, " lies in a range that CANopen reserves for "},
    {3160, "NMT"},
    {3161, "SYNC"},
    {3162, "emergency messages of the nodes"},
    {3163, "TIME"},
    {3164, "future use"},
    {3165, "SDO answers of the nodes"},
    {3166, "SDO requests to the nodes"},
    {3167, "NMT error control (heartbeat, boot-up)"},
    {3168, "LSS and future use"},
    {3169, " is also used by row "},
    {3170, " of this section; the two PDOs cannot be told apart"},
    {3171, "the request addresses node "},
    {3172, ", which is the converter's own node ID in ParGen.xml"},
    {3173, "the sub-index 0xFF of the object 0x"},
    {3174, " is kept for the object's structure; some EDS readers reject it"},
    {3175, "the variable \""},
    {3176, "\" is "},
    {3177, " bits long; a PDO entry holds at most 255 bits, so masters that map through CoE refuse it"},
    {3178, "the ESI holds "},
    {3179, " distinct names (device, group, PDOs and variables); the string table of the EEPROM holds at most 255"},
    {3180, "the variable has no name; the master shows its PDO entry without one"},
    {3181, "the name \""},
    {3182, "\" is also used by row "},
    {3183, " of this direction; a master cannot tell the two entries apart"},
    {3184, "the group \""},
    {3185, "\" ends at variable "},
    {3186, ", past the last of the "},
    {3187, " enabled variables of its direction"},
    {3188, " is not a run of ones followed by zeros"},
    {3189, "the IP address "},
    {3190, "the gateway "},
    {3191, "the primary DNS server "},
    {3192, "the secondary DNS server "},
    {3193, " lies in 0.0.0.0/8, which no host may use"},
    {3194, " is a loopback address (127.0.0.0/8)"},
    {3195, " is a multicast address (224.0.0.0/4)"},
    {3196, " is a broadcast address"},
    {3197, "the host name \""},
    {3198, "\" holds characters other than letters, digits and \"-\", or begins or ends with \"-\" (RFC 1123)"},
    {3199, "the subnet mask "},
    {3200, " is also received by row "},
    {3201, " of Receive_PDO; a frame has one producer, so the converter cannot both send and receive it"},
    {3620, " bytes long and is the object's only sub-index: the EDS describes a record whose sub-index 0 is not UNSIGNED8, which strict EDS readers refuse"},
    {3621, "the EEPROM image (SII) that a master's tool builds from the ESI takes "},
    {3622, " bytes, more than the "},
    {3623, " bytes of EEPROM the ESI declares; such tools refuse the ESI or fail on it"},
    {3700, "the Index "},
    {3701, " is written in decimal digits and read as the object 0x"},
    {3702, "; an object meant in hexadecimal is written with 0x before its digits"},
    {3703, " holds "},
    {3704, " beyond the row's length of "},
    {3705, " bytes; the device image leaves it out"},
    {3706, "no CANopen bit rate is chosen (the stored entry is "},
    {3707, "); the device runs at 1000K"},
};
// clang-format on

}  // namespace

// A COB-ID finding is 3158 + hex + 3159 + one of the range names 3160-3168. Address findings take
// a subject from 3189-3192 or 3199 and a reason from 3188 or 3193-3196. 3155 + object + 3156 +
// size is followed by 3157 or 3620, and 3621 + size + 3622 + size + 3623 sets the EEPROM image
// against the declared EEPROM.
std::span<const BuiltinText> lintEnglishTexts() {
    // A view of the static array, valid for the whole run.
    return kTexts;
}

}  // namespace tessellor
