// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Accessibility.h"
#include "Announcer.h"
#include "ControlBar.h"
#include "ImageControl.h"
#include "LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

#ifdef __EMSCRIPTEN__
#include <emscripten/bind.h>

#include <string>
#endif

namespace platform {
namespace {

// What assistive tools take a clickable label or picture for. Qt's web platform gives a page
// element only to the roles it knows, and links and pictures are not among them: in a browser
// they are buttons, which a screen reader finds and presses.
#ifdef __EMSCRIPTEN__
constexpr QAccessible::Role kLinkRole = QAccessible::Button;
constexpr QAccessible::Role kPictureRole = QAccessible::Button;
#else
constexpr QAccessible::Role kLinkRole = QAccessible::Link;
constexpr QAccessible::Role kPictureRole = QAccessible::Graphic;
#endif

// A control that a click presses, as a link or a picture: pressing it through assistive tools
// clicks it. Its name, unless it is given one, is its caption.
class ClickableAccessible : public QAccessibleWidget {
public:
    ClickableAccessible(ClickableControl* control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
        , control_(control) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && control_->accessibleName().isEmpty()) {
            return control_->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            control_->click();
        }
    }

private:
    ClickableControl* control_;
};

// A control that reaches past its parent's edges (the control bar starts above the client
// area and ends below it): its extent, as assistive tools see it, is the part that is shown.
class ClippedAccessible : public QAccessibleWidget {
public:
    ClippedAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    QRect rect() const override {
        const QRect own = QAccessibleWidget::rect();
        const QWidget* parent = widget()->parentWidget();
        if (parent == nullptr) {
            return own;
        }
        return own & QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    }
};

// Chosen by the object's type (Qt asks for its class and then for each base class in turn:
// the first answer holds).
QAccessibleInterface* CreateInterface(const QString& /*className*/, QObject* object) {
    if (auto* link = qobject_cast<LinkLabel*>(object)) {
        return new ClickableAccessible(link, kLinkRole);
    }
    if (auto* picture = qobject_cast<ImageControl*>(object)) {
        return new ClickableAccessible(picture, kPictureRole);
    }
    if (auto* bar = qobject_cast<ControlBar*>(object)) {
        return new ClippedAccessible(bar, QAccessible::Separator);
    }
    if (auto* announcer = qobject_cast<Announcer*>(object)) {
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    }
    return nullptr;
}

#ifdef __EMSCRIPTEN__
// The accessible name of the control behind one of the page elements that Qt's web platform
// makes for assistive tools, by the element's id ("QApplication", the window's object name,
// then its controls' down to the control's own). Qt names some elements in the page (buttons,
// menu items, labels) but not those of text boxes; the page names them with this (page.js).
std::string AccessibleNameOfElement(const std::string& elementId) {
    const QStringList path = QString::fromStdString(elementId).split(QLatin1Char('.'));
    if (path.size() < 3) {
        return {};
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != path[1]) {
            continue;
        }
        if (auto* control = window->findChild<QWidget*>(path.last())) {
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control)) {
                return iface->text(QAccessible::Name).toStdString();
            }
        }
    }
    return {};
}

EMSCRIPTEN_BINDINGS(array_exercise_accessibility) {
    emscripten::function("arrayExerciseAccessibleName", &AccessibleNameOfElement);
}
#endif

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(CreateInterface);
}

} // namespace platform
