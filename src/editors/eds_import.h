#pragma once

#include <QString>
#include <optional>
#include <set>
#include <vector>

#include "editors/import_variables.h"
#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "eds/eds_device.h"
#include "eds/eds_pdos.h"
#include "project/device_limits.h"
#include "project/network_file.h"
#include "text/result.h"

namespace tessellor {

// Mnemonics of imported rows are cut after a word within this many characters, so that the
// Mnemonic column shows them whole.
inline constexpr int kImportedNameLength = 40;

// The node ID an import proposes for a device whose file names none: the lowest that is neither
// the converter's own (`own`) nor one of `taken`.
int proposedNodeId(std::optional<int> own, const std::set<int>& taken);

// Why an object of a device file cannot become an SDO request: the UI text that says so, or -1
// when it can. It can when it lies at 0x1000 or above, holds 1, 2 or 4 bytes and its access is
// known.
int sdoRefusal(const eds::EdsVariable& variable);

// The SDO client table an object's requests go to: SDO Read for what can only be read, SDO Write
// for what can only be written, `readWriteTable` for what can be both.
int sdoTable(eds::Access access, int readWriteTable);

// Objects of a remote node to be read or written by the converter's SDO client.
struct SdoImport {
    struct Item {
        eds::EdsVariable variable;
        int table = SdoClientEditor::kRead;
    };
    int nodeId = 1;
    QString prefix;  // of each row's mnemonic, which names the device: "prefix: object name"
    int pollTime = device::kImportedPollTime;
    int timeOut = 0;  // of the read requests
    std::vector<Item> items;
    device::PositionsInUse elsewhere;  // what the rows of the project's other files use
    // The EtherCAT variable each item's row feeds or is fed by, named; none: the rows take free
    // positions only.
    std::vector<NewVariable> variables;
    // The device the rows talk to, for OK to record in the project's network; none: not kept.
    std::optional<KeptDevice> device;
};

// Appends one SDO Read or SDO Write row per item after the rows in use. Each row's array
// positions are the first run of free ones: positions no row of the editor's table and none of
// `elsewhere` uses in that array. With variables, the rows address the variables instead, which
// the editor keeps for its OK to write (SDO Read feeds Slave To Master, SDO Write is fed by
// Master To Slave). All rows in one edit, or none and the reason.
Status importSdoRequests(SdoClientEditor& editor, const SdoImport& import);

// PDOs of a remote node: what it transmits the converter receives, and the other way round.
struct PdoImport {
    std::vector<eds::EdsPdo> pdos;  // each offered (EdsPdo::Refusal::None)
    QString prefix;   // of each row's mnemonic, which names the device: "prefix: mapped names"
    int timeOut = 0;  // of the received PDOs
    int sendTime = device::kImportedSendTime;  // of the transmitted PDOs
    device::PositionsInUse elsewhere;          // what the rows of the project's other files use
    // The EtherCAT variables of each PDO, as pdoVariables gives them, named; none: the rows take
    // free positions only.
    std::vector<std::vector<FramePiece>> variables;
    // The device the rows talk to, for OK to record in the project's network; none: not kept.
    std::optional<KeptDevice> device;
};

// The converter's table for a PDO of the remote device.
inline int pdoTable(const eds::EdsPdo& pdo) {
    return pdo.deviceTransmits ? PdoEditor::kReceive : PdoEditor::kTransmit;
}

// Appends one Receive PDO or Transmit PDO row per PDO after the rows in use, positions free or
// those of the PDO's variables as above (a byte no variable carries takes a free position); all
// rows in one edit, or none and the reason.
Status importPdos(PdoEditor& editor, const PdoImport& import);

// The names of the EtherCAT variables saved and imported so far, which new names must differ
// from; none when the variable file cannot be read.
QSet<QString> variableNamesTaken(CanOpenEditor& editor);

}  // namespace tessellor
