// Writes the program's icon for the desktop's icon theme: tessellor-icons OUTPUT_FOLDER SIZE...
// gives OUTPUT_FOLDER/<size>x<size>/apps/tessellor.png for each size and the scalable
// OUTPUT_FOLDER/scalable/apps/tessellor.svg. Runs without a display.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "ui/icons.h"
#include "ui/scalable_logo.h"

namespace {

// The logo's SVG bytes go to OUTPUT_FOLDER/scalable/apps/tessellor.svg; a missing folder is
// created first.
bool writeScalable(const QString& outputFolder) {
    const QString folder = outputFolder + QStringLiteral("/scalable/apps");
    QFile file(folder + QStringLiteral("/tessellor.svg"));
    const QByteArray svg = tessellor::ui::scalableLogo();
    // Any of three failures lands on the error below: the folder cannot be made, the file cannot
    // be opened, or fewer bytes are written than the SVG holds.
    if (QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size())
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // This is set before QGuiApplication is constructed, because the platform is chosen then; the
    // offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // argv[0] counts as an argument, so a folder and one size make three.
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: tessellor-icons OUTPUT_FOLDER SIZE...\n");
        return 2;
    }
    for (const QString& sizeText : arguments.mid(2)) {
        // toInt gives 0 for text that is not a number, so "abc" fails the size test below and ends
        // the run with code 1.
        const int size = sizeText.toInt();
        // Both %2 take the size: folder "out" and size 48 give out/48x48/apps.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[1]).arg(size);
        const QString path = folder + QStringLiteral("/tessellor.png");
        if (size <= 0 || !QDir().mkpath(folder) ||
            !tessellor::ui::picture(tessellor::ui::Picture::Logo, size).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    // The scalable icon is written only after every PNG has succeeded.
    return writeScalable(arguments[1]) ? 0 : 1;
}
