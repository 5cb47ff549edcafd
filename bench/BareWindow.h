// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QWidget>

#include <memory>

// The baseline the start-up figures are measured against: the least a Qt program can show that
// looks like the main window. A window of the same size and place, the same background, and a
// menu bar with three items; no controls, no fonts of its own, no resources.
inline std::unique_ptr<QMainWindow> MakeBareWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("bare window"));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(192, 220, 192));
    window->setPalette(palette);
    QMenuBar* bar = window->menuBar();
    bar->setNativeMenuBar(false);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    bar->setPalette(barPalette);
    for (const char* caption : {"Код программы", "Об авторе", "Выход"}) {
        bar->addAction(QString::fromUtf8(caption));
    }
    auto* client = new QWidget;
    client->setFixedSize(728, 334);
    window->setCentralWidget(client);
    window->move(258, 128);
    return window;
}
