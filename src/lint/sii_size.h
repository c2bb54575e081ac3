#pragma once

#include "descriptions/esi_content.h"

namespace tessellor::lint {

// The bytes of the EEPROM image (SII) that a master's tool builds from the ESI: the 128-byte
// header, then the categories, each a 4-byte head and its data in whole words: the strings,
// the general data, the FMMUs, the SyncManagers, the two distributed-clock operation modes and
// one category per PDO, and the closing word.
int siiImageBytes(const EsiContent& content);

}  // namespace tessellor::lint
