/*
 * Turns file read and write failures into Messages of text indices and values, so the words follow
 * the language in force when the message is shown. Paths are shown with the platform's separators.
 */
#include "text/file_messages.h"

#include <QDir>

#include "text/text_indices.h"

namespace tessellor {
namespace {

// Gives text + path + kReasonSeparator + reason. For example, with kCannotReadFile it gives
// "Error! Cannot read the file a.xml : " followed by the parts of the reason.
Message fileMessage(int text, const QString& path, const Message& reason) {
    return Message(text)
        .value(QDir::toNativeSeparators(path))
        .text(texts::kReasonSeparator)
        .append(reason);
}

}  // namespace

Message fileReadReason(const FileReadFailure& failure, qint64 maxSize) {
    switch (failure.kind) {
        case FileReadFailure::kRead:
            // A plain read failure gives an empty reason, so the sentence ends at the separator.
            return {};
        case FileReadFailure::kNotRegular:
            return Message(texts::kNotRegularFile);
        case FileReadFailure::kDanglingLink:
            return Message(texts::kDanglingLink)
                .value(QDir::toNativeSeparators(failure.systemReason));
        case FileReadFailure::kTooLarge:
            return Message(texts::kFileTooLarge).value(maxSize);
        case FileReadFailure::kSystem:
            break;
    }
    // kSystem shows the system's own words as a value, untranslated.
    return Message().value(failure.systemReason);
}

Message unreadableFileMessage(const QString& path, const Message& reason) {
    return fileMessage(texts::kCannotReadFile, path, reason);
}

Message unwritableFileMessage(const QString& path, const Message& reason) {
    return fileMessage(texts::kCannotWriteFile, path, reason);
}

Message unwritableFileMessage(const QString& path, const QString& reason) {
    return unwritableFileMessage(path, Message().value(reason));
}

}  // namespace tessellor
