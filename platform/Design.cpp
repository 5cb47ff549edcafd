/*
 * Turns design values held in widget properties into fonts, palettes, tooltip times and cursors.
 * ApplyDesign handles the root and then its descendants at every depth, and ColorByName resolves
 * the colour names met on the way. Nothing is watched afterwards, so the properties must be set
 * and the children created before the call.
 */
#include "Design.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace platform {

QFont BaseFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

// Looks in the fixed colours, then in the system ones, then lets Qt parse the text: "clMaroon"
// gives 128, 0, 0 from the first table, and "#800000" reaches the last line for the same colour.
// Matching is case-sensitive, and an unknown name gives an invalid QColor.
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
            // Read from the application palette at the time of the call; the returned colour does
            // not follow a later palette change.
            return QGuiApplication::palette().color(entry.role);
        }
    }
    return QColor::fromString(name);
}

namespace {

void ApplyToWidget(QWidget& widget) {
    if (const QVariant size = widget.property("pixelSize"); size.isValid()) {
        QFont font = widget.font();
        if (widget.isWindow()) {
            // A window's font is the base of every control in it: start from the family list.
            font = BaseFont(size.toInt());
        } else {
            // Only the size is replaced, so the control keeps the families it inherits from its
            // window.
            font.setPixelSize(size.toInt());
        }
        widget.setFont(font);
    }
    if (const QVariant color = widget.property("textColor"); color.isValid()) {
        QPalette palette = widget.palette();
        const QColor text = ColorByName(color.toString());
        // Labels, text boxes and buttons draw their text from different palette roles, so all
        // three are set.
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        widget.setPalette(palette);
    }
    if (const QVariant color = widget.property("backgroundColor"); color.isValid()) {
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, ColorByName(color.toString()));
        widget.setPalette(palette);
        // A child widget does not fill its background by default, and the Window colour might not
        // show without this.
        widget.setAutoFillBackground(true);
    }
    // A negative duration is Qt's default, meaning a time worked out from the text length; one set
    // explicitly is kept.
    if (!widget.toolTip().isEmpty() && widget.toolTipDuration() < 0) {
        widget.setToolTipDuration(ToolTipDurationMs);
    }
    // A text box draws its text in a viewport that has a cursor of its own; the cursor the
    // description gives the box belongs over the text.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
        area != nullptr && widget.testAttribute(Qt::WA_SetCursor)) {
        area->viewport()->setCursor(widget.cursor());
    }
}

} // namespace

void ApplyDesign(QWidget& root) {
    ApplyToWidget(root);
    for (QWidget* child : root.findChildren<QWidget*>()) {
        ApplyToWidget(*child);
    }
}

} // namespace platform
