#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window stands on Windows, in the system's own terms.
namespace platform {

// At the window's first showing, puts its window rectangle (what GetWindowRect reports, the
// frame included) with its top-left corner at `framePosition`.
//
// Qt places a window so that the visible part of its frame starts at the position it is given:
// on Windows 10 and 11 a window's rectangle also holds invisible resize borders left, right and
// below the visible frame, and Qt allows for them by placing the rectangle further left by
// their width, which it takes to be SM_CXSIZEFRAME + SM_CXPADDEDBORDER for the screen's DPI
// (8 px at 96 dpi on Windows 10 and 11; 4 px under Wine, which draws no invisible borders at
// all). The program's windows were designed as window rectangles, the way the desktop they
// were made for places them: the rectangle stands exactly where designed, and on Windows 10 and
// 11 the visible frame then begins the width of those borders inside it.
void PlaceWindowRectOnFirstShow(QWidget& window, QPoint framePosition);

// The window's rectangle (GetWindowRect) in Qt's logical coordinates: the whole window, frame
// and all, where Qt's frameGeometry() leaves out the borders it takes to be invisible (under
// Wine they are not).
QRect WindowRect(const QWidget& window);

} // namespace platform
