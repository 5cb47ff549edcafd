// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window stands, frame and all, in the system's own terms: source files per system,
// chosen by the build (WindowRect.cpp, Qt's frame; WindowRect_win.cpp; PlaceOnFirstShow.cpp
// for Windows and the browser, which define HAVE_PLACE_ON_FIRST_SHOW: on X11 there is nothing
// to do).
namespace platform {

// The window's rectangle, its frame included, in Qt's logical coordinates. On Windows that is
// what GetWindowRect reports: Qt's frameGeometry() leaves out the resize borders it takes to be
// invisible (under Wine they are not). On X11 it is the frame as the window system last told
// it: QWidget's own copy of the frame's margins can still be the unframed window's. In a
// browser it is the frame Qt draws itself, its title bar included.
QRect WindowRect(const QWidget& window);

// At the window's first showing, puts its rectangle (WindowRect) with its top-left corner at
// `framePosition`.
//
// On Windows 10 and 11 a window's rectangle also holds invisible resize borders left, right
// and below the visible frame. Qt places a window so that the visible part of its frame starts
// at the position it is given, allowing for those borders by placing the rectangle further left
// by their width, which it takes to be SM_CXSIZEFRAME + SM_CXPADDEDBORDER for the screen's DPI
// (Wine draws no invisible borders at all). The program's windows were designed as window
// rectangles, the way the desktop they were made for places them: the rectangle stands exactly
// where designed, and on Windows 10 and 11 the visible frame then begins the width of those
// borders inside it. In a browser, Qt's move() of a window not yet shown places its client
// area, and the frame would stand its title bar higher. On X11, Qt's move() of a window not yet
// shown already places its frame, and there is no such call.
void PlaceWindowRectOnFirstShow(QWidget& window, QPoint framePosition);

} // namespace platform
