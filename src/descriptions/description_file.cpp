#include "descriptions/description_file.h"

#include <QDir>

#include "app/safe_write.h"
#include "text/text_indices.h"

namespace tessellor {

Status writeGenerated(const QString& path, const Generated& generated) {
    if (!generated)
        return generated.error();
    const QString reason = writeFileAtomically(path, *generated);
    if (reason.isEmpty())
        return {};
    return Message(texts::kCannotWriteFile)
        .value(QDir::toNativeSeparators(path))
        .text(texts::kReasonSeparator)
        .value(reason);
}

}  // namespace tessellor
