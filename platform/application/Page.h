// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace platform {

// In a browser the program is one part of a page (Page_wasm.cpp; only a browser has it).

// Tab from a window's last control and Shift+Tab from its first leave the program for the rest
// of the page (its links), as they leave any other part of it, instead of going round the
// window's controls for ever. The page moves the keyboard on; coming back, the window's
// controls have it where they left it.
void LetTabLeaveTheProgram(QApplication& app);

// When the application quits, the program ends in the page too (the page's loader is told, and
// says so): a page's program otherwise lives on with no window after its event loop stops.
void EndWithTheApplication(QApplication& app);

} // namespace platform
