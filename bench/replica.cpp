// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's three windows written directly in Qt, as a program of its own: a baseline of
// the start-up figures (see Replica.h).
#include "Replica.h"

int main(int /*argc*/, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    replica::PrepareApplication(app);
    const std::unique_ptr<QMainWindow> window = replica::MakeMainWindow();
    replica::MakeCodeWindow(window.get());
    replica::MakeAboutWindow(window.get());
    // As the program shows its main window: at its size, also where the platform would show it
    // full screen (a browser page).
    window->showNormal();
    return QApplication::exec();
}
