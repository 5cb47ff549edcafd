// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Design.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#if QT_CONFIG(scroller)
#include <QScroller>
#endif
#include <QVariant>
#include <QWidget>

namespace platform {

QFont BaseFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    // Every text the program shows is in the font it asks for (Cyrillic and Latin; a test
    // checks each character): no other fonts are prepared to stand in glyph by glyph, which
    // would be a twentieth of the work before the first frame.
    font.setStyleHint(QFont::SansSerif, QFont::NoFontMerging);
    font.setPixelSize(pixelSize);
    return font;
}

QColor ColorByName(const QString& name) {
    struct Fixed {
        const char* name;
        QRgb rgb;
    };
    static constexpr Fixed fixed[] = {
        {"clMoneyGreen", qRgb(192, 220, 192)},
        {"clMaroon", qRgb(128, 0, 0)},
    };
    struct System {
        const char* name;
        QPalette::ColorRole role;
    };
    static constexpr System system[] = {
        {"clBtnShadow", QPalette::Dark},
        {"clBtnFace", QPalette::Button},
        {"clWindow", QPalette::Base},
        {"clWindowText", QPalette::WindowText},
    };
    for (const Fixed& entry : fixed) {
        if (name == QLatin1String(entry.name)) {
            return QColor::fromRgb(entry.rgb);
        }
    }
    for (const System& entry : system) {
        if (name == QLatin1String(entry.name)) {
            return QGuiApplication::palette().color(entry.role);
        }
    }
    return QColor::fromString(name);
}

namespace {

#if QT_CONFIG(scroller)
// What Qt makes of a finger on a text box when nothing takes the touch itself: mouse presses
// and moves that select text. The finger scrolls instead (QScroller); the mouse still selects.
// Where Qt is built without QScroller (the Windows program's), a finger selects.
class FingerScrollsText : public QObject {
public:
    explicit FingerScrollsText(QWidget& viewport)
        : QObject(&viewport) {
        QScroller::grabGesture(&viewport, QScroller::TouchGesture);
        viewport.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->source() == Qt::MouseEventSynthesizedByQt) {
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};
#endif

void ApplyToWidget(QWidget& widget) {
    const QVariant size = widget.property("pixelSize");
    const QVariant bold = widget.property("bold");
    if (widget.isWindow() || size.isValid() || bold.isValid()) {
        QFont font = widget.font();
        if (widget.isWindow()) {
            // A window's font is the base of every control in it: start from the family list.
            font = BaseFont(size.isValid() ? size.toInt() : BasePixelSize);
        } else {
            // The window's font may not be set yet (ApplyDesign): its size is the default.
            const QVariant base = widget.window()->property("pixelSize");
            font.setPixelSize(size.isValid()   ? size.toInt()
                              : base.isValid() ? base.toInt()
                                               : BasePixelSize);
        }
        if (bold.isValid()) {
            font.setBold(bold.toBool());
        }
        widget.setFont(font);
    }
    if (const QVariant color = widget.property("textColor"); color.isValid()) {
        QPalette palette = widget.palette();
        const QColor text = ColorByName(color.toString());
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        widget.setPalette(palette);
    }
    if (const QVariant color = widget.property("backgroundColor"); color.isValid()) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, ColorByName(color.toString()));
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
    }
    if (!widget.toolTip().isEmpty() && widget.toolTipDuration() < 0) {
        widget.setToolTipDuration(ToolTipDurationMs);
    }
    // A text box draws its text in a viewport that has a cursor of its own; the cursor the
    // description gives the box belongs over the text.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) {
        if (widget.testAttribute(Qt::WA_SetCursor)) {
            area->viewport()->setCursor(widget.cursor());
        }
#if QT_CONFIG(scroller)
        new FingerScrollsText(*area->viewport());
#endif
    }
    if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        // Return and keypad Enter press a focused push button, as Space does, on the desktop
        // the program was designed for: Qt's own key handling does so for an auto-default
        // button, which outside a dialog is nothing else.
        button->setAutoDefault(true);
    }
}

} // namespace

void ApplyDesign(QWidget& root) {
    // The controls first, then the window: a control that has its own font is not laid out
    // again in the window's.
    for (QWidget* child : root.findChildren<QWidget*>()) {
        ApplyToWidget(*child);
    }
    ApplyToWidget(root);
}

} // namespace platform
