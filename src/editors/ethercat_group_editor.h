#pragma once

#include <QString>
#include <array>
#include <vector>

#include "editors/table_editor.h"
#include "project/project_layouts.h"

namespace tessellor {

// A group of EtherCAT variables: the next `Num_Var` enabled variables of its direction.
struct TGroup {
    QString Name;
    qint32 Num_Var = 0;
};

// Group lists of both directions, Slave To Master first.
using GroupLists = std::array<std::vector<TGroup>, 2>;

// Reads EtherCAT_Slave_Group.xml as the variable editor needs it: a count that is not a number
// counts as 0. A missing file gives empty lists; an unreadable one gives why.
Result<GroupLists> readGroupLists(const QString& path);

// The model of the group editor (EtherCAT_Slave_Group.xml): two tables of 16 groups.
class EtherCatGroupEditor : public TableEditor {
  public:
    static constexpr int kSlaveToMaster = project::kSlaveToMaster;
    static constexpr int kMasterToSlave = project::kMasterToSlave;
    static constexpr int kGroups = project::kEtherCatSlaveGroupFile.sections[0].capacity;
    static constexpr int kMaxVariables = project::kEtherCatSlaveFile.sections[0].capacity;
    enum Column { kGroupName = 1, kNumVariables = 2, kMnemonic = 3 };

    EtherCatGroupEditor();

    std::optional<TableFailure> validate() const override;

  protected:
    QString filePath(const ProjectFiles& files) const override;
};

}  // namespace tessellor
