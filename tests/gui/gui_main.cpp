// Brings up Qt once for the whole gui suite, with the look and timing the program uses.
#include "Application.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The suite runs without a display; CTest sets this too, but a test listing run by hand
    // should not need it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::Initialize(app);
    return RUN_ALL_TESTS();
}
