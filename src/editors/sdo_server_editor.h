#pragma once

#include "editors/canopen_editor.h"

namespace tessellor {

// The model of the SDO server editor (SDO_Server_CANopen.xml): the objects a CANopen master
// reads from the internal array (SDO in Read) and writes into it (SDO in Write).
class SdoServerEditor : public CanOpenEditor {
  public:
    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;
    static constexpr int kObjects = project::kSdoServerCanOpenFile.sections[0].capacity;
    enum Column { kIndex = 1, kSubIndex = 2, kNByte = 3, kAddressB1 = 4, kMnemonic = 8 };

    SdoServerEditor();

  protected:
    // An object is one Index and SubIndex: once per table, and with one N Byte in both.
    std::optional<TableFailure> tablesFailure() const override;
};

}  // namespace tessellor
