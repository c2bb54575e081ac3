#pragma once

#include "editors/ethercat_group_editor.h"
#include "ui/table_editor_dialog.h"

namespace tessellor::ui {

// The EtherCAT group editor: Slave To Master and Master To Slave groups.
class TFEtherCATSlave_Group : public TableEditorDialog {
    Q_OBJECT

  public:
    TFEtherCATSlave_Group(const ProgramSettings& settings, Messenger& messenger,
                          QWidget* parent = nullptr);

    EtherCatGroupEditor& groups() { return static_cast<EtherCatGroupEditor&>(model()); }
};

}  // namespace tessellor::ui
