#include "ui/canopen_dialogs.h"

namespace tessellor::ui {

TFSet_PDO_Access::TFSet_PDO_Access(const ProgramSettings& settings, Messenger& messenger,
                                   QWidget* parent)
    : TableEditorDialog(std::make_unique<PdoEditor>(),
                        {"TFSet_PDO_Access",
                         2600,
                         QSize(798, 337),
                         true,
                         {"Receive_PDO", "Transmit_PDO"},
                         QColor(248, 247, 237)},
                        settings, messenger, parent) {}

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(const ProgramSettings& settings,
                                                 Messenger& messenger, QWidget* parent)
    : TableEditorDialog(
          std::make_unique<SdoClientEditor>(),
          {"TFSet_SDO_Client_Access", 2700, QSize(863, 337), true, {"SDO_Read", "SDO_Write"}},
          settings, messenger, parent) {}

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(const ProgramSettings& settings,
                                                 Messenger& messenger, QWidget* parent)
    : TableEditorDialog(
          std::make_unique<SdoServerEditor>(),
          {"TFSet_SDO_Server_Access", 2800, QSize(749, 337), true, {"SDO_Read", "SDO_Write"}},
          settings, messenger, parent) {}

}  // namespace tessellor::ui
