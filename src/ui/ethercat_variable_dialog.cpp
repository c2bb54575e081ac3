/*
 * Opens the EtherCAT variable editor as a table editor dialog over an EtherCatVariableEditor
 * model. It adds Move Up and Move Down buttons, also reached by Alt+Up and Alt+Down, that move the
 * current row of the active table.
 */
#include "ui/ethercat_variable_dialog.h"

#include <QPushButton>

#include "editors/editor_texts.h"
#include "text/text_table.h"

namespace tessellor::ui {

TFEtherCATSlave::TFEtherCATSlave(const ProgramSettings& settings, Messenger& messenger,
                                 QWidget* parent)
    : TableEditorDialog(&makeModel<EtherCatVariableEditor>,
                        {.name = "TFEtherCATSlave",
                         .texts = texts::kVariablesDialog,
                         .clientSize = QSize(1200, 337),
                         .firstTabOnShow = false},
                        settings, messenger, parent) {}

void TFEtherCATSlave::addOwnButtons() {
    moveUp_ = addButton("Btn_MoveUp");
    moveDown_ = addButton("Btn_MoveDown");
    connect(moveUp_, &QPushButton::clicked, this, [this] { Btn_MoveClick(true); });
    connect(moveDown_, &QPushButton::clicked, this, [this] { Btn_MoveClick(false); });
    bindKeys(moveUp_, {QKeySequence(Qt::ALT | Qt::Key_Up)});
    bindKeys(moveDown_, {QKeySequence(Qt::ALT | Qt::Key_Down)});
}

// The base retranslates first, then both move buttons take their captions from the UI texts, each
// tooltip repeating its caption.
void TFEtherCATSlave::retranslate() {
    TableEditorDialog::retranslate();
    for (auto [button, text] :
         {std::pair{moveUp_, texts::kMoveUp}, {moveDown_, texts::kMoveDown}}) {
        button->setText(uiTexts().text(text));
        button->setToolTip(button->text());
    }
}

// The active table's current row is moved by MoveRow_ASG, and refresh redraws that table with the
// row it returns.
void TFEtherCATSlave::Btn_MoveClick(bool moveUp) {
    const int index = activeTable();
    const int row = variables().MoveRow_ASG(index, grid(index)->currentRow(), moveUp);
    refresh(index, row);
}

}  // namespace tessellor::ui
