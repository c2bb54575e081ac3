#pragma once

#include <QStringList>
#include <vector>

namespace tessellor {

// The program-wide row clipboard of the table editors: the texts of the data columns of the
// row copied last, and for each column whether its cell carried a check box ("Y"/"N" then).
struct CopyBuffer {
    QStringList texts;
    std::vector<bool> checkBoxColumns;
};

CopyBuffer& copyBuffer();

}  // namespace tessellor
