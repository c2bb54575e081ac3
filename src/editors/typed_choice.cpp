#include "editors/typed_choice.h"

namespace tessellor {

// Returns the index of the entry that equals the typed text, ignoring case, as soon as one is
// found; otherwise the only entry it begins.
int typedChoice(const QStringList& choices, QStringView typed) {
    if (typed.isEmpty())
        return -1;
    int begun = -1;
    int begunCount = 0;
    for (int index = 0; index < choices.size(); ++index) {
        const QString& choice = choices[index];
        if (choice.compare(typed, Qt::CaseInsensitive) == 0)
            return index;
        if (choice.startsWith(typed, Qt::CaseInsensitive)) {
            begun = index;
            ++begunCount;
        }
    }
    // If "In" begins Int8 and Int16, begunCount is 2, so the result is -1.
    return begunCount == 1 ? begun : -1;
}

}  // namespace tessellor
