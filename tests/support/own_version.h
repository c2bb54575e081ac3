#pragma once

#include <QByteArray>

#include "base/identity.h"

namespace tessellor::testing {

// The comment the program writes after the root element of every project file.
inline const QByteArray kVersionComment =
    "<!--SW_VERSION = " + QByteArray(identity::kSoftwareVersion) + "-->";

// The version service's answer naming the program's own version ("VER. 1.005"), or the one
// `later` releases after it.
inline QByteArray versionAnswer(int later = 0) {
    const int version = QByteArray(identity::kSoftwareVersion).replace('.', "").toInt() + later;
    return "VER. " + QByteArray::number(version / 1000) + '.' +
           QByteArray::number(version % 1000).rightJustified(3, '0');
}

}  // namespace tessellor::testing
