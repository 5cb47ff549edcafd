// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormsFixture.h"
#include "ProcessHooks.h"
#include "ScriptedDraws.h"

#include "Shell.h"
#if defined(Q_OS_WIN) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include "UiaNotification_win.h"
#endif

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include "SystemFolder.h"

#include <windows.h>
#endif

namespace {

using test_support::FormsFixture;

// Width and height come first, then the position with its own sign kept: a 17 by 441 rectangle at
// (192, -48) reads "17x441+192+-48".
std::string Describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" +
           std::to_string(r.x()) + "+" + std::to_string(r.y());
}

// Holds copies of a node's properties, so a result stays usable without going back to the
// interface it was read from.
struct Seen {
    QAccessible::Role role;
    QString name;
    QString description;
};

// Every object with a name in the window's accessibility tree, as a screen reader finds it.
QMap<QString, Seen> Tree(QWidget* window) {
    QMap<QString, Seen> seen;
    // An explicit stack makes the walk depth-first, last child first. Qt owns the interfaces, so
    // nothing here deletes them.
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        // A widget without an interface, or a child that cannot be supplied, arrives as null;
        // skipping it lets the rest of the tree still be visited.
        if (node == nullptr) {
            continue;
        }
        // A node with no object, or whose object is unnamed, is left out of the map, but the walk
        // still goes on to its children.
        if (QObject* object = node->object();
            object != nullptr && !object->objectName().isEmpty()) {
            // Keyed by object name: if two objects in one window shared a name, the one visited
            // later would replace the earlier.
            seen.insert(object->objectName(), {node->role(), node->text(QAccessible::Name),
                                               node->text(QAccessible::Description)});
        }
        for (int i = 0; i < node->childCount(); ++i) {
            pending.push_back(node->child(i));
        }
    }
    return seen;
}

// One row of a table: the object name finds the node, while role and accessible name are what it
// must report. Descriptions are checked separately by the tests that need them.
struct Expected {
    const char* object;
    QAccessible::Role role;
    QString name;
};

class Accessibility : public FormsFixture {
protected:
    // The comparison runs one way: each expected object must be in the tree with exactly this role
    // and name, but further named objects do not fail it.
    void ExpectTree(QWidget* window, const std::vector<Expected>& expected) {
        window->show();
        const QMap<QString, Seen> seen = Tree(window);
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.object);
            // Checked first because looking up a missing key in a const QMap yields a default
            // value, which would report a wrong role and name instead of a missing object.
            ASSERT_TRUE(seen.contains(QLatin1String(e.object)));
            const Seen& s = seen[QLatin1String(e.object)];
            EXPECT_EQ(s.role, e.role);
            EXPECT_EQ(s.name, e.name);
        }
    }
};

