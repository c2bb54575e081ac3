#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "project/project_layouts.h"
#include "text/result.h"

namespace tessellor {

// One PDO of the summary: its COB-ID and its length in bytes (1..8).
struct PdoSummaryEntry {
    std::int32_t cobId;
    std::int32_t length;
};

// The PDOs the EDS describes, in file order. Each list holds at most kMaxPdos entries.
struct PdoSummary {
    static constexpr int kMaxPdos = project::kPdoCanOpenFile.sections[0].capacity;
    std::vector<PdoSummaryEntry> receive;
    std::vector<PdoSummaryEntry> transmit;
};

// One sub-index of a manufacturer object.
struct SDO_Sub_Type {
    std::uint8_t Sub;
    std::uint8_t Quantity;  // number of data bytes
    bool Readonly;          // true when only the SDO in Read table configures it
};

// A manufacturer object: an index and its sub-indices, sorted and each listed once.
struct SDO_Index {
    std::uint16_t Index;
    std::vector<SDO_Sub_Type> Sub_Indexs;
};

struct EdsContent {
    PdoSummary pdos;
    std::vector<SDO_Index> objects;  // in the order of each index's first row
};

// Reads the PDO summary from the PDO file and the object list from the SDO server file. A
// missing file contributes nothing. Fails when a file cannot be
// read or holds a value the EDS cannot describe.
Result<EdsContent> readEdsContent(const QString& pdoFile, const QString& sdoServerFile);

}  // namespace tessellor
