#include <QApplication>
#include <QLabel>

#include "app/identity.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QString::fromLatin1(tessellor::identity::kMainWindowTitle));
    window.setWindowTitle(QString::fromLatin1(tessellor::identity::kMainWindowTitle));
    window.show();
    return app.exec();
}