TEST_F(Accessibility, MainWindowNamesEveryControl) {
    ExpectTree(Form1, {
                          {"Memo1", QAccessible::EditableText, "Условие задачи"},
                          {"ControlBar1", QAccessible::Separator, "Разделитель"},
                          {"Button1", QAccessible::Button, "Запустить"},
                          {"Memo2", QAccessible::EditableText, "Все элементы массива"},
                          {"Label1", QAccessible::StaticText, "Наименьший элемент массива: "},
                          {"Label2", QAccessible::StaticText, "Номер этого элемента:"},
                          {"MainMenu1", QAccessible::MenuBar, ""},
                      });
    // The menu's items, in order, by their captions.
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(Find<QWidget>(Form1, "MainMenu1"));
    // Gathered into a list because the map from Tree is sorted by object name and cannot show the
    // order of the items.
    QStringList items;
    for (int i = 0; i < bar->childCount(); ++i) {
        EXPECT_EQ(bar->child(i)->role(), QAccessible::MenuItem);
        items << bar->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(items, (QStringList{"Код программы", "Об авторе", "Выход"}));
    EXPECT_FALSE(Tree(Form1)["Button1"].description.isEmpty());
}

TEST_F(Accessibility, ProgramCodeWindowNamesItsListing) {
    ExpectTree(Form2, {{"Memo1", QAccessible::EditableText, "Код программы"}});
}

TEST_F(Accessibility, AboutWindowShowsLinksAsLinksWithTheirTarget) {
    ExpectTree(Form3, {
                          {"Image1", QAccessible::Graphic, "Горы над озером в сумерках"},
                          {"Label1", QAccessible::StaticText, "Мой сайт:"},
                          {"Label2", QAccessible::Link,
                           QString::fromUtf8(SiteAddressText.data(), SiteAddressText.size())},
                          {"Label3", QAccessible::StaticText, "Мой Youtube канал:"},
                          {"Label4", QAccessible::Link, "Тык"},
                          {"Memo1", QAccessible::EditableText, "Об авторе"},
                      });
    // Both links must mention this one address in their descriptions, although their visible names
    // differ.
    const QString channel = QString::fromUtf8(ChannelAddress.data(), ChannelAddress.size());
    const QMap<QString, Seen> seen = Tree(Form3);
    EXPECT_TRUE(seen["Label2"].description.contains(channel));
    EXPECT_TRUE(seen["Label4"].description.contains(channel));
    EXPECT_EQ(seen["Image1"].description, QStringLiteral("Нажмите, чтобы посмотреть картинку"));
}

TEST_F(Accessibility, PressActionOfALinkOpensItsTarget) {
    // Has to exist before the press, so that the launch is recorded for Take.
    test_support::RecordedLaunches launches;
    QAccessibleInterface* link =
        QAccessible::queryAccessibleInterface(Find<QWidget>(Form3, "Label4"));
    ASSERT_NE(link->actionInterface(), nullptr);
    // The whole list is compared, so an additional action on the link would fail here as well.
    EXPECT_EQ(link->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Comparing whole vectors requires exactly one launch: none, or a second one, fails as surely
    // as a wrong address.
    EXPECT_EQ(launches.Take(), std::vector<QUrl>{QUrl(QString::fromUtf8(ChannelAddress.data(),
                                                                        ChannelAddress.size()))});
}

TEST_F(Accessibility, PressActionOfAMenuItemReturnsBeforeItsWindowOpens) {
    Form1->show();
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(Find<QWidget>(Form1, "MainMenu1"));
    // Only the first two items open a window; the third is the exit item.
    for (int item = 0; item < 2; ++item) {
        QWidget* window = item == 0 ? static_cast<QWidget*>(Form2) : Form3;
        SCOPED_TRACE(window->windowTitle().toStdString());
        QAccessibleActionInterface* actions = bar->child(item)->actionInterface();
        ASSERT_NE(actions, nullptr);
        bool callReturned = false;
        bool openedWithinTheCall = false;
        EXPECT_TRUE(OpensModally(
            window,
            [&] {
                // An assistive tool waits for this call to return; it must not wait for the
                // window to be closed.
                actions->doAction(QAccessibleActionInterface::pressAction());
                // Set only once doAction is back. If the window opened inside that call, the last
                // callback would run while this is still false and record openedWithinTheCall as
                // true.
                callReturned = true;
            },
            [&] { openedWithinTheCall = !callReturned; }));
        EXPECT_FALSE(openedWithinTheCall);
    }
}

TEST_F(Accessibility, SecondaryWindowsAreModalDialogs) {
    for (QWidget* window : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form3)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(window);
        EXPECT_EQ(node->role(), QAccessible::Dialog);
        EXPECT_TRUE(node->state().modal);
    }
    // The counterpart of the loop: the main window must not report itself modal, so the flag does
    // tell the windows apart.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(Form1)->state().modal);
}

TEST_F(Accessibility, NoExtentReachesOutsideItsWindow) {
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                            static_cast<QWidget*>(Form3)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        window->show();
        // Interface rectangles are in screen coordinates, so a node at any depth can be compared
        // with the window directly.
        const QRect frame = QAccessible::queryAccessibleInterface(window)->rect();
        std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
        while (!pending.empty()) {
            QAccessibleInterface* node = pending.back();
            pending.pop_back();
            const QRect extent = node->rect();
            // An empty extent passes, since a node that takes up no area cannot reach outside.
            EXPECT_TRUE(extent.isEmpty() || frame.contains(extent))
                << "«" << node->text(QAccessible::Name).toStdString() << "», role "
                << static_cast<int>(node->role()) << ": " << Describe(extent) << " outside "
                << Describe(frame);
            for (int i = 0; i < node->childCount(); ++i) {
                pending.push_back(node->child(i));
            }
        }
        window->hide();
    }
    // The strip still has an extent: the whole height of the client area.
    QWidget* strip = Find<QWidget>(Form1, "ControlBar1");
    // The loop above left the main window hidden, so it is shown again before the strip is
    // measured.
    Form1->show();
    const QRect extent = QAccessible::queryAccessibleInterface(strip)->rect();
    // The widget itself is taller than what it may report: designed at y -48 with height 441, it
    // ends at 393 in a client area 334 high. The extent must be cut to those 334, while the width
    // stays whole.
    EXPECT_EQ(extent.height(), Form1->centralWidget()->height());
    EXPECT_EQ(extent.width(), strip->width());
}

