// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Long runs in one process: thousands of presses, then a thousand showings of each secondary
// window, checking the windows after every step and that memory stays put.
#include "ElementList.h"
#include "FormsFixture.h"
#include "ResidentSet.h"

#include "Exercise.h"
#include "ImageControl.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <iostream>

namespace {

using test_support::FormsFixture;

using test_support::ResidentKiB;

class Soak : public FormsFixture {
protected:
    void Press() {
        Find<QPushButton>(Form1, "Button1")->click();
        QApplication::processEvents();
    }

    // The list holds exactly fifteen numbered lines and the labels name its smallest element.
    ::testing::AssertionResult ListAndLabelsAgree() {
        return test_support::ListAndLabelsAgree(Find<QPlainTextEdit>(Form1, "Memo2")->toPlainText(),
                                                Find<QLabel>(Form1, "Label1")->text(),
                                                Find<QLabel>(Form1, "Label2")->text());
    }

    void ShowListingOnce(int expectedScroll, bool* kept) {
        WhileShownModally(Form2, [&] {
            auto* bar = Find<QPlainTextEdit>(Form2, "Memo1")->verticalScrollBar();
            *kept = bar->value() == expectedScroll;
        });
    }

    void ShowAboutOnce(QRgb expectedCorner, bool* drawn) {
        WhileShownModally(Form3, [&] {
            auto* image = Find<platform::ImageControl>(Form3, "Image1");
            *drawn = image->grab(QRect(0, 0, 1, 1)).toImage().pixel(0, 0) == expectedCorner;
        });
    }
};

TEST_F(Soak, PressesAndShowingsKeepEveryWindowRightAndMemoryFlat) {
    Form1->show();
    QApplication::processEvents();

    // Scroll the listing somewhere, and learn the photograph's corner.
    int scroll = 0;
    WhileShownModally(Form2, [&] {
        auto* bar = Find<QPlainTextEdit>(Form2, "Memo1")->verticalScrollBar();
        bar->setValue(bar->maximum() / 3);
        scroll = bar->value();
    });
    ASSERT_GT(scroll, 0);
    const QRgb corner =
        Find<platform::ImageControl>(Form3, "Image1")->Picture().Bitmap().pixel(0, 0);

    // Warm-up: fonts, caches and the allocator reach their working size.
    bool ok = false;
    for (int n = 0; n < 200; ++n) {
        Press();
    }
    for (int n = 0; n < 20; ++n) {
        ShowListingOnce(scroll, &ok);
        ShowAboutOnce(corner, &ok);
    }
    const long before = ResidentKiB();
    ASSERT_GT(before, 0) << "the resident set cannot be read";

    for (int n = 0; n < 10000; ++n) {
        Press();
        ASSERT_TRUE(ListAndLabelsAgree()) << "press " << n;
    }
    const long afterPresses = ResidentKiB();
    for (int n = 0; n < 1000; ++n) {
        ShowListingOnce(scroll, &ok);
        ASSERT_TRUE(ok) << "the listing lost its scroll position at showing " << n;
        ShowAboutOnce(corner, &ok);
        ASSERT_TRUE(ok) << "the photograph was not drawn at showing " << n;
    }
    const long after = ResidentKiB();
    ASSERT_GT(afterPresses, 0);
    ASSERT_GT(after, 0);

    std::cout << "resident set: " << before << " KiB after warm-up, " << afterPresses
              << " KiB after 10000 presses, " << after << " KiB after 1000 showings of each "
              << "secondary window (growth " << after - before << " KiB)\n";
    EXPECT_LT(after - before, 2 * 1024);
}

} // namespace
