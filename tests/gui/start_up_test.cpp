// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, as app/main.cpp does it: platform::Application brings up Qt,
// creates the three windows through CreateForm and runs them with Run(). A program of its own,
// since the application object brings up Qt itself.
#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#ifdef Q_OS_WIN
#include "SystemFolder.h"

#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The windows' icon, as the title bars and task switchers take it.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64};

class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        application_.SetIcon(QStringLiteral(":/icons"));
        application_.CreateForm(Form1);
        application_.CreateForm(Form2);
        application_.CreateForm(Form3);
    }

    void TearDown() override {
        // The application object destroys the windows; their variables go with them.
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
    }

    // Runs the program until it ends, or for ten seconds at most; returns its exit code.
    int Run() {
        QTimer::singleShot(10000, QCoreApplication::instance(), [] { QCoreApplication::exit(99); });
        return application_.Run();
    }

    platform::Application application_{"array-exercise"};
};

TEST_F(StartUp, AWindowIsBuiltAtItsFirstCommandAndClosingTheMainWindowEndsTheProgram) {
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(application_.MainForm(), Form1);
    EXPECT_EQ(Form2, nullptr) << "built at its first command";

    bool opened = false;
    // The earliest a menu command can come: the loop's first round.
    QTimer::singleShot(0, Form1, [] {
        EXPECT_TRUE(Form1->isVisible());
        Form1->findChild<QAction*>(QStringLiteral("N1"))->trigger();
    });
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&opened, &watch] {
        if (!opened && Form2 != nullptr && QApplication::activeModalWidget() == Form2) {
            opened = true;
            Form2->close();
        } else if (opened && !Form2->isVisible()) {
            watch.stop();
            Form1->close();
        }
    });
    watch.start();

    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(opened) << "the program-code window did not open";
    EXPECT_EQ(Form2->parentWidget(), Form1);
    EXPECT_EQ(Form3, nullptr) << "never asked for";
    EXPECT_EQ(&platform::Application::Built(Form3), Form3);
    EXPECT_EQ(Form3->parentWidget(), Form1);
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(StartUp, OnlyTheMainWindowIsVisibleAtStart) {
    QStringList visible;
    // What the loop's first round finds on the screen.
    QTimer::singleShot(0, Form1, [&visible] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                visible << window->windowTitle();
            }
        }
        Form1->close();
    });
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(visible, QStringList{QStringLiteral("Задача 5. Массив")});
}

// What assistive tools are told of a press, as the platform's bridge to them hears it: Qt hands
// every accessibility event to the installed update handler. Each press raises the
// notification's "shown" once, named with the outcome the labels show (and on Windows, with
// Qt 6.8, Qt's own announcement of it). Only where the platform serves assistive tools: Qt's
// offscreen platform serves none, and there accessibility never becomes active.
std::vector<std::pair<QAccessible::Event, QString>>* raised = nullptr;

void Record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface != nullptr &&
        iface->role() == QAccessible::Notification) {
        raised->emplace_back(event->type(), iface->text(QAccessible::Name));
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        raised->emplace_back(event->type(),
                             static_cast<QAccessibleAnnouncementEvent*>(event)->message());
    }
#endif
}

TEST_F(StartUp, EachPressRaisesTheOutcomeForAssistiveTools) {
    QAccessible::setActive(true);
    if (!QAccessible::isActive()) {
        GTEST_SKIP() << "this platform serves no assistive tools";
    }
    std::vector<std::pair<QAccessible::Event, QString>> seen;
    std::vector<std::pair<QAccessible::Event, QString>> expected;
    raised = &seen;
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&Record);
    QTimer::singleShot(0, Form1, [&expected] {
        for (int press = 0; press < 2; ++press) {
            Form1->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
            const QString outcome = Form1->findChild<QLabel*>(QStringLiteral("Label1"))->text() +
                                    QStringLiteral(". ") +
                                    Form1->findChild<QLabel*>(QStringLiteral("Label2"))->text();
            expected.emplace_back(QAccessible::ObjectShow, outcome);
#if defined(Q_OS_WIN) && QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            expected.emplace_back(QAccessible::Announcement, outcome);
#endif
        }
        Form1->close();
    });
    const int code = Run();
    QAccessible::installUpdateHandler(previous);
    raised = nullptr;
    ASSERT_EQ(code, 0);
    EXPECT_EQ(seen, expected);
}

