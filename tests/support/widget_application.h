#pragma once

#include <QApplication>

namespace tessellor::testing {

// The one QApplication of a widget test executable, created on first use. Widget tests call
// it in SetUp; the platform is chosen by QT_QPA_PLATFORM (offscreen under CTest). It is never
// destroyed: tearing it down among the other static objects at exit crashes.
// The session's locale is cleared first: a first start then shows English whatever the locale of
// the one who runs the tests.
inline QApplication& widgetApplication() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        qunsetenv(variable);
    static int argc = 1;
    static char name[] = "tessellor-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

}  // namespace tessellor::testing
