#pragma once

#include <QByteArray>
#include <QString>

#include "text/result.h"

namespace tessellor::update {

// The update options, in the order of the dialog's option list.
enum UpdateOption { kFirmwareAndConfiguration = 0, kFirmware = 1, kConfiguration = 2 };

bool includesFirmware(int option);
bool includesConfiguration(int option);

// What the parameter file tells the updater: the device, what to write, and the full paths of
// the firmware image and of the two image files.
struct UpdateParameters {
    QString address;  // as typed, the four parts joined by "."
    int option = kFirmwareAndConfiguration;
    bool readBack = true;
    QString firmware;
    QString bank1;
    QString bank2;
};

// The bytes of the parameter file: one root element, UTF-8, no declaration, no indentation.
QByteArray updateParameterFileBytes(const UpdateParameters& parameters);

// Writes the parameter file whole at `path`. A failure holds the message naming the file.
Status Compile_XML_Parameter_New_Boot(const UpdateParameters& parameters, const QString& path);

}  // namespace tessellor::update
