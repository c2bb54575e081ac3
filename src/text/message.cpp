/*
 * Reduces a Message either to its first text index or to the words shown.
 */
#include "text/message.h"

namespace tessellor {

int Message::firstText() const {
    for (const Part& part : parts_) {
        if (const int* index = std::get_if<int>(&part))
            return *index;
    }
    // Also -1 when the message holds only values.
    return -1;
}

QString Message::render(const TextTable& table) const {
    QString result;
    for (const Part& part : parts_) {
        if (const int* index = std::get_if<int>(&part)) {
            // Indices are looked up in the table only now, so the language in force at render time
            // applies.
            result += table.text(*index);
        } else {
            // Values are added as they stand, untranslated and with no separator.
            result += std::get<QString>(part);
        }
    }
    return result;
}

}  // namespace tessellor
