#include "ui/canopen_dialogs.h"

#include <QPushButton>

#include "eds/eds_texts.h"
#include "text/text_table.h"
#include "ui/eds_pickers.h"

namespace tessellor::ui {
namespace {

constexpr char kImportButton[] = "Btn_ImportEds";

void translateImportButton(QWidget& dialog) {
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(kImportButton));
    button->setText(uiTexts().text(texts::kImportButton));
    button->setToolTip(uiTexts().text(texts::kImportButtonHint));
}

}  // namespace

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

void TFSet_PDO_Access::addOwnButtons() {
    connect(addButton(kImportButton), &QPushButton::clicked, this,
            &TFSet_PDO_Access::Btn_ImportEdsClick);
}

void TFSet_PDO_Access::retranslate() {
    TableEditorDialog::retranslate();
    translateImportButton(*this);
}

void TFSet_PDO_Access::Btn_ImportEdsClick() {
    TFImport_EDS_PDO picker(pdos(), messenger_, this);
    if (picker.exec() == QDialog::Accepted)
        refreshAll();
}

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(const ProgramSettings& settings,
                                                 Messenger& messenger, QWidget* parent)
    : TableEditorDialog(
          std::make_unique<SdoClientEditor>(),
          {"TFSet_SDO_Client_Access", 2700, QSize(863, 337), true, {"SDO_Read", "SDO_Write"}},
          settings, messenger, parent) {}

void TFSet_SDO_Client_Access::addOwnButtons() {
    connect(addButton(kImportButton), &QPushButton::clicked, this,
            &TFSet_SDO_Client_Access::Btn_ImportEdsClick);
}

void TFSet_SDO_Client_Access::retranslate() {
    TableEditorDialog::retranslate();
    translateImportButton(*this);
}

void TFSet_SDO_Client_Access::Btn_ImportEdsClick() {
    TFImport_EDS_SDO picker(requests(), messenger_, this);
    if (picker.exec() == QDialog::Accepted)
        refreshAll();
}

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(const ProgramSettings& settings,
                                                 Messenger& messenger, QWidget* parent)
    : TableEditorDialog(
          std::make_unique<SdoServerEditor>(),
          {"TFSet_SDO_Server_Access", 2800, QSize(749, 337), true, {"SDO_Read", "SDO_Write"}},
          settings, messenger, parent) {}

}  // namespace tessellor::ui
