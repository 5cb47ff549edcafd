#pragma once

class QString;
class QWidget;

namespace platform {

// Raises a UI Automation notification with `message` on `window`: what Narrator and NVDA
// speak, wherever the keyboard focus is. They pass over a hidden control that shows itself,
// which is how the message reaches a screen reader on Linux. Does nothing where the system has
// no such notifications (before Windows 10 1709; Wine 8) or where nothing listens.
void AnnounceThroughUiAutomation(QWidget& window, const QString& message);

} // namespace platform
