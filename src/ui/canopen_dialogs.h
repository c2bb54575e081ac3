#pragma once

#include <memory>

#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "editors/sdo_server_editor.h"
#include "ui/eds_picker_dialog.h"
#include "ui/table_editor_dialog.h"

namespace tessellor::ui {

// A table editor whose rows can come from a remote device's EDS: its button Import from EDS
// opens the editor's picker and shows the tables anew after an import.
class EdsImportingDialog : public TableEditorDialog {
    Q_OBJECT

  public:
    using TableEditorDialog::TableEditorDialog;

    void Btn_ImportEdsClick();

  protected:
    void addOwnButtons() override;
    void retranslate() override;
    virtual std::unique_ptr<EdsPickerDialog> makePicker() = 0;
};

// The PDO editor: Receive PDO and Transmit PDO.
class TFSet_PDO_Access : public EdsImportingDialog {
    Q_OBJECT

  public:
    TFSet_PDO_Access(const ProgramSettings& settings, Messenger& messenger,
                     QWidget* parent = nullptr);

    PdoEditor& pdos() { return static_cast<PdoEditor&>(model()); }

  protected:
    std::unique_ptr<EdsPickerDialog> makePicker() override;
};

// The SDO client editor: SDO Read and SDO Write requests.
class TFSet_SDO_Client_Access : public EdsImportingDialog {
    Q_OBJECT

  public:
    TFSet_SDO_Client_Access(const ProgramSettings& settings, Messenger& messenger,
                            QWidget* parent = nullptr);

    SdoClientEditor& requests() { return static_cast<SdoClientEditor&>(model()); }

  protected:
    std::unique_ptr<EdsPickerDialog> makePicker() override;
};

// The SDO server editor: SDO in Read and SDO in Write objects.
class TFSet_SDO_Server_Access : public TableEditorDialog {
    Q_OBJECT

  public:
    TFSet_SDO_Server_Access(const ProgramSettings& settings, Messenger& messenger,
                            QWidget* parent = nullptr);

    SdoServerEditor& objects() { return static_cast<SdoServerEditor&>(model()); }
};

}  // namespace tessellor::ui
