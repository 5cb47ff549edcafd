// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program from the keyboard alone: the menu bar, the start button, and the About window's
// picture and links.
#include "FormsFixture.h"
#include "ProcessHooks.h"

#include "Unit3.h"

#include <QAction>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

using test_support::FormsFixture;
using test_support::RecordedLaunches;

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

class Keyboard : public FormsFixture {
protected:
    void ShowActive(QWidget* window) {
        window->show();
        ASSERT_TRUE(Activate(window));
    }

    // A key as the window system delivers it: to the control that has the focus.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    // F10, or Alt pressed and released alone.
    static void EnterMenuBar(const KeyCase& way) { Press(way.key, way.modifiers); }

    QMenuBar* Bar() { return Form1->menuBar(); }
    QAction* Item(const char* name) { return Find<QAction>(Form1, name); }
    QPushButton* Button1() { return Find<QPushButton>(Form1, "Button1"); }

    QImage Drawn(QAction* item) { return Bar()->grab(Bar()->actionGeometry(item)).toImage(); }

    // Each item as it looks while the keyboard is elsewhere.
    void RememberResting() {
        for (QAction* item : Bar()->actions()) {
            resting_[item] = Drawn(item);
        }
    }

    // True when the item's place on the bar looks plainly unlike its resting look: at least
    // half as many of its pixels have changed as a one-pixel frame around it holds. Styles mark
    // the item differently (Fusion fills it with the highlight colour, the Windows style sinks
    // it and moves its text, a themed Windows style may only frame it), so the check is the
    // change.
    bool LooksHighlighted(QAction* item) {
        const QImage drawn = Drawn(item);
        const QImage& resting = resting_.at(item);
        if (drawn.size() != resting.size()) {
            return true;
        }
        int changed = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                changed += drawn.pixel(x, y) != resting.pixel(x, y) ? 1 : 0;
            }
        }
        return changed >= drawn.width() + drawn.height();
    }

private:
    std::map<QAction*, QImage> resting_;
};

const KeyCase kMenuBarKeys[] = {
    {"F10", Qt::Key_F10, Qt::NoModifier},
    {"LoneAlt", Qt::Key_Alt, Qt::AltModifier},
};

class MenuBarFromTheKeyboard : public Keyboard, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuBarFromTheKeyboard, HighlightsTheFirstItemMovesAlongAndGivesTheFocusBack) {
    ShowActive(Form1);
    Button1()->setFocus();
    RememberResting();

    EnterMenuBar(GetParam());
    EXPECT_EQ(Bar()->activeAction(), Item("N1"));
    EXPECT_TRUE(Bar()->hasFocus());
    EXPECT_TRUE(LooksHighlighted(Item("N1")));

    Press(Qt::Key_Right);
    EXPECT_EQ(Bar()->activeAction(), Item("N2"));
    EXPECT_TRUE(LooksHighlighted(Item("N2")));
    EXPECT_FALSE(LooksHighlighted(Item("N1")));
    Press(Qt::Key_Right);
    EXPECT_EQ(Bar()->activeAction(), Item("N3"));
    Press(Qt::Key_Left);
    Press(Qt::Key_Left);
    EXPECT_EQ(Bar()->activeAction(), Item("N1"));

    Press(Qt::Key_Escape);
    EXPECT_EQ(Bar()->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Button1());
    EXPECT_FALSE(LooksHighlighted(Item("N1")));
}

// While a secondary window is open the main window waits: F10 or a lone Alt pressed there
// leaves the main window's menu bar as it was, and the bar answers the key again once the
// window has closed.
TEST_P(MenuBarFromTheKeyboard, WaitsWhileASecondaryWindowIsOpen) {
    ShowActive(Form1);
    Button1()->setFocus();
    RememberResting();
    for (QWidget* window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        bool keyInWindow = false;
        bool barTouched = true;
        WhileShownModally(window, [&] {
            if (!Activate(window)) {
                return;
            }
            keyInWindow = QApplication::focusWidget() != nullptr &&
                          QApplication::focusWidget()->window() == window;
            EnterMenuBar(GetParam());
            barTouched = Bar()->activeAction() != nullptr || Bar()->hasFocus() ||
                         Form1->focusWidget() == Bar() || LooksHighlighted(Item("N1"));
        });
        EXPECT_TRUE(keyInWindow);
        EXPECT_FALSE(barTouched);
        EXPECT_EQ(Bar()->activeAction(), nullptr);
        ASSERT_TRUE(Activate(Form1));
        EXPECT_EQ(QApplication::focusWidget(), Button1());
        EnterMenuBar(GetParam());
        EXPECT_EQ(Bar()->activeAction(), Item("N1"));
        Press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), Button1());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuBarFromTheKeyboard, ::testing::ValuesIn(kMenuBarKeys),
                         [](const auto& info) { return std::string(info.param.name); });

const KeyCase kChooseKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Down", Qt::Key_Down, Qt::NoModifier},
};

