#pragma once

#include <vector>

#include "editors/eds_import.h"
#include "editors/pdo_editor.h"
#include "editors/sdo_client_editor.h"
#include "eds/eds_pdos.h"
#include "ui/eds_picker_dialog.h"

class QComboBox;
class QSpinBox;

namespace tessellor::ui {

// Picks objects of a remote device for the SDO client tables: readable ones become SDO Read
// rows, writable ones SDO Write rows, read-write ones go where the user says.
class TFImport_EDS_SDO : public EdsPickerDialog {
    Q_OBJECT

  public:
    TFImport_EDS_SDO(SdoClientEditor& editor, Messenger& messenger, QWidget* parent = nullptr);
    // Positions the project's other files use, which imported rows leave free.
    void leaveFree(const device::PositionsInUse& elsewhere) { elsewhere_ = elsewhere; }

  protected:
    void fillTree() override;
    Status importTicked() override;
    std::vector<PlannedVariable> plannedVariables() const override;
    QSet<QString> variableNamesTaken() const override;

  private:
    // The ticked objects and the table each goes to.
    std::vector<SdoImport::Item> tickedObjects() const;

    SdoClientEditor& editor_;
    device::PositionsInUse elsewhere_;
    QComboBox* readWrite_ = nullptr;
    QSpinBox* pollTime_ = nullptr;
    QSpinBox* timeOut_ = nullptr;
};

// Picks PDOs of a remote device for the PDO tables: what it transmits the converter receives,
// what it receives the converter transmits.
class TFImport_EDS_PDO : public EdsPickerDialog {
    Q_OBJECT

  public:
    TFImport_EDS_PDO(PdoEditor& editor, Messenger& messenger, QWidget* parent = nullptr);
    // Positions the project's other files use, which imported rows leave free.
    void leaveFree(const device::PositionsInUse& elsewhere) { elsewhere_ = elsewhere; }

  protected:
    void fillTree() override;
    Status importTicked() override;
    std::vector<PlannedVariable> plannedVariables() const override;
    QSet<QString> variableNamesTaken() const override;

  private:
    // The ticked PDOs, each with its index in pdos_.
    std::vector<std::pair<int, const eds::EdsPdo*>> tickedPdos() const;

    PdoEditor& editor_;
    device::PositionsInUse elsewhere_;
    std::vector<eds::EdsPdo> pdos_;
    QSpinBox* timeOut_ = nullptr;
    QSpinBox* sendTime_ = nullptr;
};

}  // namespace tessellor::ui
