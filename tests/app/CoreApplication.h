#pragma once

#include <QCoreApplication>

namespace tavir {

// The event loop that local sockets need; created once for the whole test program.
inline void EnsureCoreApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "app_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
}

} // namespace tavir
