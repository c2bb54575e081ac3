#include "descriptions/description_file.h"

#include <QFileInfo>

#include "app/safe_write.h"
#include "text/file_messages.h"
#include "text/text_indices.h"

namespace tessellor {

Status writeGenerated(const QString& path, const Generated& generated) {
    if (!generated)
        return generated.error();
    if (const QFileInfo target(path); target.exists() && !target.isFile())
        return unwritableFileMessage(path, Message(texts::kNotRegularFile));
    const QString reason = writeFileAtomically(path, *generated);
    if (reason.isEmpty())
        return {};
    return unwritableFileMessage(path, Message().value(reason));
}

}  // namespace tessellor
