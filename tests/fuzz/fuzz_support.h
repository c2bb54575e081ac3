#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "text/message.h"

// What the fuzz targets share. Each target is built twice: with libFuzzer, which calls
// LLVMFuzzerTestOneInput with inputs it makes up, and with replay_main.cpp, which calls it with
// the saved inputs of tests/fuzz/corpus and tests/fuzz/crashes.
namespace tessellor::fuzz {

inline QByteArray inputBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A property that every input must keep. One that fails ends the process as a crash would, so
// that libFuzzer saves the input; the message says which property failed.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "fuzz property failed: %s\n", property);
        std::abort();
    }
}

// The property that nothing is in `messages`; when it fails, the messages are shown with it.
inline void requireNone(const std::vector<Message>& messages, const char* property) {
    for (const Message& message : messages)
        std::fprintf(stderr, "%s\n", qPrintable(message.render()));
    require(messages.empty(), property);
}

// One temporary folder for the life of the process, for the files a run writes; every run
// writes its files afresh. It is removed when the process ends normally.
inline const QTemporaryDir& scratchFolder() {
    static const QTemporaryDir folder;
    require(folder.isValid(), "a temporary folder can be made");
    return folder;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "a scratch file can be written");
    require(file.write(bytes) == bytes.size(), "a scratch file is written whole");
}

}  // namespace tessellor::fuzz
