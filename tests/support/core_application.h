#pragma once

#include <QCoreApplication>

namespace tessellor::testing {

// The one QCoreApplication of a test executable without widgets whose tests need an event loop
// (timers), created on first use. Like widgetApplication, it is never destroyed.
inline QCoreApplication& coreApplication() {
    static int argc = 1;
    static char name[] = "tessellor-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    return *application;
}

}  // namespace tessellor::testing
