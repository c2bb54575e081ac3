/*
 * Starts the configurator. When terminalAnswer() returns text for the arguments, that text is
 * printed and the program exits before any Qt application exists. Otherwise it builds the
 * QApplication, sets the 64-pixel logo as the window icon, and runs the main window with a
 * message-box messenger and the program folder.
 */
#include <QApplication>
#include <QTextStream>

#include "app/program_folder.h"
#include "ui/box_messenger.h"
#include "ui/font_preload.h"
#include "ui/icons.h"
#include "ui/main_window.h"
#include "ui/program_options.h"

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    if (const std::optional<QString> answer = tessellor::ui::terminalAnswer(arguments)) {
        QTextStream(stdout) << *answer << Qt::endl;
        return 0;
    }
    tessellor::ui::FontPreload fonts;
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.kelvanor.tessellor"));
    QApplication::setWindowIcon(tessellor::ui::icon(tessellor::ui::Picture::Logo, 64));
    tessellor::ui::BoxMessenger messenger;
    tessellor::ui::MainWindow window(messenger, tessellor::programFolder());
    window.show();
    return app.exec();
}
