// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElementList.h"
#include "FormsFixture.h"
#include "ScriptedDraws.h"

#include "AutoSizeLabel.h"
#include "Design.h"
#include "Exercise.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

using test_support::FormsFixture;

const QColor kMoneyGreen(192, 220, 192);
const QColor kMaroon(128, 0, 0);

class MainWindow : public FormsFixture {
protected:
    QPlainTextEdit* Memo(const char* name) { return Find<QPlainTextEdit>(Form1, name); }
    platform::AutoSizeLabel* Label(const char* name) {
        return Find<platform::AutoSizeLabel>(Form1, name);
    }
    QPushButton* Button() { return Find<QPushButton>(Form1, "Button1"); }
    // Sent to the window rather than the widget, so that modality applies as it does to a
    // real click.
    void ClickButtonAsTheWindowSystemWould() {
        const QPoint centre = Button()->mapTo(Form1, Button()->rect().center());
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, centre);
    }
    QStringList ListLines() { return Memo("Memo2")->toPlainText().split(QLatin1Char('\n')); }
};

TEST_F(MainWindow, HasTheDesignedWindowProperties) {
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Задача 5. Массив"));
    EXPECT_EQ(Form1->pos(), QPoint(258, 128));
    QWidget* client = Form1->centralWidget();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->size(), QSize(728, 334));
    // The client area starts below the menu bar, and the window is exactly both.
    EXPECT_EQ(client->y(), Form1->menuBar()->height());
    EXPECT_EQ(Form1->size(), QSize(728, 334 + Form1->menuBar()->height()));
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());

    const Qt::WindowFlags flags = Form1->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(Form1->palette().color(QPalette::Window), kMoneyGreen);
    EXPECT_EQ(Form1->font().pixelSize(), 11);
    EXPECT_TRUE(Form1->toolTip().isEmpty());
}

struct ControlCase {
    const char* name;
    QRect geometry; // labels: only the top-left corner and the height are fixed
    int pixelSize;
    bool bold;
    QColor textColor;
    Qt::CursorShape cursor;
    QString toolTip;
};

TEST_F(MainWindow, ControlsStandWhereDesigned) {
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    // clang-format off: one control a row
    const ControlCase cases[] = {
        {"Label1", {248, 136, 316, 24}, 19, true, kMaroon, Qt::ArrowCursor, {}},
        {"Label2", {248, 184, 233, 24}, 19, true, kMaroon, Qt::ArrowCursor, {}},
        {"Memo1", {224, 8, 497, 113}, 16, true, text, Qt::ArrowCursor, {}},
        {"ControlBar1", {192, -48, 17, 441}, 11, false, text, Qt::ArrowCursor, {}},
        {"Button1", {320, 256, 273, 49}, 19, true, text, Qt::PointingHandCursor, {}},
        {"Memo2",
         {3, 8, 182, 313},
         16,
         false,
         text,
         Qt::WhatsThisCursor,
         QStringLiteral("Все элементы массива")},
    };
    // clang-format on
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = Find<QWidget>(Form1, c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), Form1->centralWidget());
        if (qobject_cast<QLabel*>(control) != nullptr) {
            EXPECT_EQ(control->pos(), c.geometry.topLeft());
            EXPECT_GE(control->height(), c.geometry.height());
        } else {
            EXPECT_EQ(control->geometry(), c.geometry);
        }
        EXPECT_EQ(control->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(control->font().bold(), c.bold);
        const QPalette::ColorRole role =
            qobject_cast<QPlainTextEdit*>(control) != nullptr
                ? QPalette::Text
                : (qobject_cast<QPushButton*>(control) != nullptr ? QPalette::ButtonText
                                                                  : QPalette::WindowText);
        EXPECT_EQ(control->palette().color(role), c.textColor);
        // A text box's cursor is the one over its text.
        auto* memo = qobject_cast<QPlainTextEdit*>(control);
        QWidget* surface = memo != nullptr ? memo->viewport() : control;
        if (c.cursor != Qt::ArrowCursor || memo == nullptr) {
            EXPECT_EQ(surface->cursor().shape(), c.cursor);
        }
        EXPECT_EQ(control->toolTip(), c.toolTip);
        if (!c.toolTip.isEmpty()) {
            // Hidden again after the platform's 2,500 milliseconds.
            EXPECT_EQ(control->toolTipDuration(), 2500);
        }
    }
    // Tooltips wake up after the platform's 500 milliseconds (Qt's own default is 700).
    EXPECT_EQ(Form1->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
}

TEST_F(MainWindow, ListKeepsItsHelpCursorWhileThePointerMovesOverIt) {
    Form1->show();
    Button()->click();
    QWidget* viewport = Memo("Memo2")->viewport();
    for (const QPoint at : {QPoint(10, 10), QPoint(60, 40), QPoint(20, 200)}) {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        EXPECT_EQ(viewport->cursor().shape(), Qt::WhatsThisCursor);
    }
}

