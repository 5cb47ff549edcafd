// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

// An empty control bar: a strip in the window's background colour with a tile bevel on its
// edges (a raised outer edge around a sunken inner one: QFrame's raised box), used as a
// separator between parts of a window. Takes no focus.
namespace platform {

class ControlBar : public QFrame {
    Q_OBJECT
public:
    explicit ControlBar(QWidget* parent = nullptr);
};

} // namespace platform
