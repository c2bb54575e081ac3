#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "editors/canopen_editor.h"
#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "editors/sdo_server_editor.h"
#include "map/data_map.h"
#include "ui/eds_picker_dialog.h"
#include "ui/table_editor_dialog.h"

class QAction;

namespace tessellor::ui {

// A CANopen table editor. The action "Positions of an EtherCAT variable…" (context menu of
// the grids, Ctrl+E) fills the current row's address cells, from the one under the cursor on,
// with the positions of saved EtherCAT variables of the table's array, chosen by name: one undo
// step, refused with a message when they run past the row.
class CanOpenDialog : public TableEditorDialog {
    Q_OBJECT

  public:
    // Picks some of `variables`, in order; none when the user cancels. Tests replace the picker.
    using VariableChooser = std::function<std::vector<data_map::VariableBytes>(
        const std::vector<data_map::VariableBytes>& variables, QWidget* parent)>;

    using TableEditorDialog::TableEditorDialog;

    void setVariableChooser(VariableChooser chooser) { chooseVariable_ = std::move(chooser); }
    void Act_Variable_PositionsClick();
    CanOpenEditor& canOpenModel() { return static_cast<CanOpenEditor&>(model()); }

  protected:
    void addOwnButtons() override;
    void retranslate() override;

  private:
    // Before OK writes: when the rows would leave a value fed by more than one row that the
    // saved project feeds from one, says which and asks whether to save all the same.
    bool confirmRouting(Messenger& messenger);

    QAction* variablePositions_ = nullptr;
    VariableChooser chooseVariable_;
};

// A table editor whose rows can come from a remote device's EDS: its button Import from EDS
// opens the editor's picker and shows the tables anew after an import.
class EdsImportingDialog : public CanOpenDialog {
    Q_OBJECT

  public:
    using CanOpenDialog::CanOpenDialog;

    void Btn_ImportEdsClick();

  protected:
    void addOwnButtons() override;
    void retranslate() override;
    virtual std::unique_ptr<EdsPickerDialog> makePicker() = 0;

  private:
    EdsPickerDialog::Defaults remembered_;
    std::set<int> importedNodes_;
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
class TFSet_SDO_Server_Access : public CanOpenDialog {
    Q_OBJECT

  public:
    TFSet_SDO_Server_Access(const ProgramSettings& settings, Messenger& messenger,
                            QWidget* parent = nullptr);

    SdoServerEditor& objects() { return static_cast<SdoServerEditor&>(model()); }
};

}  // namespace tessellor::ui
