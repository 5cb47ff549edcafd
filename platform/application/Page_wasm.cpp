// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/val.h>

#include <string>

namespace platform {
namespace {

// Whether the Tab order goes on from `from` to another control of its window (forward, or
// back) before it comes round to the window itself, where it would start again.
bool HasFurtherTabStop(const QWidget& from, bool forward) {
    const QWidget* const window = from.window();
    for (const QWidget* next = forward ? from.nextInFocusChain() : from.previousInFocusChain();
         next != nullptr && next != &from;
         next = forward ? next->nextInFocusChain() : next->previousInFocusChain()) {
        if (next == window) {
            return false;
        }
        if (next->window() == window && (next->focusPolicy() & Qt::TabFocus) != 0 &&
            next->isVisibleTo(window) && next->isEnabled()) {
            return true;
        }
    }
    return false;
}

// The page moves its keyboard on (page.js): to its first element after the program, or to the
// last one before it. The browser's own Tab would start from Qt's text field for the keyboard,
// which Qt keeps at the end of the page.
void LeaveForThePage(bool forward) {
    using emscripten::val;
    val detail = val::object();
    detail.set("forward", forward);
    val init = val::object();
    init.set("detail", detail);
    val::global("document")
        .call<bool>("dispatchEvent",
                    val::global("CustomEvent").new_(std::string("array-exercise-leave"), init));
}

class TabLeavesTheProgram : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier;
        const bool backtab = key->key() == Qt::Key_Backtab ||
                             (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ShiftModifier);
        QWidget* const focus = QApplication::focusWidget();
        auto* const receiver = qobject_cast<QWidget*>(watched);
        // Taken at the first of the focus widget and its parents that Qt offers it to, before
        // the window's Tab goes round the controls.
        if ((!tab && !backtab) || focus == nullptr || receiver == nullptr ||
            (receiver != focus && !receiver->isAncestorOf(focus)) ||
            HasFurtherTabStop(*focus, tab)) {
            return QObject::eventFilter(watched, event);
        }
        LeaveForThePage(tab);
        return true;
    }
};

} // namespace

void LetTabLeaveTheProgram(QApplication& app) {
    app.installEventFilter(new TabLeavesTheProgram(&app));
}

void EndWithTheApplication(QApplication& app) {
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] {
        // After the handler that quit has returned to the browser: ending the runtime unwinds
        // the stack, which emscripten's own timer callback takes as the normal end.
        emscripten_async_call([](void*) { emscripten_force_exit(0); }, nullptr, 0);
    });
}

} // namespace platform
