/*
 * English texts shared across the program: file read and write errors and their reasons, the usage
 * texts of the command-line tool (1160, kCliUsage) and of the desktop program (3350, kGuiUsage),
 * the device ping, the update program, the update check and the web browser. Many are pieces of
 * one sentence, which a Message joins in order.
 */
#include "text/english_texts.h"

namespace tessellor {
namespace {

// clang-format off
constexpr BuiltinText kTexts[] = {
    {1104, "missing section "},
    {1106, "Error! Cannot write the file "},
    {1107, "Error! Cannot read the file "},
    {1108, " : "},
    {1160, "Usage:\n"
           "  tessellor-cli build-image PROJECT_DIR   write PROJECT_DIR/bin/bank1.bin and bank2.bin\n"
           "  tessellor-cli eds PROJECT_DIR OUTPUT.eds  write the CANopen EDS file\n"
           "  tessellor-cli esi PROJECT_DIR OUTPUT.xml  write the EtherCAT ESI file\n"
           "  tessellor-cli check [--json] [--strict] PROJECT_DIR\n"
           "                                          report errors and warnings, write nothing\n"
           "  tessellor-cli inspect PROJECT_DIR | BANK1 BANK2 [--json]\n"
           "                                          decode a device image\n"
           "  tessellor-cli eds-objects DEVICE.eds [--node N] [--json]\n"
           "                                          list what a device's EDS or DCF file describes\n"
           "  tessellor-cli map PROJECT_DIR [--json | --html FILE|-]\n"
           "                                          show which rows put and take each array position\n"
           "  tessellor-cli --version | --help"},
    {1161, "not a regular file"},
    {1162, "the file is larger than the limit, in bytes, of "},
    {1163, "line "},
    {1164, ", column "},
    {1165, "the path is a symbolic link, which is never written through"},
    {1166, "not a folder"},
    {1167, "The program settings were not saved. Close without saving them?"},
    {1168, "; the default settings are used and the file is kept as "},
    {3402, "Yes"},
    {3403, "No"},
    {1173, "Open the maker's home page"},
    {1175, "Error! This computer does not let the program send ICMP echo requests (ping), so the device cannot be checked : "},
    {1176, "Error! Cannot start the update program "},
    {1177, "Error! The firmware file is missing: "},
    {3050, "Characters that a project file cannot hold were left out: "},
    {3053, "the folder is replaced as a whole and this entry cannot be taken along: "},
    {3054, "the file system cannot swap folders in one step: "},
    {3055, "; it points to "},
    {3056, "the path is a symbolic link to something that does not exist: "},
    {3100, "Error! The address "},
    {3101, " cannot be the address of a device: "},
    {3102, "it stands for no address at all"},
    {3103, "it is the broadcast address, which every computer of the network receives"},
    {3104, "it is a multicast group address"},
    {3105, "it lies in the reserved range 240.0.0.0 to 255.255.255.254"},
    {3106, "Error! The echo request to "},
    {3107, " could not be sent: "},
    {3108, " No answer from "},
    {3109, "Checking "},
    {3110, " …"},
    {3111, "Update program running …"},
    {3112, "The update program finished."},
    {3113, "Error! The update program ended with the exit status "},
    {3114, "Error! The update program was ended by the signal "},
    {3115, "The update program is still running; the configurator no longer waits for it."},
    {3116, "Cannot check for updates: "},
    {3117, "the service answered with the HTTP status "},
    {3118, "the answer holds no version"},
    {3119, "the answer is longer than the limit, in bytes, of "},
    {3120, "Error! No web browser could open the address "},
    {3472, "the HTTP library could not be loaded: "},
    {3473, " lacks the call "},
    {3003, "Device image (bank1.bin and bank2.bin) written into the folder: "},
    {3004, "Error! Not a project folder, it holds none of the project files: "},
    {3350, "Usage: tessellor [--help | --version]\n"
           "Starts the configurator of the EtherCAT / CANopen converter.\n"
           "  --help, -h  show this help and end\n"
           "  --version   show the version and end\n"
           "Qt's own options, such as -platform NAME, are passed on to Qt.\n"
           "The program folder is TESSELLOR_HOME when set; see tessellor(1)."},
    {3640, "another program is writing this folder now; try again when it has finished"},
    {3730, "No configuration is open: open or create a configuration first (step 1)."},
    {3770, "The update program is still running. End it? With No it goes on running, and the configurator no longer waits for it."},
    {3760, "the service refused the connection or cannot be reached: "},
    {3761, "the service did not answer in time: "},
    {3762, "the service's host name is not known: "},
    {3763, "the secure connection (TLS) to the service failed: "},
};
// clang-format on

}  // namespace

// unreadableFileMessage gives 1107 + path + 1108 + reason, and fileReadReason supplies 1161, 1162
// + limit, or 3056 + target as the reason. For example: "Error! Cannot read the file a.xml : the
// file is larger than the limit, in bytes, of 1048576". An address check reads 3100 + address +
// 3101 + one of 3102-3105, and 3113 + 2 gives "…ended with the exit status 2". 3117-3119 and
// 3760-3763 read as reasons after 3116. 3402 and 3403 are the Yes and No of every question box.
// The entries are not in index order: 3402 sits between 1168 and 1173, and 3770 comes before 3760.
std::span<const BuiltinText> programEnglishTexts() {
    // A view of the static array, valid for the whole run; each usage entry holds its line breaks
    // inside a single text.
    return kTexts;
}

}  // namespace tessellor
