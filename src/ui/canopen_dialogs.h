#pragma once

#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "editors/sdo_server_editor.h"
#include "ui/table_editor_dialog.h"

namespace tessellor::ui {

// The PDO editor: Receive PDO and Transmit PDO.
class TFSet_PDO_Access : public TableEditorDialog {
    Q_OBJECT

  public:
    TFSet_PDO_Access(const ProgramSettings& settings, Messenger& messenger,
                     QWidget* parent = nullptr);

    PdoEditor& pdos() { return static_cast<PdoEditor&>(model_); }
    // Import from EDS: the picker of the remote device's PDOs, then both tables shown anew.
    void Btn_ImportEdsClick();

  protected:
    void addOwnButtons() override;
    void retranslate() override;
};

// The SDO client editor: SDO Read and SDO Write requests.
class TFSet_SDO_Client_Access : public TableEditorDialog {
    Q_OBJECT

  public:
    TFSet_SDO_Client_Access(const ProgramSettings& settings, Messenger& messenger,
                            QWidget* parent = nullptr);

    SdoClientEditor& requests() { return static_cast<SdoClientEditor&>(model_); }
    // Import from EDS: the picker of the remote device's objects, then both tables shown anew.
    void Btn_ImportEdsClick();

  protected:
    void addOwnButtons() override;
    void retranslate() override;
};

// The SDO server editor: SDO in Read and SDO in Write objects.
class TFSet_SDO_Server_Access : public TableEditorDialog {
    Q_OBJECT

  public:
    TFSet_SDO_Server_Access(const ProgramSettings& settings, Messenger& messenger,
                            QWidget* parent = nullptr);

    SdoServerEditor& objects() { return static_cast<SdoServerEditor&>(model_); }
};

}  // namespace tessellor::ui