TEST_F(MainWindow, TextBoxesAreReadOnlyWithDesignedScrollingAndWrapping) {
    struct MemoCase {
        const char* name;
        Qt::ScrollBarPolicy vertical;
    };
    for (const MemoCase& c :
         {MemoCase{"Memo1", Qt::ScrollBarAlwaysOff}, MemoCase{"Memo2", Qt::ScrollBarAlwaysOn}}) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit* memo = Memo(c.name);
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(memo->verticalScrollBarPolicy(), c.vertical);
        EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Selectable and copyable from the keyboard too, but never editable.
        EXPECT_TRUE(memo->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        EXPECT_FALSE(memo->textInteractionFlags().testFlag(Qt::TextEditable));
    }
    EXPECT_EQ(Memo("Memo1")->toPlainText(),
              QStringLiteral("Задача 5. \n"
                             "Сформировать массив, состоящий из 15 \n"
                             "элементов, с помощью функции случайных чисел в \n"
                             "диапазоне значений от -15 до 120. Определить \n"
                             "минимальный (наименьший) элемент массива."));
    EXPECT_TRUE(Memo("Memo2")->toPlainText().isEmpty());

    // Typing into a focused text box changes nothing.
    Form1->show();
    QPlainTextEdit* memo = Memo("Memo1");
    const QString before = memo->toPlainText();
    QTest::keyClicks(memo, QStringLiteral("abc"));
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(memo->toPlainText(), before);
}

TEST_F(MainWindow, LabelsShowTheirDesignedCaptionsBeforeTheFirstPress) {
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Наименьший элемент массива: "));
    EXPECT_EQ(Label("Label2")->text(), QStringLiteral("Номер этого элемента:"));
}

TEST_F(MainWindow, TabOrderRunsThroughTheTextBoxesAndTheButton) {
    QStringList order;
    QWidget* w = Memo("Memo1");
    do {
        if (!w->objectName().isEmpty() && w->focusPolicy() & Qt::TabFocus && w->window() == Form1) {
            order << w->objectName();
        }
        w = w->nextInFocusChain();
    } while (w != Memo("Memo1"));
    EXPECT_EQ(order, (QStringList{"Memo1", "Button1", "Memo2"}));
    EXPECT_EQ(Find<QWidget>(Form1, "ControlBar1")->focusPolicy(), Qt::NoFocus);
}

TEST_F(MainWindow, MenuBarHoldsThreePlainItems) {
    QMenuBar* bar = Form1->menuBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("MainMenu1"));
    EXPECT_FALSE(bar->isNativeMenuBar());
    QStringList captions;
    QStringList names;
    for (QAction* action : bar->actions()) {
        captions << action->text();
        names << action->objectName();
        EXPECT_EQ(action->menu(), nullptr);
        EXPECT_TRUE(action->shortcut().isEmpty());
        EXPECT_FALSE(action->text().contains(QLatin1Char('&')));
    }
    EXPECT_EQ(captions, (QStringList{"Код программы", "Об авторе", "Выход"}));
    EXPECT_EQ(names, (QStringList{"N1", "N2", "N3"}));
}

TEST_F(MainWindow, PressListsTheElementsAndShowsTheSmallest) {
    const std::array<std::int32_t, 15> values = {50, 40,  30,  -7,  60, 70, 80, 90,
                                                 -7, 100, 110, 119, 0,  1,  2};
    test_support::ScriptedDraws draws(test_support::DrawsFor(values));
    Form1->show();
    ClickButtonAsTheWindowSystemWould();

    QStringList expected;
    for (int i = 1; i <= 15; ++i) {
        expected << QString::fromStdString(
            exercise::ElementLine(i, values[static_cast<std::size_t>(i - 1)]));
    }
    EXPECT_EQ(ListLines(), expected);
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Наименьший элемент массива: -7"));
    EXPECT_EQ(Label("Label2")->text(), QStringLiteral("Номер этого элемента: 4"));
}

TEST_F(MainWindow, RepeatedPressesReplaceTheListAndKeepLabelsConsistent) {
    Form1->show();
    for (int press = 0; press < 20; ++press) {
        SCOPED_TRACE(press);
        Button()->click();
        ASSERT_EQ(Memo("Memo2")->document()->blockCount(), 15);
        EXPECT_TRUE(test_support::ListAndLabelsAgree(
            Memo("Memo2")->toPlainText(), Label("Label1")->text(), Label("Label2")->text()));
    }
}

