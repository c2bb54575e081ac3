#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "editors/ethercat_group_editor.h"
#include "editors/table_editor.h"
#include "editors/variable_moves.h"
#include "project/project_layouts.h"
#include "project/variable_types.h"

namespace tessellor {

// The model of the variable editor (EtherCAT_Slave.xml): two check-box tables of 256
// variables, Slave To Master (with an initial value) and Master To Slave.
class EtherCatVariableEditor : public TableEditor {
  public:
    static constexpr int kSlaveToMaster = project::kSlaveToMaster;
    static constexpr int kMasterToSlave = project::kMasterToSlave;
    static constexpr int kVariables = project::kEtherCatSlaveFile.sections[0].capacity;
    static constexpr int kMaxLength = project::kMaxVariableLength;
    // Columns both directions share; the others depend on the direction.
    enum Column { kEnable = 1, kType = 2, kLength = 3, kName = 4 };
    static int initValueColumn(int direction) { return direction == kSlaveToMaster ? 5 : -1; }
    static int positionColumn(int direction) { return direction == kSlaveToMaster ? 6 : 5; }
    static int startBitColumn(int direction) { return positionColumn(direction) + 1; }
    static int groupColumn(int direction) { return positionColumn(direction) + 2; }

    // The ten type names in the order offered to the user.
    static const QStringList& VarType();

    EtherCatVariableEditor();

    // The type rule: fixes the Length of row `row` for type `selection`.
    void VarSetLength(int direction, const QString& selection, int row);
    // Byte positions and start bits of the variables of one direction.
    void Calc_Position_Bit(int direction);
    // Group names of one direction from its group list.
    void Show_Group(int direction);
    // Swaps row `row` with the row above or below; returns the new current row.
    int MoveRow_ASG(int direction, int row, bool moveUp);

    std::optional<TableFailure> validate() const override;
    // The failure of each row that fails, in the order validate finds them.
    std::vector<TableFailure> allFailures() const override;

    void cellChanged(int index, int row, int column) override;

    const GroupLists& groups() const { return groups_; }

    // The enabled variables of one direction where their Position and BitStart cells put them.
    std::vector<PlacedVariable> placedVariables(int direction) const;
    // Where the bytes of the variables as loaded lie now, each direction in its array.
    std::array<ByteMoves, 2> byteMovesSinceLoad() const;
    // The name of the first variable as loaded that no longer lies where the file put it (or
    // is gone); nothing when every one stays.
    std::optional<QString> movedSinceLoad() const;

  protected:
    void doInsertRow(int index, int row, Messenger& messenger) override;
    void doDeleteRow(int index, int row, Messenger& messenger) override;
    void doPasteRow(int index, int row, Messenger& messenger) override;
    QString filePath(const ProjectFiles& files) const override;
    void afterLoad(const ProjectFiles& files, std::vector<Message>& failures) override;
    // When the new layout moves bytes that CANopen rows address, asks whether they follow; Yes
    // writes the moved rows' files with the variables as one change.
    bool save(Messenger& messenger) override;

  private:
    // A failed check of one row: the column to correct and the check's own text.
    struct RowFailure {
        int column;
        Message message;
    };
    // The failures of the rows, the first only unless `all`.
    std::vector<TableFailure> failures(bool all) const;
    std::optional<RowFailure> sendingRowFailure(int row, const project::VariableType& type) const;
    std::optional<RowFailure> receivingRowFailure(int row, const project::VariableType& type) const;
    // The Length of an Array or String lies in 1..kMaxLength.
    bool lengthValid(int direction, int row) const;
    void refreshLayout(int direction);

    GroupLists groups_;
    // The variables where the loaded file put them, before they were laid out anew.
    std::array<std::vector<PlacedVariable>, 2> loadedLayout_;
};

// True when every character of `InitValue`, in upper case, is a hexadecimal digit.
bool CheckArraySting(const QString& InitValue);

}  // namespace tessellor
