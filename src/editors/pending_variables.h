#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "editors/ethercat_variable_editor.h"
#include "editors/import_variables.h"
#include "project/project_store.h"
#include "text/result.h"

namespace tessellor {

// The EtherCAT variables that imports into a CANopen editor made, kept until the editor's OK
// writes them with its own file. Each import is one step of the editor; the variables of an
// import whose step is undone are left out.
class PendingVariables {
  public:
    // The variable file with the variables of the imports so far, to which an import adds its
    // own before it is kept.
    class Draft {
      public:
        // Appends `variables` to the table of `direction` and lays it out anew; the position of
        // each new variable's first byte, or why they do not fit the table or would move a
        // variable of the file (one it keeps where its layout would not put it).
        Result<std::vector<int>> append(int direction, const std::vector<NewVariable>& variables);
        // The names the variables of both directions have, which new names must differ from.
        QSet<QString> names() const;

      private:
        friend class PendingVariables;
        explicit Draft(EtherCatVariableEditor variables) : variables_(std::move(variables)) {}
        EtherCatVariableEditor variables_;
        std::array<int, 2> added_{};
    };

    // Leaves out the variables of the imports whose step `isDone` says is not made.
    void prune(const std::function<bool(int)>& isDone);
    // A draft over the project's variable file (read at the first import) and the variables
    // kept so far; the reason when the file cannot be read.
    Result<Draft> draft(const ProjectFiles& files) const;
    // Keeps a draft's variables as those of the import made in step `step`.
    void keep(Draft draft, int step);

    bool empty() const { return imports_.empty(); }
    // The variable file with the variables kept.
    QByteArray fileBytes() const;
    // The variables with those kept, which are the rows not loaded from the file; none before
    // the first import.
    const EtherCatVariableEditor* variables() const { return variables_ ? &*variables_ : nullptr; }
    // Forgets every import, as after the file is written.
    void clear();
    // Starts from the variable file as `other` would write it, with no import of its own: for
    // imports into two editors that are written together.
    void startFrom(const PendingVariables& other);

  private:
    struct Import {
        int step;
        std::array<int, 2> rows;  // added to each direction's table
    };
    std::optional<EtherCatVariableEditor> variables_;
    std::vector<Import> imports_;
};

}  // namespace tessellor
