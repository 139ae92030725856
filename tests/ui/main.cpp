// The window tests need one application object and no display: they run on the offscreen
// platform, so they behave the same on a desktop, on a build server and in a container. The view
// window's browser engine is prepared before the application exists, as the program does it.

#include <gtest/gtest.h>

#include "reports/WebEngineSetup.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the program keeps of the user's choices (the import's column assignments) goes to a
    // folder of this run, never to the user's own.
    const QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    ::testing::InitGoogleTest(&argc, argv);
    tavir::PrepareWebEngine();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
