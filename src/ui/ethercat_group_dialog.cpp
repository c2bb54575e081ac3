/*
 * Opens the EtherCAT group editor as a table editor dialog over an EtherCatGroupEditor model, with
 * the groups dialog's texts, an 800 by 337 client area and no switch to the first tab when shown.
 */
#include "ui/ethercat_group_dialog.h"
#include "editors/editor_texts.h"

namespace tessellor::ui {

TFEtherCATSlave_Group::TFEtherCATSlave_Group(const ProgramSettings& settings, Messenger& messenger,
                                             QWidget* parent)
    : TableEditorDialog(&makeModel<EtherCatGroupEditor>,
                        {.name = "TFEtherCATSlave_Group",
                         .texts = texts::kGroupsDialog,
                         .clientSize = QSize(800, 337),
                         .firstTabOnShow = false},
                        settings, messenger, parent) {}

}  // namespace tessellor::ui
