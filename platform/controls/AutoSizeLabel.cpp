// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoSizeLabel.h"

#include "ClickDetector.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

AutoSizeLabel::AutoSizeLabel(QWidget* parent)
    : QLabel(parent) {
    connect(new ClickDetector(this), &ClickDetector::clicked, this, &AutoSizeLabel::clicked);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

void AutoSizeLabel::setCaption(const QString& caption) {
    setText(caption);
    FitToCaption();
}

void AutoSizeLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToCaption();
    }
}

bool AutoSizeLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish) {
        FitToCaption();
    }
    return handled;
}

void AutoSizeLabel::paintEvent(QPaintEvent* event) {
    if (!hasFocus()) {
        QLabel::paintEvent(event);
        return;
    }
    // The focus shows as a selection does: the caption in the highlight colours. A frame would
    // run through the letters, since the label is exactly as large as its caption.
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Highlight));
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
}

void AutoSizeLabel::FitToCaption() {
    // While the window is still being built, its caption and font change several times; measuring
    // each would load fonts that are never drawn. The label fits itself once it is polished.
    if (!testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    // Width follows the caption; the height never drops below the designed one.
    const QSize fitted = sizeHint();
    resize(fitted.width(), std::max(fitted.height(), height()));
}

} // namespace platform