// The check above reads the list back with this; it must take what the program writes and
// nothing else.
TEST(ElementLines, ParseOnlyTheProgramsOwnLines) {
    for (const auto& [i, v] : {std::pair{1, -15}, std::pair{10, 0}, std::pair{15, 119}}) {
        EXPECT_EQ(
            test_support::ParseElementLine(QString::fromStdString(exercise::ElementLine(i, v))),
            std::pair(i, v));
    }
    for (const char* line : {"1-й элемент = +5", "1-й элемент = ", "-й элемент = 5",
                             " 1-й элемент = 5", "1-й элемент = 5 ", "x-й элемент = 5",
                             "1-й элемент = --5", "1-й элемент = 5-", "1-й элемент 5"}) {
        EXPECT_EQ(test_support::ParseElementLine(QString::fromUtf8(line)), std::nullopt) << line;
    }
}

// Every character any window draws is in the font the window draws it in: the program's fonts
// do not fall back to other fonts glyph by glyph (which costs start-up time to prepare).
TEST_F(MainWindow, EveryCharacterShownIsInItsOwnFont) {
    Form1->findChild<QPushButton*>(QStringLiteral("Button1"))->click(); // fill the list
    std::vector<std::pair<QString, QFont>> shown;
    for (QWidget* form : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                          static_cast<QWidget*>(Form3)}) {
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<QLabel*>(w)) {
                shown.emplace_back(label->text(), label->font());
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                shown.emplace_back(button->text(), button->font());
            } else if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
                shown.emplace_back(box->toPlainText(), box->font());
                // Qt's own words, in Russian, in the text box's menu.
                const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
                for (const QAction* action : menu->actions()) {
                    shown.emplace_back(action->text(), menu->font());
                }
            } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
                for (const QAction* action : bar->actions()) {
                    shown.emplace_back(action->text(), bar->font());
                }
            }
            if (!w->toolTip().isEmpty()) {
                shown.emplace_back(w->toolTip(), QToolTip::font());
            }
        }
    }
    ASSERT_GT(shown.size(), 15U);
    for (const auto& [text, font] : shown) {
        const QFontMetrics metrics(font);
        for (const uint c : text.toUcs4()) {
            if (!QChar::isPrint(c) || QChar::isSpace(c)) {
                continue;
            }
            EXPECT_TRUE(metrics.inFontUcs4(c))
                << "U+" << std::hex << c << " of «" << text.toStdString() << "» in "
                << QFontInfo(font).family().toStdString();
        }
    }
}

TEST_F(MainWindow, UsesAFontInWhichTheTaskTextFitsWithoutScrolling) {
    Form1->show();
    QPlainTextEdit* memo = Memo("Memo1");
    EXPECT_EQ(QFontInfo(memo->font()).family(), QStringLiteral("Liberation Sans"));
    // With no scroll bar, text beyond the box would be lost: the document must fit.
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
}

TEST_F(MainWindow, NothingIsClippedWhateverTheOutcome) {
    // The widest captions: a negative two-digit smallest value at a two-digit index.
    const std::array<std::int32_t, 15> values = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, -15, 0};
    Form1->show();
    const int narrow = [&] {
        test_support::ScriptedDraws draws(
            test_support::DrawsFor({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
        Button()->click();
        return Label("Label1")->width();
    }();
    test_support::ScriptedDraws draws(test_support::DrawsFor(values));
    Button()->click();

    for (const char* name : {"Label1", "Label2"}) {
        SCOPED_TRACE(name);
        platform::AutoSizeLabel* label = Label(name);
        const QFontMetrics metrics(label->font());
        EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()));
        EXPECT_GE(label->height(), metrics.height());
        EXPECT_LE(label->geometry().right(), Form1->centralWidget()->width());
    }
    // The label grew to the right from its designed left edge.
    EXPECT_GT(Label("Label1")->width(), narrow);
    EXPECT_EQ(Label("Label1")->x(), 248);

    // Fifteen lines fit in the list without scrolling.
    EXPECT_EQ(Memo("Memo2")->verticalScrollBar()->maximum(), 0);
    const QFontMetrics buttonMetrics(Button()->font());
    EXPECT_LT(buttonMetrics.horizontalAdvance(Button()->text()), Button()->width());
}

