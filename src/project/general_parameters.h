#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <pugixml.hpp>

#include "project/device_limits.h"
#include "text/message.h"
#include "text/result.h"

// The general parameter file ParGen.xml: a root holding one text element per communication
// setting, followed at document level by the SW_VERSION comment. Every reader finds the
// elements by name among the root's children; each reader has defaults of its own.
namespace tessellor::par_gen {

inline constexpr char kRootName[] = "Par_Gen";

// The elements, in the order the file holds them. The four bytes of an address follow each
// other.
enum Element : int {
    kDeviceName,
    kDhcpCable,
    kDhcpWiFi,
    kEnableDns,
    kPrimaryDns1,
    kSecondaryDns1 = kPrimaryDns1 + 4,
    kRevisionNumber = kSecondaryDns1 + 4,
    kSlaveName,
    kNodeAddress,
    kClearData,
    kNodeId,
    kBitRate,
    kSetOperational,
    kNetworkStart,
    kStartDelay,
    kSdoTimeOut,
    kSyncEnable,
    kSyncTime,
    kIp1,
    kSubnetMask1 = kIp1 + 4,
    kGateway1 = kSubnetMask1 + 4,
    kEnableGateway = kGateway1 + 4,
    kElementCount
};

// Byte `index` (0 to 3) of the address whose first byte is `first`.
constexpr Element addressByte(Element first, int index) {
    return static_cast<Element>(first + index);
}

// Texts are stored as typed; flags as "1" or "0", and only "1" reads as set; the bit rate as
// the position of its entry in the bit-rate list.
enum class Kind { Text, Flag, BitRate };

struct ElementFacts {
    const char* name;
    Kind kind;
    const char* dialogDefault;  // what the editor shows when the file or the element is missing
};

// clang-format off
inline constexpr std::array<ElementFacts, kElementCount> kElements{{
    {"Eth_Conn_Device_Name", Kind::Text, ""},
    {"Eth_Conn_DHCP_Cable", Kind::Flag, "0"},
    {"Eth_Conn_DHCP_WiFi", Kind::Flag, "0"},
    {"Eth_Conn_Enable_DNS", Kind::Flag, "0"},
    {"Eth_Conn_Primary_DNS1", Kind::Text, "8"},
    {"Eth_Conn_Primary_DNS2", Kind::Text, "8"},
    {"Eth_Conn_Primary_DNS3", Kind::Text, "8"},
    {"Eth_Conn_Primary_DNS4", Kind::Text, "8"},
    {"Eth_Conn_Secondary_DNS1", Kind::Text, "8"},
    {"Eth_Conn_Secondary_DNS2", Kind::Text, "8"},
    {"Eth_Conn_Secondary_DNS3", Kind::Text, "4"},
    {"Eth_Conn_Secondary_DNS4", Kind::Text, "4"},
    {"EtherCAT_Slave_Revision_Number", Kind::Text, "0"},
    {"EtherCAT_Slave_Name", Kind::Text, "devicename1"},
    {"EtherCAT_Slave_Node_Address", Kind::Text, "1"},
    {"EtherCAT_Slave_Clear_Data", Kind::Flag, "0"},
    {"CANopen_IDDev", Kind::Text, "1"},
    {"CANopen_BAUDRATE", Kind::BitRate, "5"},
    {"CANopen_Set_Operational", Kind::Flag, "0"},
    {"CANopen_Network_Start", Kind::Flag, "0"},
    {"CANopen_Delay", Kind::Text, "0"},
    {"CANopen_SDO_TimeOut", Kind::Text, "10000"},
    {"CANopen_Sync_Enable", Kind::Flag, "0"},
    {"CANopen_Sync_Time", Kind::Text, "1000"},
    {"Ethernet_IP1", Kind::Text, "192"},
    {"Ethernet_IP2", Kind::Text, "168"},
    {"Ethernet_IP3", Kind::Text, "0"},
    {"Ethernet_IP4", Kind::Text, "5"},
    {"Ethernet_SM1", Kind::Text, "255"},
    {"Ethernet_SM2", Kind::Text, "255"},
    {"Ethernet_SM3", Kind::Text, "255"},
    {"Ethernet_SM4", Kind::Text, "0"},
    {"Ethernet_GAT1", Kind::Text, "192"},
    {"Ethernet_GAT2", Kind::Text, "168"},
    {"Ethernet_GAT3", Kind::Text, "0"},
    {"Ethernet_GAT4", Kind::Text, "1"},
    {"Ethernet_EN_GAT", Kind::Flag, "0"},
}};
// clang-format on

constexpr const char* elementName(Element element) {
    return kElements[element].name;
}

// How the box of a text element takes typing: the longest text typed (0: no limit; a longer
// stored text is kept whole) and whether it takes digits only.
struct Typing {
    int maxLength = 0;
    bool digitsOnly = false;
};

constexpr Typing typing(Element element) {
    switch (element) {
        case kDeviceName:
            return {device::kHostNameLength, false};
        case kSlaveName:
            return {device::kSlaveNameLength, false};
        case kRevisionNumber:
        case kNodeAddress:
            return {0, true};
        default:
            return {};
    }
}

// Whether the user may change `element`: never the Wi-Fi DHCP switch, which stays off; with
// DHCP on the cable (`dhcpCable`) not the address, the subnet mask, the gateway and its switch
// either. The DNS and gateway bytes do not follow their own switches.
constexpr bool isEditable(Element element, bool dhcpCable) {
    if (element == kDhcpWiFi)
        return false;
    return !dhcpCable || element < kIp1 || element > kEnableGateway;
}

// An optional element that the editor neither reads nor edits: the EEPROM configuration of
// the EtherCAT section, as hexadecimal text. Like every element the editor does not own, it is
// kept as loaded.
inline constexpr char kEepromConfigElement[] = "EtherCAT_Slave_Eeprom_Config";

// The entries of the bit-rate list by position; the last one is empty. The file holds the
// position, -1 when no entry is chosen.
inline constexpr std::array<const char*, 10> kBitRateEntries{
    "10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K", ""};
inline constexpr int kNoBitRate = -1;
// True when `position` is an entry of the list that names a bit rate: not the empty entry, not
// kNoBitRate. Any other position runs the device at 1000K.
constexpr bool isBitRateChosen(int position) {
    return position >= 0 && position < std::ssize(kBitRateEntries) - 1;
}
// The bit rate of an entry of the list in kbit/s ("250K": 250); nothing for none chosen.
std::optional<int> bitRateKbits(int position);

// A value that does not pass its check: the element to correct and what to tell the user.
struct CheckFailure {
    Element element;
    Message message;
};

// The values of ParGen.xml as the editor holds them: one text per element, and the elements of
// the file that the editor does not own (written by other tools or later versions), kept as
// they were loaded.
class GeneralParameters {
  public:
    // The editor's defaults.
    GeneralParameters();

