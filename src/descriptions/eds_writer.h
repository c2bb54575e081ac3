#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "descriptions/description_file.h"
#include "descriptions/eds_content.h"
#include "project/project_store.h"

namespace tessellor {

// "MM-DD-YYYY".
QString edsDateText(QDate date);
// "hh:mm" with "AM" or "PM"; 12:00 is "12:00AM" and 12:01 to 12:59 are "00:01PM" to "00:59PM".
QString edsTimeText(QTime time);

// The CANopen EDS text of `content`, stamped with the date and time of `when`: ASCII, CR LF.
QByteArray edsText(const EdsContent& content, const QDateTime& when);

// Reads the project's PDO and SDO server files and builds the EDS.
Generated generateEds(const ProjectFiles& files, const QDateTime& when);

}  // namespace tessellor
