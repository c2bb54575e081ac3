#pragma once

#include "editors/ethercat_variable_editor.h"
#include "ui/table_editor_dialog.h"

namespace tessellor::ui {

// The EtherCAT variable editor: Slave To Master and Master To Slave variables, with Move Up
// and Move Down.
class TFEtherCATSlave : public TableEditorDialog {
    Q_OBJECT

  public:
    TFEtherCATSlave(const ProgramSettings& settings, Messenger& messenger,
                    QWidget* parent = nullptr);

    EtherCatVariableEditor& variables() { return static_cast<EtherCatVariableEditor&>(model()); }

  protected:
    void addOwnButtons() override;
    void retranslate() override;

  private:
    void Btn_MoveClick(bool moveUp);

    QPushButton* moveUp_ = nullptr;
    QPushButton* moveDown_ = nullptr;
};

}  // namespace tessellor::ui
