// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPoint>
#include <QRect>

// The two kinds of window the program has. Both share one style: a fixed size, a title bar
// with the window menu and the close button only, the outer frame at its designed place on
// the screen, and the look the window description gives (ApplyDesign).
namespace platform {

// Applies the shared window style to a window whose client area already has its final size.
// The outer frame's top-left corner goes to framePosition, as long as the whole window fits
// on the screen there (KeepOnScreen).
void ApplyFormStyle(QWidget& window, QPoint framePosition);

// Where a window's frame goes: where it is (`frame`) when it lies wholly inside `available`,
// and otherwise the least distance away that puts it wholly inside; a frame larger than the
// area keeps its top-left corner (the title bar) inside. Returns the frame's top-left corner.
QPoint PlaceInside(const QRect& frame, const QRect& available);

class Announcer;

// The program's main window. Closing it, by any means, ends the application. Its menu bar
// works from the keyboard (MenuBarKeyboard).
class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);

    // Has a screen reader speak `message` without moving the keyboard focus: for a result that
    // appears away from the control the user is on.
    void Announce(const QString& message);

protected:
    // Call at the end of the derived constructor, after setupUi(): fixes the client area
    // below the menu bar at the central widget's designed size.
    void FinishDesign(QPoint framePosition);
    void closeEvent(QCloseEvent* event) override;

private:
    Announcer* announcer_ = nullptr;
};

// A secondary window: created once, shown modally on request, hidden (never destroyed) when
// the user closes it, so whatever the user did in it is still there the next time.
class ModalForm : public QDialog {
    Q_OBJECT
public:
    explicit ModalForm(QWidget* parent = nullptr);

    // Shows the window; the other windows take no input until it is closed. On the desktop it
    // returns when the window is closed, with its result; in a browser, whose page cannot wait
    // inside a call, at once, with 0 (ShowModal.cpp, ShowModal_wasm.cpp).
    int ShowModal();

    // Ends the modal showing with result `r` by hiding the window: the native window stays, as
    // does everything the user changed in it, and the place the user moved it to.
    void done(int r) override;

protected:
    void FinishDesign(QPoint framePosition);
    // The close button, the window menu or Alt+F4: the same as Escape.
    void closeEvent(QCloseEvent* event) override;
};

// How assistive tools see the windows: a secondary window as a modal dialog. Installed with
// the platform's look (ApplyPlatformLook).
void InstallFormsAccessibility();

} // namespace platform
