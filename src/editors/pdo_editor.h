#pragma once

#include "editors/canopen_editor.h"

namespace tessellor {

// The model of the PDO editor (PDO_CANopen.xml): Receive PDOs, whose data bytes are put into
// the internal array, and Transmit PDOs, whose data bytes are taken from it.
class PdoEditor : public CanOpenEditor {
  public:
    static constexpr int kReceive = 0;
    static constexpr int kTransmit = 1;
    static constexpr int kPdos = project::kPdoCanOpenFile.sections[0].capacity;
    static constexpr int kMaxDimension = 8;
    // kTimeValue is the Receive TimeOut and the Transmit Send Time.
    enum Column { kCobId = 1, kDimension = 2, kAddressB1 = 3, kTimeValue = 11, kOnChange = 12 };
    static int mnemonicColumn(int direction) { return direction == kReceive ? 12 : 13; }

    PdoEditor();
};

}  // namespace tessellor