// The announcer, as assistive tools find it in the main window's tree.
QAccessibleInterface* Notification(QWidget* window) {
    // Searches by role rather than by object name, and returns the first match or null when the
    // tree has none.
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (node->role() == QAccessible::Notification) {
            return node;
        }
        for (int i = 0; i < node->childCount(); ++i) {
            pending.push_back(node->child(i));
        }
    }
    return nullptr;
}

// That a screen reader speaks it when it is announced is shown with the screen reader itself,
// on a real display (e2e); here: what it would speak, and that sighted users see nothing of it.
TEST_F(Accessibility, EachPressPutsTheOutcomeInTheNotificationWithoutMovingTheFocus) {
    Form1->show();
    ASSERT_TRUE(Activate(Form1));
    auto* button = Find<QPushButton>(Form1, "Button1");
    button->setFocus();
    QAccessibleInterface* notification = Notification(Form1);
    ASSERT_NE(notification, nullptr);
    EXPECT_TRUE(notification->text(QAccessible::Name).isEmpty());
    using Values = std::array<std::int32_t, exercise::ElementCount>;
    for (const Values& values : {Values{50, 40, 30, -7, 60, 70, 80, 90, -7, 100, 110, 119, 0, 1, 2},
                                 Values{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 3}}) {
        test_support::ScriptedDraws draws(test_support::DrawsFor(values));
        // The button's press action clicks it a moment later, as a key press would look.
        QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(QTest::qWaitFor([&] { return draws.requests().size() == values.size(); }));
        const auto minimum = std::min_element(values.begin(), values.end());
        const QString expected =
            QString::fromStdString(exercise::MinCaption(*minimum)) + QStringLiteral(". ") +
            QString::fromStdString(
                exercise::IndexCaption(static_cast<std::int32_t>(minimum - values.begin()) + 1));
        EXPECT_EQ(notification->text(QAccessible::Name), expected);
        EXPECT_TRUE(notification->state().invisible);
        EXPECT_EQ(QApplication::focusWidget(), button);
    }
}

#if defined(Q_OS_WIN) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Where the program raises the notification itself, what UI Automation is handed, as its
// entry points receive it: the outcome as the text a screen reader speaks, after what it is
// speaking and never dropped (NotificationKind_Other, NotificationProcessing_All, as Qt raises
// its own announcements), from the window's host provider; nothing while no client listens.
// A host provider that counts its references; nothing asks it anything else here.
class CountedProvider : public IRawElementProviderSimple {
public:
    ULONG references = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown** out) override {
        *out = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT* out) override {
        VariantInit(out);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** out) override {
        *out = nullptr;
        return S_OK;
    }
};

