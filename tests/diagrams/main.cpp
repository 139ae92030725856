// The diagram tests draw pages in the browser engine: offscreen, so they run the same on a
// desktop, a build server and in a container; the engine is prepared as the program prepares it.

#include "reports/WebEngineSetup.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    tavir::PrepareWebEngine();
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
