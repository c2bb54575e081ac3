#include <QApplication>

#include "app/program_folder.h"
#include "ui/box_messenger.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tessellor::ui::BoxMessenger messenger;
    tessellor::ui::MainWindow window(messenger, tessellor::programFolder());
    window.show();
    return app.exec();
}