    // The values of a ParGen.xml whose first top-level node is `root`. Every element but the
    // Wi-Fi DHCP switch, which stays off, is read on its own; a missing one keeps its default.
    static GeneralParameters fromRoot(pugi::xml_node root);

    // Loads `path`: defaults when the file does not exist. A file that cannot be read, or does
    // not begin with its root element, fails with the message naming the file and why.
    static Result<GeneralParameters> load(const QString& path);

    // The text of a Kind::Text element, exactly as stored or typed.
    const QString& text(Element element) const { return values_[element]; }
    void setText(Element element, const QString& text) { values_[element] = text; }

    bool flag(Element element) const;
    void setFlag(Element element, bool set);

    // The position in the bit-rate list, kNoBitRate for none.
    int bitRate() const;
    void setBitRate(int position);

    // The checks of OK, in order; the first that fails, or nothing when all pass.
    std::optional<CheckFailure> Controllo_Dati() const;

    // The whole file: every element in order, the elements not owned as loaded, then the
    // SW_VERSION comment.
    QByteArray fileBytes() const;

    // The same values of the owned elements.
    bool sameValues(const GeneralParameters& other) const { return values_ == other.values_; }

  private:
    std::array<QString, kElementCount> values_;
    // Copies of the root's child elements that no owned element names; never changed once
    // loaded, so copies of the parameters share them.
    std::shared_ptr<const pugi::xml_document> notOwned_;
};

// The converter's CANopen node ID as the image takes it from the file at `parGenPath` (the
// default, 1, where there is no file); nothing when the file cannot be read or the value is no
// node ID.
std::optional<int> converterNodeId(const QString& parGenPath);

}  // namespace tessellor::par_gen
