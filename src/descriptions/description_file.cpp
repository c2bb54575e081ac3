#include "descriptions/description_file.h"

#include "app/safe_write.h"
#include "text/file_messages.h"

namespace tessellor {

Status writeGenerated(const QString& path, const Generated& generated) {
    if (!generated)
        return generated.error();
    const QString reason = writeFileAtomically(path, *generated);
    if (reason.isEmpty())
        return {};
    return unwritableFileMessage(path, Message().value(reason));
}

}  // namespace tessellor
