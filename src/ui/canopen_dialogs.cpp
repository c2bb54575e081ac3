#include "ui/canopen_dialogs.h"

#include <QPushButton>

#include "eds/eds_texts.h"
#include "text/text_table.h"
#include "ui/eds_pickers.h"

namespace tessellor::ui {
namespace {

constexpr char kImportButton[] = "Btn_ImportEds";

}  // namespace

void EdsImportingDialog::addOwnButtons() {
    connect(addButton(kImportButton), &QPushButton::clicked, this,
            &EdsImportingDialog::Btn_ImportEdsClick);
}

void EdsImportingDialog::retranslate() {
    TableEditorDialog::retranslate();
    auto* button = findChild<QPushButton*>(QString::fromLatin1(kImportButton));
    button->setText(uiTexts().text(texts::kImportButton));
    button->setToolTip(uiTexts().text(texts::kImportButtonHint));
}

void EdsImportingDialog::Btn_ImportEdsClick() {
    if (makePicker()->exec() == QDialog::Accepted)
        refreshAll();
}

TFSet_PDO_Access::TFSet_PDO_Access(const ProgramSettings& settings, Messenger& messenger,
                                   QWidget* parent)
    : EdsImportingDialog(&makeModel<PdoEditor>,
                         {"TFSet_PDO_Access",
                          2600,
                          QSize(798, 337),
                          true,
                          {"Receive_PDO", "Transmit_PDO"},
                          QColor(248, 247, 237)},
                         settings, messenger, parent) {}

std::unique_ptr<EdsPickerDialog> TFSet_PDO_Access::makePicker() {
    return std::make_unique<TFImport_EDS_PDO>(pdos(), messenger_, this);
}

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(const ProgramSettings& settings,
                                                 Messenger& messenger, QWidget* parent)
    : EdsImportingDialog(
          &makeModel<SdoClientEditor>,
          {"TFSet_SDO_Client_Access", 2700, QSize(863, 337), true, {"SDO_Read", "SDO_Write"}},
          settings, messenger, parent) {}

std::unique_ptr<EdsPickerDialog> TFSet_SDO_Client_Access::makePicker() {
    return std::make_unique<TFImport_EDS_SDO>(requests(), messenger_, this);
}

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(const ProgramSettings& settings,
                                                 Messenger& messenger, QWidget* parent)
    : TableEditorDialog(
          &makeModel<SdoServerEditor>,
          {"TFSet_SDO_Server_Access", 2800, QSize(749, 337), true, {"SDO_Read", "SDO_Write"}},
          settings, messenger, parent) {}

}  // namespace tessellor::ui
