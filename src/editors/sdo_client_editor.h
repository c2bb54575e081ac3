#pragma once

#include "editors/canopen_editor.h"

namespace tessellor {

// The model of the SDO client editor (SDO_Client_CANopen.xml): the objects the converter reads
// from and writes to other nodes, every poll time.
class SdoClientEditor : public CanOpenEditor {
  public:
    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;
    static constexpr int kRequests = project::kSdoClientCanOpenFile.sections[0].capacity;
    // Columns both tables share.
    enum Column { kDeviceId = 1, kIndex = 2, kSubIndex = 3, kNByte = 4, kPollTime = 5 };
    // The read table's addresses follow the poll time, the write table's its On Change column.
    static int addressColumn(int direction) { return direction == kRead ? 6 : 7; }
    static constexpr int kReadTimeOut = 10;
    static constexpr int kWriteOnChange = 6;
    static constexpr int kMnemonic = 11;

    SdoClientEditor();
};

}  // namespace tessellor
