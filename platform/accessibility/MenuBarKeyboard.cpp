// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuBarKeyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace platform {

MenuBarKeyboard::MenuBarKeyboard(QMenuBar& bar)
    : QObject(&bar)
    , bar_(bar) {
    // A window shortcut: it reaches the bar whatever control of the window has the focus, the
    // bar included, and never while a modal window is in front.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), bar.window(), nullptr, nullptr,
                              Qt::WindowShortcut);
    connect(f10, &QShortcut::activated, this, [this] { ToggleKeyboardMode(bar_); });
    bar.installEventFilter(this);
}

void MenuBarKeyboard::ToggleKeyboardMode(QMenuBar& bar) {
    // Qt's menu bar has no public call for its keyboard mode; it enters and leaves it on a lone
    // Alt, which it recognises as an Alt shortcut-override on its window followed by the Alt
    // release. Replaying exactly that keeps all of Qt's own handling: the first item
    // highlighted, the focus remembered and given back on Escape or a click elsewhere.
    // The modifiers are the state before each event: Qt counts the Alt key itself in.
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.window(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(bar.window(), &release);
}

bool MenuBarKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &bar_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QAction* active = bar_.activeAction();
        // Down opens a submenu; on an item that has none, it chooses the item, as Enter does.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && bar_.hasFocus() &&
            active != nullptr && active->menu() == nullptr) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(&bar_, &enter);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