class MenuItemFromTheKeyboard : public Keyboard, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuItemFromTheKeyboard, OpensTheWindowAndLeavesTheBar) {
    ShowActive(Form1);
    Button1()->setFocus();
    struct Case {
        int rightPresses;
        QWidget* window;
    };
    for (const Case& c : {Case{0, Form2}, Case{1, Form3}}) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        Press(Qt::Key_F10);
        for (int i = 0; i < c.rightPresses; ++i) {
            Press(Qt::Key_Right);
        }
        bool barLeft = false;
        EXPECT_TRUE(OpensModally(
            c.window, [&] { Press(GetParam().key, GetParam().modifiers); },
            // While the window is open the bar no longer holds the keyboard.
            [&] { barLeft = Bar()->activeAction() == nullptr && !Bar()->hasFocus(); }));
        EXPECT_TRUE(barLeft);
        ASSERT_TRUE(Activate(Form1));
        EXPECT_EQ(QApplication::focusWidget(), Button1());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuItemFromTheKeyboard, ::testing::ValuesIn(kChooseKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keyboard, ExitFromTheMenuBarEndsTheProgram) {
    // In a process of its own, as MainWindow.ExitEndsTheEventLoop: the program's loop ends
    // for good, and the tests after this one need theirs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ShowActive(Form1);
            QTimer::singleShot(0, Form1, [this] {
                Press(Qt::Key_F10);
                Press(Qt::Key_Left); // from the first item round to the last, "Выход"
                if (Bar()->activeAction() != Item("N3")) {
                    std::_Exit(3);
                }
                Press(Qt::Key_Return);
            });
            QTimer::singleShot(5000, [] { QApplication::exit(2); }); // the loop did not end
            const int code = QApplication::exec();
            // _Exit: the verdict is the status; the child skips the teardown the parent does.
            std::_Exit(code == 0 && !Form1->isVisible() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Keyboard, ReturnKeypadEnterAndSpacePressTheFocusedButton) {
    ShowActive(Form1);
    auto* list = Find<QPlainTextEdit>(Form1, "Memo2");
    const KeyCase keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
    };
    for (const KeyCase& key : keys) {
        SCOPED_TRACE(key.name);
        list->clear();
        Button1()->setFocus();
        Press(key.key, key.modifiers);
        EXPECT_EQ(list->document()->blockCount(), 15);
        EXPECT_EQ(QApplication::focusWidget(), Button1());
    }
    // Another control's keys are not the button's.
    list->clear();
    list->setFocus();
    Press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(list->document()->blockCount(), 1);
}

TEST_F(Keyboard, AboutWindowTabWalksTextPictureAndLinksEachActingAsAClick) {
    ShowActive(Form1);
    RecordedLaunches launches;
    const QUrl channel(QString::fromUtf8(ChannelAddress.data(), ChannelAddress.size()));
    test_support::WorkingDirectory cwd(QStringLiteral("ya.jpg"));
    const QUrl picture = QUrl::fromLocalFile(cwd.FilePath(QStringLiteral("ya.jpg")));

    QStringList walk;
    bool markShown = true;
    EXPECT_TRUE(OpensModally(
        Form3, [] { Form1->N2Click(); },
        [&] {
            ASSERT_TRUE(Activate(Form3));
            const QColor highlight = Form3->palette().color(QPalette::Highlight);
            for (int step = 0; step < 5; ++step) {
                QWidget* focus = QApplication::focusWidget();
                walk << (focus != nullptr ? focus->objectName() : QStringLiteral("none"));
                if (focus != nullptr && focus->objectName() != QLatin1String("Memo1")) {
                    // A clear mark on the focused control, at its very edge.
                    markShown = markShown && focus->grab().toImage().pixelColor(0, 0) == highlight;
                }
                Press(Qt::Key_Tab);
            }
            struct Activation {
                const char* control;
                QUrl target;
            };
            for (const Activation& a :
                 {Activation{"Image1", picture}, Activation{"Label2", channel},
                  Activation{"Label4", channel}}) {
                for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
                    SCOPED_TRACE(a.control);
                    Find<QWidget>(Form3, a.control)->setFocus();
                    Press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
                    EXPECT_EQ(launches.Take(), std::vector<QUrl>{a.target}) << key;
                    EXPECT_TRUE(Form3->isVisible());
                }
            }
            // Keys that are not a press open nothing.
            Find<QWidget>(Form3, "Label4")->setFocus();
            Press(Qt::Key_A);
            Press(Qt::Key_Return, Qt::ShiftModifier);
            EXPECT_TRUE(launches.Take().empty());
        }));
    EXPECT_EQ(walk, (QStringList{"Memo1", "Image1", "Label2", "Label4", "Memo1"}));
    EXPECT_TRUE(markShown);
}

TEST_F(Keyboard, QtsOwnWordsAreRussian) {
    auto* memo = Find<QPlainTextEdit>(Form1, "Memo1");
    const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        // "&Копировать\tCtrl+C": the caption without its mnemonic mark and shortcut.
        captions << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    }
    EXPECT_TRUE(captions.contains(QStringLiteral("Копировать")))
        << captions.join(", ").toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("Выделить всё")))
        << captions.join(", ").toStdString();
#ifdef Q_OS_WIN
    // Windows has no Qt installed to take the catalogue from: it travels inside the program.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/i18n/qtbase_ru.qm")));
    EXPECT_FALSE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                               QStringLiteral("/qtbase_ru.qm")));
#endif
}

} // namespace
