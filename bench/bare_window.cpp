// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bare window alone, as a program of its own: the baseline of the start-up figures.
#include "BareWindow.h"

int main(int /*argc*/, char** argv) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const std::unique_ptr<QMainWindow> window = MakeBareWindow();
    // As the program shows its main window: at its size, also where the platform would show it
    // full screen (a browser page).
    window->showNormal();
    return QApplication::exec();
}
