#pragma once

#include <optional>
#include <vector>

#include "map/data_map.h"

class QWidget;

namespace tessellor::ui {

// Asks which of `variables` gives its positions: a list of names with their first position and
// size, OK and Cancel. Nothing when the user cancels.
std::optional<data_map::VariableBytes> pickVariable(
    const std::vector<data_map::VariableBytes>& variables, QWidget* parent);

}  // namespace tessellor::ui
