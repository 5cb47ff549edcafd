// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormsFixture.h"

#include "Design.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

namespace {

using test_support::FormsFixture;

// Checks the secondary window Form2 and the read-only listing in its Memo1: placement, colours,
// exact text, refusal of typing, and scroll position and selection that last from one showing to
// the next. The expected text is read from the LISTING_FILE path, apart from the widget under
// test. The first two tests read properties without showing the window themselves; the last two
// show Form1 first, then work inside callbacks passed to WhileShownModally.
class ProgramCodeWindow : public FormsFixture {
protected:
    QPlainTextEdit* Listing() { return Find<QPlainTextEdit>(Form2, "Memo1"); }

    // A failed open is recorded but does not stop the test, so the result may be an empty string;
    // callers must reject that before comparing.
    static QString AssetText() {
        QFile file(QStringLiteral(LISTING_FILE));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
};

TEST_F(ProgramCodeWindow, HasTheDesignedWindowProperties) {
    ExpectSecondaryWindow(Form2, QStringLiteral("Код программы"), {172, 116}, {455, 463},
                          // clBtnShadow: the desktop's button-shadow colour.
                          QApplication::palette().color(QPalette::Dark));
    // The button-shadow grey, not the window colour of the desktop.
    EXPECT_NE(Form2->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
}

TEST_F(ProgramCodeWindow, ShowsTheListingReadOnlyAndUnwrapped) {
    QPlainTextEdit* memo = Listing();
    EXPECT_EQ(memo->geometry(), QRect(16, 8, 417, 441));
    EXPECT_EQ(memo->font().pixelSize(), 11);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(memo->isReadOnly());
    // Read-only mode by itself leaves a QPlainTextEdit with mouse selection only, so keyboard
    // selection has to be enabled separately.
    EXPECT_TRUE(memo->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_EQ(memo->focusPolicy(), Qt::StrongFocus);
    // Exactly the asset's text.
    const QString expected = AssetText();
    // Without this stop, an unreadable asset and an empty memo would compare as equal.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(memo->toPlainText(), expected);
}

TEST_F(ProgramCodeWindow, CannotBeEditedButCanBeScrolledBothWays) {
    Form1->show();
    WhileShownModally(Form2, [this] {
        QPlainTextEdit* memo = Listing();
        const QString before = memo->toPlainText();
        QTest::keyClicks(memo, QStringLiteral("x"));
        QTest::keyClick(memo, Qt::Key_Return);
        // The keys cannot cancel out: in an editable box Backspace would remove only the line
        // break, leaving the "x".
        QTest::keyClick(memo, Qt::Key_Backspace);
        EXPECT_EQ(memo->toPlainText(), before);
        // 73 lines do not fit 441 pixels, nor 76 characters 417: both bars have work to do.
        EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
        EXPECT_GT(memo->horizontalScrollBar()->maximum(), 0);
    });
}

TEST_F(ProgramCodeWindow, KeepsScrollPositionAndSelectionAcrossShowings) {
    Form1->show();
    int vertical = 0;
    int horizontal = 0;
    WhileShownModally(Form2, [&] {
        QPlainTextEdit* memo = Listing();
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(120);
        // The anchor stays at 120 while the position moves to 180, selecting 60 characters.
        cursor.setPosition(180, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        // Scrolling follows setTextCursor, which may itself scroll to reveal the cursor.
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum() / 2);
        memo->horizontalScrollBar()->setValue(memo->horizontalScrollBar()->maximum());
        vertical = memo->verticalScrollBar()->value();
        horizontal = memo->horizontalScrollBar()->value();
    });
    // Zero would also match a view reset to its start, proving nothing below.
    ASSERT_GT(vertical, 0);
    ASSERT_GT(horizontal, 0);
    WhileShownModally(Form2, [&] {
        QPlainTextEdit* memo = Listing();
        EXPECT_EQ(memo->verticalScrollBar()->value(), vertical);
        EXPECT_EQ(memo->horizontalScrollBar()->value(), horizontal);
        EXPECT_EQ(memo->textCursor().selectionStart(), 120);
        EXPECT_EQ(memo->textCursor().selectionEnd(), 180);
    });
}

} // namespace
