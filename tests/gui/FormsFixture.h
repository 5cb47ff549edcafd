#pragma once

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>
#include <QColor>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace test_support {

// The three windows as start-up creates them: in order, the secondary ones owned beside the
// main one, and the modules' window variables set. Every window is closed and destroyed at the
// end of the test.
class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        form1_ = std::make_unique<TForm1>();
        Form1 = form1_.get();
        form2_ = std::make_unique<TForm2>(Form1);
        Form2 = form2_.get();
        form3_ = std::make_unique<TForm3>(Form1);
        Form3 = form3_.get();
    }

    void TearDown() override {
        for (QWidget* w : {static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form2),
                           static_cast<QWidget*>(Form1)}) {
            w->close();
        }
        form3_.reset();
        form2_.reset();
        form1_.reset();
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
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

    // Shows a secondary window modally, runs `whileOpen` inside its modal loop, then closes
    // it as the window manager would and returns once the modal call has returned.
    template <class F> static void WhileShownModally(QWidget* window, F whileOpen) {
        QTimer::singleShot(0, window, [window, whileOpen] {
            whileOpen();
            window->close();
        });
        static_cast<platform::ModalForm*>(window)->ShowModal();
    }

    template <class T> static T* Find(QWidget* window, const char* name) {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
};

} // namespace test_support
