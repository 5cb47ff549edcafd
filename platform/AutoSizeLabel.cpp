/*
 * Keeps a plain-text label as wide as its caption and turns mouse events into clicked(). A new
 * caption and a font change both end in FitToCaption, while press and release go through click_,
 * which decides whether they make a click.
 */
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
    FitToCaption();
}

void AutoSizeLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitToCaption();
    }
}

void AutoSizeLabel::mousePressEvent(QMouseEvent* event) {
    click_.Press(*event);
    event->accept();
}

void AutoSizeLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (click_.Release(*event, rect())) {
        emit clicked();
    }
}

void AutoSizeLabel::FitToCaption() {
    // Width follows the caption; the height never drops below the designed one.
    const QSize fitted = sizeHint();
    // The current height is the floor: at 20, a hint of 16 leaves 20, a hint of 24 gives 24.
    resize(fitted.width(), std::max(fitted.height(), height()));
}

} // namespace platform
