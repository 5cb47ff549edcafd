// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoSizeLabel.h"

#include <QEvent>

#include <algorithm>

namespace platform {

AutoSizeLabel::AutoSizeLabel(QWidget* parent)
    : QLabel(parent) {
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

void AutoSizeLabel::setCaption(const QString& caption) {
    setText(caption);
    FitToCaption(*this);
}

void AutoSizeLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToCaption(*this);
    }
}

bool AutoSizeLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish) {
        FitToCaption(*this);
    }
    return handled;
}

void FitToCaption(QWidget& control) {
    // While the window is still being built, its caption and font change several times; measuring
    // each would load fonts that are never drawn. The control fits itself once it is polished.
    if (!control.testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    // Width follows the caption; the height never drops below the designed one. (adjustSize()
    // would take the hint's height too.)
    const QSize fitted = control.sizeHint();
    control.resize(fitted.width(), std::max(fitted.height(), control.height()));
}

} // namespace platform
