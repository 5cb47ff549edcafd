// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FormSet.h"

#include <QApplication>
#include <QColor>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace test_support {

// Each test gets the three windows as start-up creates them (FormSet); every window is closed
// and destroyed at the end of the test.
class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override { forms_.emplace(); }

    void TearDown() override {
        for (QWidget* w : {static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form2),
                           static_cast<QWidget*>(Form1)}) {
            w->close();
        }
        forms_.reset();
        QApplication::processEvents();
    }

    // The style every secondary window shares, with its own caption, place, size and colour.
    static void ExpectSecondaryWindow(QWidget* window, const QString& title, QPoint frame,
                                      QSize client, const QColor& background) {
        EXPECT_EQ(window->windowTitle(), title);
        EXPECT_EQ(window->pos(), frame);
        EXPECT_EQ(window->size(), client);
        EXPECT_EQ(window->minimumSize(), client);
        EXPECT_EQ(window->maximumSize(), client);
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(window->palette().color(QPalette::Window), background);
        EXPECT_EQ(window->font().pixelSize(), 11);
        EXPECT_TRUE(window->toolTip().isEmpty());
        EXPECT_FALSE(window->isVisible());
    }

    // Makes `window` the active window, as a click on it would, and waits until it is.
    static bool Activate(QWidget* window) {
        window->activateWindow();
        return QTest::qWaitFor([window] {
            return QGuiApplication::focusWindow() == window->windowHandle() &&
                   QApplication::activeWindow() == window;
        });
    }

    // Shows a secondary window modally, runs `whileOpen` inside its modal loop, then closes
    // it as the window manager would and returns once the modal call has returned.
    template <class F> static void WhileShownModally(QWidget* window, F whileOpen) {
        QTimer::singleShot(0, window, [window, whileOpen] {
            whileOpen();
            window->close();
        });
        static_cast<platform::ModalForm*>(window)->ShowModal();
    }

    // For a window that something else opens from the event loop (a menu command, a key):
    // once it is showing modally, runs `whileOpen` and closes it. Returns true when that has
    // happened within five seconds.
    template <class Open, class F>
    static bool OpensModally(QWidget* window, Open open, F whileOpen) {
        bool done = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, window, [&] {
            if (window->isVisible() && QApplication::activeModalWidget() == window) {
                poll.stop();
                whileOpen();
                window->close();
                done = true;
            }
        });
        poll.start();
        open();
        return QTest::qWaitFor([&] { return done && !window->isVisible(); }, 5000);
    }

    template <class T> static T* Find(QWidget* window, const char* name) {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

private:
    std::optional<FormSet> forms_;
};

} // namespace test_support