// UI Automation's NotificationKind_Other and NotificationProcessing_All (uiautomationcore.h;
// mingw-w64 before 11 does not name them).
constexpr int kNotificationKindOther = 4;
constexpr int kNotificationProcessingAll = 2;

class RecordedNotifications {
public:
    struct Raised {
        IRawElementProviderSimple* provider;
        int kind;
        int processing;
        std::wstring text;
        std::wstring activity;
    };

    static inline std::vector<Raised> raised;
    static inline std::vector<HWND> hosted;
    static inline BOOL listening = TRUE;
    static inline CountedProvider provider;

    static HRESULT WINAPI Raise(IRawElementProviderSimple* by, int kind, int processing, BSTR text,
                                BSTR activity) {
        raised.push_back({by, kind, processing, std::wstring(text, SysStringLen(text)),
                          std::wstring(activity, SysStringLen(activity))});
        return S_OK;
    }
    static BOOL WINAPI Listening() { return listening; }
    static HRESULT WINAPI Host(HWND hwnd, IRawElementProviderSimple** out) {
        hosted.push_back(hwnd);
        provider.AddRef();
        *out = &provider;
        return S_OK;
    }
    static platform::uia::Core Core() {
        platform::uia::Core core;
        core.raise = &Raise;
        core.listening = &Listening;
        core.hostProvider = &Host;
        return core;
    }
};

TEST_F(Accessibility, TheSystemNotificationCarriesTheOutcomeAsItsText) {
    using R = RecordedNotifications;
    const auto hwnd = reinterpret_cast<HWND>(Form1->winId());
    const QString outcome =
        QStringLiteral("Наименьший элемент массива: -3. Номер этого элемента: 7");
    for (const BOOL listening : {TRUE, FALSE}) {
        SCOPED_TRACE(listening ? "a client listens" : "no client listens");
        R::raised.clear();
        R::hosted.clear();
        R::listening = listening;
        platform::uia::RaiseNotification(R::Core(), hwnd, outcome);
        if (!listening) {
            EXPECT_TRUE(R::raised.empty());
            continue;
        }
        ASSERT_EQ(R::raised.size(), 1U);
        const R::Raised& raised = R::raised.front();
        EXPECT_EQ(R::hosted, std::vector<HWND>{hwnd});
        EXPECT_EQ(raised.provider, &R::provider);
        EXPECT_EQ(raised.kind, kNotificationKindOther);
        EXPECT_EQ(raised.processing, kNotificationProcessingAll);
        EXPECT_EQ(raised.text, outcome.toStdWString());
        EXPECT_FALSE(raised.activity.empty());
        EXPECT_NE(raised.activity, raised.text);
        // The provider handed over is given back.
        EXPECT_EQ(R::provider.references, 1U);
    }
}
#endif

#ifdef Q_OS_WIN
// A program run from a USB stick or a network share must not load a DLL planted beside it
// under a system library's name: the suite has such a stand-in for UI Automation's beside it
// (tests/windows.cmake), and announcing an outcome is what may load that library.
TEST_F(Accessibility, UIAutomationIsLoadedFromTheSystemFolderAlone) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    GTEST_SKIP() << "with Qt 6.8 only Qt's Windows platform loads UI Automation's library; the "
                    "start-up suite, on that platform, checks where a library loaded by name "
                    "comes from";
#else
    ASSERT_TRUE(test_support::DecoyIsBesideTheProgram());
    Find<QPushButton>(Form1, "Button1")->click();
    // The program raises the notification itself, and loads the library to do so.
    HMODULE core = GetModuleHandleW(L"uiautomationcore.dll");
    ASSERT_NE(core, nullptr);
    const test_support::LibraryFolders folders = test_support::FoldersOf(core);
    EXPECT_EQ(folders.loadedFrom, folders.system);
#endif
}
#endif

} // namespace
