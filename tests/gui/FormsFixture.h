#pragma once

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QApplication>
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
