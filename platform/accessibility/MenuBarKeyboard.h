// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMenuBar;

// The keyboard on a menu bar as the desktop the program was designed for has it, with or
// without mnemonics: F10 or a lone Alt puts the keyboard on the bar with its first item
// highlighted; Left and Right move along it; Enter, Space or Down choose the highlighted item;
// Escape (or F10 again) leaves the bar and gives the focus back to where it was.
//
// Qt's menu bar already has that keyboard mode and enters it on a lone Alt; what it lacks is
// F10, and Down on an item without a submenu. The highlight itself is drawn by the platform's
// style (see Application.cpp).
namespace platform {

class MenuBarKeyboard : public QObject {
    Q_OBJECT
public:
    // Lives as long as the bar; installs itself on the bar and a shortcut on its window.
    explicit MenuBarKeyboard(QMenuBar& bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The same as a lone Alt press: enters the bar's keyboard mode, or leaves it.
    static void ToggleKeyboardMode(QMenuBar& bar);

    QMenuBar& bar_;
};

} // namespace platform
