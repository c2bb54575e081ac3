#pragma once

#include <optional>
#include <vector>

#include "map/data_map.h"

class QWidget;

namespace tessellor::ui {

// Asks which of `variables` give their positions: a list of names with their first position and
// size, in which several may be chosen, OK and Cancel. The chosen ones in the list's order; none
// when the user cancels.
std::vector<data_map::VariableBytes> pickVariables(
    const std::vector<data_map::VariableBytes>& variables, QWidget* parent);

}  // namespace tessellor::ui
