#include "ui/ethercat_group_dialog.h"

namespace tessellor::ui {

TFEtherCATSlave_Group::TFEtherCATSlave_Group(const ProgramSettings& settings, Messenger& messenger,
                                             QWidget* parent)
    : TableEditorDialog(&makeModel<EtherCatGroupEditor>,
                        {"TFEtherCATSlave_Group", 5300, QSize(800, 337), false}, settings,
                        messenger, parent) {}

}  // namespace tessellor::ui
