// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include "Announcer.h"
#include "Design.h"
#include "MenuBarKeyboard.h"
#include "WindowRect.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// On Windows, a fixed dialog frame: no sizing border, so the edges offer no resizing (Qt would
// otherwise give even a fixed-size window WS_THICKFRAME).
constexpr Qt::WindowFlags kTitleBarHints = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                           Qt::MSWindowsFixedSizeDialogHint;

// Keeps a window wholly on its screen's available area (without the task bar or panels) each
// time it is shown: a small screen (a projector at 800 x 600, a netbook, a laptop at 150 %)
// would otherwise leave part of it, the start button say, out of reach. The window is fitted
// when it is shown, and again when it is first exposed after that: on X11 the window manager
// has framed it by then, and the frame's size is known only then (no event of its own says
// so). Every move after that is the user's, and the window stays where the user put it.
class KeepOnScreen : public QObject {
public:
    explicit KeepOnScreen(QWidget& window)
        : QObject(&window)
        , window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            // The native window exists by now: its exposure is watched from here on.
            if (QWindow* handle = window_.windowHandle(); handle != nullptr && !watching_) {
                handle->installEventFilter(this);
                watching_ = true;
            }
            exposed_ = false;
            Fit();
        } else if (watched != &window_ && event->type() == QEvent::Expose && !exposed_ &&
                   window_.windowHandle()->isExposed()) {
            exposed_ = true;
            Fit();
        }
        return false;
    }

private:
    void Fit() {
        const QScreen* screen = window_.screen();
        if (screen == nullptr || !window_.isVisible()) {
            return;
        }
        const QRect frame = WindowRect(window_);
        // While the window manager frames the window, Qt may report a frame smaller than the
        // window itself (1 x 1 with Qt 6.8): that is no frame to place by.
        if (frame.width() < window_.width() || frame.height() < window_.height()) {
            return;
        }
        const QPoint place = PlaceInside(frame, screen->availableGeometry());
        if (place != frame.topLeft()) {
            window_.move(window_.pos() + (place - frame.topLeft()));
        }
    }

    QWidget& window_;
    bool watching_ = false;
    // Whether the window has been exposed since it was last shown.
    bool exposed_ = false;
};

int PlaceAlong(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) {
        return areaStart;
    }
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint PlaceInside(const QRect& frame, const QRect& available) {
    return {PlaceAlong(frame.x(), frame.width(), available.x(), available.width()),
            PlaceAlong(frame.y(), frame.height(), available.y(), available.height())};
}

void ApplyFormStyle(QWidget& window, QPoint framePosition) {
    // Polished now rather than when first shown, so that the window and its controls have their
    // final sizes from the moment the window exists.
    window.ensurePolished();
    // Minimum equal to maximum: the window manager offers no resizing and no maximising.
    window.setFixedSize(window.size());
    // On a window not yet shown, move() places the frame, not the client area.
    window.move(framePosition);
    window.installEventFilter(new KeepOnScreen(window));
#ifdef HAVE_PLACE_ON_FIRST_SHOW
    // Installed last, so that it sees the first showing before KeepOnScreen does.
    PlaceWindowRectOnFirstShow(window, framePosition);
#endif
}

MainForm::MainForm(QWidget* parent)
    : QMainWindow(parent, Qt::Window | kTitleBarHints) {
    // No font of its own yet: its controls are made in the application's font, which the menu
    // bar draws with anyway, and FinishDesign gives each its own before the window's (see
    // ApplyDesign); a font that nothing in the first frame draws is then never loaded for it.
}

void MainForm::FinishDesign(QPoint framePosition) {
    if (QMenuBar* bar = menuBar()) {
        // The bar has the desktop's look, not the window's designed colours and font, and
        // stays inside the window even where the desktop offers a global menu. Its font comes
        // before the window's (ApplyDesign), which then does not lay the bar out again.
        bar->setNativeMenuBar(false);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
        bar->setPalette(palette);
        bar->setFont(BaseFont(MenuPixelSize));
        new MenuBarKeyboard(*bar);
    }
    ApplyDesign(*this);
    // Created last, so that assistive tools list it after the window's own controls.
    announcer_ = new Announcer(this);
    // The central widget's fixed size is the designed client area; the window wraps it and
    // the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    ApplyFormStyle(*this, framePosition);
}

void MainForm::Announce(const QString& message) {
    announcer_->Announce(message);
}

void MainForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        QCoreApplication::quit();
    }
}

namespace {

// A secondary window: only ever shown modally, so assistive tools are told it is modal.
class ModalWindowAccessible : public QAccessibleWidget {
public:
    explicit ModalWindowAccessible(ModalForm* form)
        : QAccessibleWidget(form, QAccessible::Dialog) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = true;
        return state;
    }
};

QAccessibleInterface* CreateFormInterface(const QString& /*className*/, QObject* object) {
    if (auto* form = qobject_cast<ModalForm*>(object)) {
        return new ModalWindowAccessible(form);
    }
    return nullptr;
}

} // namespace

void InstallFormsAccessibility() {
    QAccessible::installFactory(CreateFormInterface);
}

ModalForm::ModalForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | kTitleBarHints) {
    setFont(BaseFont(BasePixelSize));
}

// Qt's own QDialog::done() closes the window as a close button would, and Qt destroys the
// native window of every top-level window whose close it accepts; the next showing would then
// make a new one. Hiding ends exec() all the same.
void ModalForm::done(int r) {
    setResult(r);
    hide();
    emit finished(r);
    if (r == Accepted) {
        emit accepted();
    } else if (r == Rejected) {
        emit rejected();
    }
}

void ModalForm::closeEvent(QCloseEvent* event) {
    // Declined, so that Qt keeps the native window; the window hides itself instead.
    event->ignore();
    if (isVisible()) {
        reject();
    }
}

void ModalForm::FinishDesign(QPoint framePosition) {
    ApplyDesign(*this);
    ApplyFormStyle(*this, framePosition);
}

} // namespace platform
