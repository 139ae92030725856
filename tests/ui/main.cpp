// The window tests need one application object and no display: they run on the offscreen
// platform, so they behave the same on a desktop, on a build server and in a container. The view
// window's browser engine is prepared before the application exists, as the program does it.

#include <gtest/gtest.h>

#include "reports/WebEngineSetup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    tavir::PrepareWebEngine();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
