#pragma once

#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace tessellor::eds {

// A number of a device file, which may depend on the node ID of the device it describes:
// `constant` plus `nodeIdTerms` times the node ID.
struct EdsNumber {
    qint64 constant = 0;
    int nodeIdTerms = 0;

    bool dependsOnNode() const { return nodeIdTerms != 0; }
    // The value for the node `nodeId`; nothing when it does not fit 64 bits.
    std::optional<qint64> at(int nodeId) const;
    bool operator==(const EdsNumber&) const = default;
};

// Reads a number as device files write them: decimal ("384"), hexadecimal after "0x" ("0x180"),
// octal after a leading zero ("0600"), each with an optional sign, or a sum and difference of
// such numbers and "$NODEID" (any case), as in "$NODEID+0x180". Blanks around the terms are
// allowed. Digits are ASCII. Values are 64-bit; an unsigned 64-bit value written alone keeps
// its bits, and a sum that leaves the signed 64-bit range, or has such a value among its terms,
// is no number. Anything else, the empty text included, is no number.
std::optional<EdsNumber> readEdsNumber(QStringView text);

// True when `value` fits an unsigned field of `bits` bits.
bool fitsBits(qint64 value, int bits);

}  // namespace tessellor::eds
