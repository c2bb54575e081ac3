// Writes the built-in English texts as a language file: tessellor-english-lng OUTPUT.lng

#include <QString>
#include <cstdio>

#include "app/safe_write.h"
#include "text/language_file_writer.h"

int main(int argc, char* argv[]) {
    // Exactly one argument, the output path, is taken. A wrong count exits with 2 and a failed
    // write with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tessellor-english-lng OUTPUT.lng\n");
        return 2;
    }
    // The path is decoded from the local 8-bit encoding for Qt. The error message prints argv[1]
    // as given.
    const QString path = QString::fromLocal8Bit(argv[1]);
    const tessellor::Status written =
        tessellor::writeFileAtomically(path, tessellor::englishLanguageFile());
    if (!written) {
        std::fprintf(stderr, "tessellor-english-lng: %s: %s\n", argv[1],
                     qPrintable(written.error().render()));
        return 1;
    }
    return 0;
}
