#pragma once

#include <QStringList>
#include <QStringView>

namespace tessellor {

// The entry of a drop-down cell that a typed text stands for, case aside: the entry it names,
// else the only entry it begins. -1 when it names none and begins none or several ("Int" of
// Int8, Int16 and Int32): such a text chooses nothing.
int typedChoice(const QStringList& choices, QStringView typed);

}  // namespace tessellor
