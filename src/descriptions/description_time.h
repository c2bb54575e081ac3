#pragma once

#include <QDateTime>

namespace tessellor {

// The instant written into generated files: SOURCE_DATE_EPOCH (seconds since 1970) in UTC when
// that variable holds a number of seconds the calendar can show, so that builds are
// reproducible; otherwise the local time now.
QDateTime descriptionTime();

}  // namespace tessellor