TEST_F(StartUp, EveryWindowHasTheProgramsIconAtEverySizeItShows) {
    const QIcon icon = QApplication::windowIcon();
    QList<QSize> expected;
    for (const int n : kIconSizes) {
        expected.append(QSize(n, n));
        const QImage file(QStringLiteral(":/icons/array-exercise-%1.png").arg(n));
        ASSERT_FALSE(file.isNull()) << n;
        EXPECT_EQ(icon.pixmap(QSize(n, n), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                  file.convertToFormat(QImage::Format_ARGB32))
            << n;
    }
    EXPECT_EQ(icon.availableSizes(), expected);
}

#ifdef Q_OS_WIN
// Windows takes a window's icon from its window class until the program hands it another: Qt
// gives the classes it registers the icon resource IDI_ICON1 of the program, and otherwise the
// system's generic one. Read here, in the program's own process: across processes Wine
// answers 0.
TEST_F(StartUp, EveryWindowClassHasTheProgramsIconFromTheFirstFrame) {
    ASSERT_NE(FindResourceW(nullptr, L"IDI_ICON1", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */),
              nullptr);
    QTimer::singleShot(0, Form1, [] { Form1->close(); });
    ASSERT_EQ(Run(), 0);
    const auto generic = reinterpret_cast<ULONG_PTR>(
        LoadImageW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */, IMAGE_ICON, 0, 0,
                   LR_DEFAULTSIZE | LR_SHARED));
    for (QWidget* window :
         {static_cast<QWidget*>(Form1), static_cast<QWidget*>(&platform::Application::Built(Form2)),
          static_cast<QWidget*>(&platform::Application::Built(Form3))}) {
        const auto hwnd = reinterpret_cast<HWND>(window->winId());
        const ULONG_PTR classIcon = GetClassLongPtrW(hwnd, GCLP_HICON);
        EXPECT_NE(classIcon, 0U) << window->objectName().toStdString();
        EXPECT_NE(classIcon, generic) << window->objectName().toStdString();
    }
}

// Whoever loads a system library by its bare name, the program or Qt (which loads UI
// Automation's so when a screen reader first asks), gets the system's, never a DLL planted
// beside the program under its name.
TEST_F(StartUp, LibrariesLoadedByNameComeFromTheSystemFolderAlone) {
    ASSERT_TRUE(test_support::DecoyIsBesideTheProgram());
    HMODULE core = LoadLibraryA("uiautomationcore");
    ASSERT_NE(core, nullptr);
    const test_support::LibraryFolders folders = test_support::FoldersOf(core);
    EXPECT_EQ(folders.loadedFrom, folders.system);
    FreeLibrary(core);
}

TEST_F(StartUp, TheWindowsHaveTheStyleTheyWereDesignedIn) {
    const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("windowsvista"));
}

// Windows 11, where Qt chooses its own newer style: Qt told to choose it as it does there (Wine
// is Windows 10 to Qt), the program still draws its windows in the designed one.
class QtsWindows11Style {
public:
    QtsWindows11Style() { qputenv("QT_STYLE_OVERRIDE", "windows11"); }
    ~QtsWindows11Style() { qunsetenv("QT_STYLE_OVERRIDE"); }
    QtsWindows11Style(const QtsWindows11Style&) = delete;
    QtsWindows11Style& operator=(const QtsWindows11Style&) = delete;
};

class StartUpOnWindows11 : public ::testing::Test {
protected:
    QtsWindows11Style choice_;
    platform::Application application_{"array-exercise"};
};

TEST_F(StartUpOnWindows11, TheWindowsHaveTheStyleTheyWereDesignedIn) {
    if (!QStyleFactory::keys().contains(QStringLiteral("windows11"), Qt::CaseInsensitive)) {
        GTEST_SKIP() << "this Qt has no Windows 11 style (it came with Qt 6.7)";
    }
    const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), QStringLiteral("windowsvista"));
}
#endif

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Without a display, unless told otherwise (the Windows build runs it on a real one, for
    // the native windows' classes).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
#ifndef Q_OS_WIN
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    }
    return RUN_ALL_TESTS();
}
