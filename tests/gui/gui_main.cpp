// Brings up Qt once for the whole gui suite, with the look and timing the program uses.
#include "Application.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The suite runs without a display; CTest sets this too, but a test listing run by hand
    // should not need it. The Windows build has the minimal platform instead of the offscreen
    // one: its Qt is built without FreeType, which the offscreen platform draws text with.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
#ifdef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "minimal");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::Initialize(app);
    return RUN_ALL_TESTS();
}
