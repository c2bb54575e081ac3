#pragma once

#include <array>
#include <vector>

#include "app/files_together.h"
#include "editors/canopen_editor.h"
#include "editors/variable_moves.h"
#include "project/project_layouts.h"
#include "project/project_store.h"
#include "text/message.h"

namespace tessellor {

// The CANopen rows that address the EtherCAT variables, made to follow a new layout of them.
struct FollowedRoutes {
    // One table whose rows the new layout touches.
    struct TableChange {
        const project::FileLayout* file;
        int section;
        int rows = 0;  // rows whose addresses move
        std::vector<CanOpenEditor::LostAddress> lost;
    };
    std::vector<TableChange> tables;
    // The new content of each file whose addresses move, by file name.
    NamedFiles files;

    int rowsMoved() const;
    bool anyLost() const;
};

// Moves the addresses of the project's PDO, SDO client and SDO server rows with `moves`: [0]
// for the array the Slave To Master variables lie in, [1] for Master To Slave. Nothing is
// written. A file that cannot be read is left as it is; the project check reports it.
FollowedRoutes followRoutes(const ProjectFiles& files, const std::array<ByteMoves, 2>& moves);

// What the user is asked before the variables are saved: which rows would follow, which
// addresses point at bytes no variable holds as before, and whether to move them (Yes) or keep
// the numbers (No). With no row to move: the lost addresses, and whether to save all the same.
Message followQuestion(const FollowedRoutes& routes);

}  // namespace tessellor
