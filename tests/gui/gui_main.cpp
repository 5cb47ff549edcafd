// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Brings up Qt once for the whole gui suite, with the look and timing the program uses.
#include "Application.h"

#include <QApplication>
#ifdef Q_OS_WIN
#include <QtGui/private/qwindowsguieventdispatcher_p.h>
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The suite runs without a display; CTest sets this too, but a test listing run by hand
    // should not need it. The Windows build has the minimal platform instead of the offscreen
    // one: its Qt is built without FreeType, which the offscreen platform draws text with.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
#ifdef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
#else
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    }
#ifdef Q_OS_WIN
    // The minimal platform's event loop on Windows is Qt Core's, which never hands on what the
    // platform reports (a window activated, say); the program's own, Qt's Windows one, does.
    QCoreApplication::setEventDispatcher(new QWindowsGuiEventDispatcher);
#endif
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    platform::Initialize(app);
    return RUN_ALL_TESTS();
}
