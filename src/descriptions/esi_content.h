#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "project/project_layouts.h"
#include "text/result.h"

namespace tessellor {

// The slave's identity as the ESI states it.
struct EsiIdentity {
    QString deviceName;
    std::uint32_t revision = 0;
    std::uint16_t stationAlias = 1;
};

// One enabled EtherCAT variable as a PDO entry, and the bits of padding that follow it in the
// process data (a string's terminating zero byte).
struct EsiEntry {
    QString name;
    QString dataType;
    int bitLength;
    int paddingBits = 0;

    bool isBit() const { return dataType == u"BIT"; }
};

struct EsiContent {
    // per direction, as the variable editor holds
    static constexpr int kMaxVariables = project::kEtherCatSlaveFile.sections[0].capacity;
    EsiIdentity identity;
    std::vector<EsiEntry> outputs;  // Master To Slave: the receive PDOs
    std::vector<EsiEntry> inputs;   // Slave To Master: the transmit PDOs
};

// The ESI data type and bit length of a variable of type `type` (compared without surrounding
// blanks and regardless of case) and `length`; an unknown type is a single bit.
EsiEntry esiEntry(const QString& name, const QString& type, int length);

// Fixed parts of the ESI, which the EEPROM image a master's tool makes of it holds too.
inline constexpr int kEsiEntriesPerPdo = 16;  // variables of one PDO
inline constexpr char kEsiGroupName[] = "Kelvanor Slaves";
// PDO names: the prefix and the PDO's number in three digits.
inline constexpr char kEsiOutputsPdoPrefix[] = "Outputs_";
inline constexpr char kEsiInputsPdoPrefix[] = "Inputs_";
inline constexpr int kEsiPdoNumberDigits = 3;
inline constexpr int kEsiFmmus = 2;         // Outputs, Inputs
inline constexpr int kEsiSyncManagers = 4;  // MBoxOut, MBoxIn, Outputs, Inputs
// The two operation modes of the distributed clocks: name and description each.
inline constexpr const char* kEsiOpModeTexts[2][2] = {{"Synchron", "SM-Synchron"},
                                                      {"DC", "DC-Synchron"}};
// The size of the EEPROM the ESI declares.
inline constexpr int kEsiEepromBytes = 2048;

// The bits of the padding entry that follows entry `at` of `entries`, 0 for none: after the
// last bit of a run that does not fill its byte the remaining bits, after a string its
// terminating byte. `freeBits` carries the bits left in the byte being filled from one entry to
// the next; it starts at 8.
int paddingAfter(const std::vector<EsiEntry>& entries, size_t at, int& freeBits);

// Bytes of the input process data: a run of consecutive bits takes one byte per eight bits,
// every other entry its bit length and padding divided by eight.
int inputSize(const std::vector<EsiEntry>& inputs);

// Reads the identity from the general parameters file and the enabled variables from the
// EtherCAT variables file. A missing file gives the defaults, respectively no variables.
// Fails when a file cannot be read or a value cannot be described.
Result<EsiContent> readEsiContent(const QString& parGenFile, const QString& variablesFile);

}  // namespace tessellor
