// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkLabel.h"

#include "AutoSizeLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace platform {

LinkLabel::LinkLabel(QWidget* parent)
    : ClickableControl(parent) {}

void LinkLabel::setCaption(const QString& caption) {
    setText(caption);
    FitToCaption(*this);
}

QSize LinkLabel::sizeHint() const {
    // As QLabel measures a plain one-line caption.
    return fontMetrics().size(Qt::TextSingleLine, text());
}

bool LinkLabel::event(QEvent* event) {
    const bool handled = ClickableControl::event(event);
    if (event->type() == QEvent::Polish) {
        FitToCaption(*this);
    }
    return handled;
}

void LinkLabel::changeEvent(QEvent* event) {
    ClickableControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToCaption(*this);
    }
}

void LinkLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QPalette::ColorRole role = QPalette::WindowText;
    // The focus shows as a selection does: the caption in the highlight colours. A frame would
    // run through the letters, since the control is exactly as large as its caption.
    if (hasFocus()) {
        painter.fillRect(rect(), palette().brush(QPalette::Highlight));
        role = QPalette::HighlightedText;
    }
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(),
                          isEnabled(), text(), role);
}

} // namespace platform
