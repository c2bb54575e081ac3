#include "ui/ethercat_variable_dialog.h"

#include <QPushButton>

#include "editors/editor_texts.h"
#include "text/text_table.h"

namespace tessellor::ui {

TFEtherCATSlave::TFEtherCATSlave(const ProgramSettings& settings, Messenger& messenger,
                                 QWidget* parent)
    : TableEditorDialog(std::make_unique<EtherCatVariableEditor>(),
                        {"TFEtherCATSlave",
                         1000,
                         QSize(1200, 337),
                         false,
                         {"Slave_To_Master", "Master_To_Slave"}},
                        settings, messenger, parent) {}

void TFEtherCATSlave::addOwnButtons() {
    moveUp_ = addButton("Btn_MoveUp");
    moveDown_ = addButton("Btn_MoveDown");
    connect(moveUp_, &QPushButton::clicked, this, [this] { Btn_MoveClick(true); });
    connect(moveDown_, &QPushButton::clicked, this, [this] { Btn_MoveClick(false); });
}

void TFEtherCATSlave::retranslate() {
    TableEditorDialog::retranslate();
    moveUp_->setText(uiTexts().text(texts::kMoveUp));
    moveDown_->setText(uiTexts().text(texts::kMoveDown));
}

void TFEtherCATSlave::Btn_MoveClick(bool moveUp) {
    const int index = activeTable();
    const int row = variables().MoveRow_ASG(index, grid(index)->currentRow(), moveUp);
    refresh(index, row);
}

}  // namespace tessellor::ui
