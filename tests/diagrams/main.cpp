// The diagram tests draw pages in the browser engine: offscreen, so they run the same on a
// desktop, a build server and in a container. As root the engine's sandbox cannot start.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <unistd.h>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