TEST_F(MainWindow, StripIsDrawnCrisplyAtEveryScale) {
    Form1->show();
    QWidget* strip = Find<QWidget>(Form1, "ControlBar1");
    const QImage drawn = strip->grab().toImage();
    ASSERT_EQ(drawn.deviceIndependentSize().toSize(), strip->size());
    // Only the bevel's two colours and the fill: no blended pixels along its edges.
    const QPalette& colours = strip->palette();
    const QRgb light = colours.color(QPalette::Light).rgb();
    const QRgb dark = colours.color(QPalette::Dark).rgb();
    const QRgb fill = colours.color(QPalette::Window).rgb();
    QSet<QRgb> seen;
    for (int y = 0; y < drawn.height(); y += 7) {
        for (int x = 0; x < drawn.width(); ++x) {
            seen.insert(drawn.pixel(x, y));
        }
    }
    EXPECT_EQ(seen, (QSet<QRgb>{light, dark, fill}));
    // A tile bevel, one pixel a line at 96 dpi: a raised outer edge (light at the top and
    // left, dark at the bottom and right) around a sunken inner one (the other way round). Read
    // as the colours met along a line through the strip, each run once; at a fractional scale
    // the strip's last device pixel may be left over beyond the bevel, in the fill.
    const bool fractional = drawn.devicePixelRatio() != std::round(drawn.devicePixelRatio());
    const auto runs = [&](int at, bool vertical) {
        std::vector<QRgb> met;
        const int length = vertical ? drawn.height() : drawn.width();
        for (int i = 0; i < length; ++i) {
            const QRgb pixel = vertical ? drawn.pixel(at, i) : drawn.pixel(i, at);
            if (met.empty() || met.back() != pixel) {
                met.push_back(pixel);
            }
        }
        if (fractional && met.size() == 6 && met.back() == fill) {
            met.pop_back();
        }
        return met;
    };
    const std::vector<QRgb> bevel{light, dark, fill, light, dark};
    EXPECT_EQ(runs(drawn.height() / 2, false), bevel) << "left to right";
    EXPECT_EQ(runs(drawn.width() / 2, true), bevel) << "top to bottom";
}

TEST_F(MainWindow, SecondaryWindowsShowModallyAndOnlyHide) {
    struct Case {
        const char* action;
        QWidget* window;
    };
    for (const Case& c : {Case{"N1", Form2}, Case{"N2", Form3}}) {
        SCOPED_TRACE(c.action);
        Form1->show();
        bool wasModal = false;
        bool buttonBlocked = false;
        QAction* item = Find<QAction>(Form1, c.action);
        // The item's command runs from the event loop: trigger() itself returns at once.
        bool triggerReturned = false;
        bool openedByTrigger = false;
        ASSERT_TRUE(OpensModally(
            c.window,
            [&] {
                item->trigger();
                triggerReturned = true;
            },
            [&] {
                openedByTrigger = !triggerReturned;
                wasModal = true;
                // A click on the main window's button while the other window is open does
                // nothing.
                ClickButtonAsTheWindowSystemWould();
                buttonBlocked = Memo("Memo2")->toPlainText().isEmpty();
            }));
        EXPECT_FALSE(openedByTrigger);
        EXPECT_TRUE(wasModal);
        EXPECT_TRUE(buttonBlocked);
        EXPECT_FALSE(c.window->isVisible());
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(c.window->parentWidget(), Form1); // hidden, not destroyed
    }
}

// However the user closes a secondary window, it is only hidden: its native window lives on
// from its first showing (the same id at the next one), and so does the place the user moved
// it to.
TEST_F(MainWindow, SecondaryWindowsKeepTheirNativeWindowAndPlaceAcrossShowings) {
    using Close = void (*)(QWidget*);
    const std::vector<std::pair<const char*, Close>> closings = {
        {"close button", [](QWidget* w) { w->close(); }},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"reject", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }},
    };
    Form1->show();
    for (QWidget* window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        WId first = 0;
        QPoint moved(40, 30);
        for (const auto& [how, close] : closings) {
            SCOPED_TRACE(how);
            WId shown = 0;
            QPoint place;
            QTimer::singleShot(0, window, [&, close = close] {
                shown = window->winId();
                place = window->pos();
                moved += QPoint(10, 10);
                window->move(moved);
                close(window);
            });
            static_cast<platform::ModalForm*>(window)->ShowModal();
            EXPECT_FALSE(window->isVisible());
            ASSERT_NE(window->windowHandle(), nullptr);
            ASSERT_NE(window->windowHandle()->handle(), nullptr) << "the native window is gone";
            EXPECT_EQ(window->windowHandle()->winId(), shown);
            if (first == 0) {
                first = shown;
            } else {
                EXPECT_EQ(shown, first);
                // Where the user left it at the showing before (kept on the screen: at the
                // larger scales the offscreen screen is smaller than the window).
                const QRect left(moved - QPoint(10, 10), window->frameGeometry().size());
                EXPECT_EQ(place,
                          platform::PlaceInside(left, window->screen()->availableGeometry()));
            }
        }
    }
}

TEST_F(MainWindow, ExitEndsTheEventLoop) {
    // In a process of its own: once the application's loop has ended, Qt does not run another
    // loop in the same process, and the tests after this one need theirs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Form1->show();
            QTimer::singleShot(0, Form1, [this] { Find<QAction>(Form1, "N3")->trigger(); });
            QTimer::singleShot(5000, [] { QApplication::exit(2); }); // the loop did not end
            const int code = QApplication::exec();
            // _Exit: the verdict is the status; the child skips the teardown the parent does.
            std::_Exit(code == 0 && !Form1->isVisible() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
