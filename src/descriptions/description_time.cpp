/*
 * Chooses the instant that generated description files carry, preferring SOURCE_DATE_EPOCH over
 * the clock.
 */
#include "descriptions/description_time.h"

#include "base/integer_text.h"

namespace tessellor {

QDateTime descriptionTime() {
    const QString epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH");
    // A negative or unreadable number falls back to the current local time.
    if (const std::optional<std::int64_t> seconds = readInt64(epoch); seconds && *seconds >= 0) {
        const QDateTime instant = QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC);
        if (instant.isValid())
            return instant;
    }
    return QDateTime::currentDateTime();
}

}  // namespace tessellor
