#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <vector>

#include "text/message.h"

namespace tessellor::image {

// A device image decoded field by field, and what in it the device could not load.
struct Inspection {
    // "parameterBlock", "canopen" (the six tables) and "ethercat" (header and both directions);
    // a part that the bytes do not hold in full is left out.
    QJsonObject image;
    // A block or region of the wrong size, a block sum that does not match, a count beyond its
    // table, an address outside the EtherCAT section. Empty for a sound image.
    std::vector<Message> problems;
};

// Decodes the parameter block (bank1.bin) and the table region (bank2.bin). Nothing is read past
// the end of either, nor beyond the room the device gives the table region; every address is
// followed only when what it points at lies inside the EtherCAT section. The sizes are those of
// the files the bytes were read from, which may be longer than what was read of them; -1 stands
// for the size of the bytes.
Inspection inspectImage(const QByteArray& parameterBlock, const QByteArray& tableRegion,
                        qint64 blockFileSize = -1, qint64 regionFileSize = -1);

}  // namespace tessellor::image
