#pragma once

#include <QApplication>

namespace tessellor::testing {

// The one QApplication of a widget test executable, created on first use. Widget tests call
// it in SetUp; the platform is chosen by QT_QPA_PLATFORM (offscreen under CTest).
inline QApplication& widgetApplication() {
    static int argc = 1;
    static char name[] = "tessellor-tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

}  // namespace tessellor::testing
