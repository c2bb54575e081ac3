#pragma once

#include <QLocale>
#include <QStringView>
#include <optional>

namespace tessellor {

// Reads a decimal number as a single-precision value, rounded once from the decimal text to the
// nearest float. The text is read with `locale`'s decimal separator and without group
// separators; one that fails there but is a plain C-locale number ("1.5") is read as that, so
// that a project gives the same value on every machine. Surrounding blanks are ignored; "inf"
// and "nan" are not numbers.
std::optional<float> readFloat32(QStringView text, const QLocale& locale = QLocale());

}  // namespace tessellor
