#pragma once

#include <QApplication>

namespace tessellor::testing {

// Widget tests need one application object for the whole test program.
inline void ensureApplication() {
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace tessellor::testing
