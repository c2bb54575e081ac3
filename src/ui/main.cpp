#include <QApplication>

#include "app/program_folder.h"
#include "ui/box_messenger.h"
#include "ui/font_preload.h"
#include "ui/icons.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    tessellor::ui::FontPreload fonts;
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("tessellor"));
    QApplication::setWindowIcon(tessellor::ui::icon(tessellor::ui::Picture::Logo, 64));
    tessellor::ui::BoxMessenger messenger;
    tessellor::ui::MainWindow window(messenger, tessellor::programFolder());
    window.show();
    return app.exec();
}
