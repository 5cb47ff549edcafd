// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// The pieces of a window description that Designer's .ui format cannot say by itself, carried
// as dynamic properties on the widgets and applied once after setupUi():
//
//   pixelSize        int      character height of the widget's font in pixels
//   bold             bool     the widget's font is bold
//   textColor        string   colour of the widget's text
//   backgroundColor  string   background of a window
//
// Colours are given by name (see ColorByName), so a description says "clBtnShadow" and the
// window follows the desktop's palette rather than a fixed value. The size and the weight are
// applied together, once: a text box lays out its text again at every change of font, and each
// size and weight it passes through is a font loaded for nothing.
//
// It also applies the platform's conventions to every control: a tooltip stays up for the
// platform's 2.5 seconds, a text box's cursor is shown over its text, not only its frame, and a
// swipe on a touch screen scrolls a text box.
namespace platform {

// The designed font, MS Sans Serif, is not on Linux. Liberation Sans has the metrics of the
// font the layout was checked with on Linux; the rest are ordered fallbacks.
QFont BaseFont(int pixelSize);

#ifdef Q_OS_WASM
// Makes the designed fonts available in a browser page, which has none of its own: Liberation
// Sans, regular and bold, built into the program (Fonts_wasm.cpp). Before any window. A
// desktop has its installed fonts (fonts-liberation2 on Debian, Arial on Windows: BaseFont's
// fallback), and there is no such call.
void LoadDesignedFonts();
#endif

void ApplyDesign(QWidget& root);

// The named colours of the original design: fixed ones (clMoneyGreen, clMaroon) and the
// system's (clBtnShadow, clBtnFace, clWindow, clWindowText) taken from the application's
// palette. Anything else is read as a colour name or "#rrggbb"; invalid if it is neither.
QColor ColorByName(const QString& name);

// The windows' base font: the designed 11-pixel character height.
inline constexpr int BasePixelSize = 11;

// Menus and tooltips use the desktop's usual size rather than a window's designed one.
inline constexpr int MenuPixelSize = 12;

inline constexpr int ToolTipWakeUpMs = 500;
inline constexpr int ToolTipDurationMs = 2500;

} // namespace platform
