// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace platform {

// In a browser the program is one part of a page: Tab from a window's last control and
// Shift+Tab from its first leave the program for the rest of the page (its links), as they
// leave any other part of it, instead of going round the window's controls for ever. The
// browser moves the keyboard on; coming back, the window's controls have it where they left
// it. Only a browser has it (PageKeyboard_web.cpp).
void LetTabLeaveTheProgram(QApplication& app);

} // namespace platform
