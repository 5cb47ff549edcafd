/*
 * Makes labels marked as links, and image controls, readable and pressable for assistive tools.
 * InstallAccessibility registers CreateInterface with Qt, which calls it with a class name and an
 * object when an interface is wanted; a ClickableAccessible comes back for a match, and its press
 * action ends in the widget's own clicked() signal.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMetaObject>
#include <QWidget>

namespace platform {
namespace {

class ClickableAccessible : public QAccessibleWidget {
public:
    ClickableAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text kind) const override {
        // An accessible name set on the widget wins; without one a label is read by its caption.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto* label = qobject_cast<const QLabel*>(widget())) {
                return label->text();
            }
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        if (action == pressAction() && widget()->isEnabled()) {
            // Both kinds of control announce a click with their clicked() signal.
            QMetaObject::invokeMethod(widget(), "clicked");
        }
    }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String("platform::AutoSizeLabel") &&
        widget->property("link").toBool()) {
        return new ClickableAccessible(widget, QAccessible::Link);
    }
    if (className == QLatin1String("platform::ImageControl")) {
        return new ClickableAccessible(widget, QAccessible::Graphic);
    }
    // Null declines this class name, so Qt goes on to its other factories and base classes: a
    // label without the link property is still described as an ordinary label.
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(CreateInterface);
}

} // namespace platform
