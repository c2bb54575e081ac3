/*
 * Produces the XML parameter file that the external updater reads. operations turns the chosen
 * option into a list of writes, and addOperation writes each one as an Operation element, with
 * fixed settings around the file, address, bank type and read-back choice.
 * updateParameterFileBytes assembles the root element with the device address.
 * Compile_XML_Parameter_New_Boot then writes those bytes to disk in one step.
 */
#include "update/update_parameters.h"

#include <QDir>
#include <vector>

#include "app/safe_write.h"
#include "app/xml_file.h"
#include "text/file_messages.h"

namespace tessellor::update {
namespace {

// One write of the updater: a file, where it goes in the device, and how.
struct Operation {
    QString fileName;
    // These fields point at string literals given in operations, which live for the whole program.
    const char* startAddress;
    const char* bankType;
    const char* writeCss;
};

std::vector<Operation> operations(const UpdateParameters& parameters) {
    std::vector<Operation> list;
    // The firmware write comes before the two bank writes, and the last entry is the one that
    // sends the device back to its application. Option 0 gives three writes, option 1 gives one
    // and option 2 gives two; any other value gives none and an empty Operations element.
    if (includesFirmware(parameters.option))
        list.push_back({parameters.firmware, "0x8000", "1", "1"});
    if (includesConfiguration(parameters.option)) {
        list.push_back({parameters.bank1, "0x07000", "2", "0"});
        list.push_back({parameters.bank2, "0x80000", "2", "0"});
    }
    return list;
}

void addElement(pugi::xml_node parent, const char* name, const QString& text) {
    xml::ProjectFileWriter::addTextElement(parent, name, text);
}

void addElement(pugi::xml_node parent, const char* name, const char* text) {
    // Literal texts are read as Latin-1, then pass through the QString overload.
    addElement(parent, name, QString::fromLatin1(text));
}

// The last operation alone sends the device back to its application.
void addOperation(pugi::xml_node operations, const Operation& operation, bool readBack, bool last) {
    pugi::xml_node node = operations.append_child("Operation");
    addElement(node, "Ope_Protection_Enabled", "");
    addElement(node, "Ope_GoToBoot_Before", "0");
    addElement(node, "Ope_GoToApp_Before", "0");
    addElement(node, "Ope_IP_Address", "");
    addElement(node, "Ope_Port", "2008");
    addElement(node, "Ope_Port_Sec", "2007");
    addElement(node, "Ope_Erase_Memory", "0");
    // Native separators are used, so on Windows the updater sees backslashes.
    addElement(node, "Ope_FileName", QDir::toNativeSeparators(operation.fileName));
    addElement(node, "Ope_Start_Address", operation.startAddress);
    addElement(node, "Ope_Memory_Type", "0");
    addElement(node, "Ope_Bank_Type", operation.bankType);
    // The same read-back choice applies to every write.
    addElement(node, "Ope_Read_Back", readBack ? "1" : "0");
    addElement(node, "Ope_Write_CSS", operation.writeCss);
    addElement(node, "Ope_Address_CSS", "0x07A00");
    addElement(node, "Ope_Command_CSS", "0x02");
    addElement(node, "Ope_Write_Internal_Data", "0");
    addElement(node, "Ope_WID_Address", "0x07810");
    addElement(node, "Ope_WID_Command", "0x02");
    addElement(node, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    // With option 0, only the bank2 write has this set, so the device returns to its application
    // after all three writes and not between them.
    addElement(node, "Ope_GoToApp_After", last ? "1" : "0");
}

}  // namespace

bool includesFirmware(int option) {
    // Any option value other than 0 and 1 writes no firmware.
    return option == kFirmwareAndConfiguration || option == kFirmware;
}

bool includesConfiguration(int option) {
    return option == kFirmwareAndConfiguration || option == kConfiguration;
}

QByteArray updateParameterFileBytes(const UpdateParameters& parameters) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Ethernet_Update");
    addElement(root, "Version", "1000");
    addElement(root, "Title", "Kelvanor - CF52C41 Ethernet Update");
    addElement(root, "IP_Address_Dev", parameters.address);
    addElement(root, "Application_Port", "10000");
    addElement(root, "Boot_Port", "2008");
    addElement(root, "Boot_Port_Sec", "2007");
    addElement(root, "Address_Protection", "0x07800");
    addElement(root.append_child("Protections"), "Protection", "0x5B3");
    pugi::xml_node list = root.append_child("Operations");
    const std::vector<Operation> writes = operations(parameters);
    // i + 1 == size marks only the last write; when the list is empty, no write is marked.
    for (size_t i = 0; i < writes.size(); ++i)
        addOperation(list, writes[i], parameters.readBack, i + 1 == writes.size());
    return xml::toBytes(document);
}

Status Compile_XML_Parameter_New_Boot(const UpdateParameters& parameters, const QString& path) {
    // The file is written whole through writeFileAtomically, and a failure is wrapped in the
    // message naming the path.
    if (const Status written = writeFileAtomically(path, updateParameterFileBytes(parameters));
        !written) {
        return unwritableFileMessage(path, written.error());
    }
    return {};
}

}  // namespace tessellor::update
