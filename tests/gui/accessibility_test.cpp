#include "FormsFixture.h"

#include "Shell.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMap>

#include <vector>

namespace {

using test_support::FormsFixture;

struct Seen {
    QAccessible::Role role;
    QString name;
    QString description;
};

// Every object with a name in the window's accessibility tree, as a screen reader finds it.
QMap<QString, Seen> Tree(QWidget* window) {
    QMap<QString, Seen> seen;
    std::vector<QAccessibleInterface*> pending{QAccessible::queryAccessibleInterface(window)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        if (QObject* object = node->object();
            object != nullptr && !object->objectName().isEmpty()) {
            seen.insert(object->objectName(), {node->role(), node->text(QAccessible::Name),
                                               node->text(QAccessible::Description)});
        }
        for (int i = 0; i < node->childCount(); ++i) {
            pending.push_back(node->child(i));
        }
    }
    return seen;
}

struct Expected {
    const char* object;
    QAccessible::Role role;
    QString name;
};

class Accessibility : public FormsFixture {
protected:
    void ExpectTree(QWidget* window, const std::vector<Expected>& expected) {
        window->show();
        const QMap<QString, Seen> seen = Tree(window);
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.object);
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
                          {"ControlBar1", QAccessible::Client, "Разделитель"},
                          {"Button1", QAccessible::Button, "Запустить"},
                          {"Memo2", QAccessible::EditableText, "Все элементы массива"},
                          {"Label1", QAccessible::StaticText, "Наименьший элемент массива: "},
                          {"Label2", QAccessible::StaticText, "Номер этого элемента:"},
                          {"MainMenu1", QAccessible::MenuBar, ""},
                      });
    // The menu's items, in order, by their captions.
    QAccessibleInterface* bar =
        QAccessible::queryAccessibleInterface(Find<QWidget>(Form1, "MainMenu1"));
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
                          {"Image1", QAccessible::Graphic, "Фотография автора"},
                          {"Label1", QAccessible::StaticText, "Мой сайт:"},
                          {"Label2", QAccessible::Link,
                           QString::fromUtf8(SiteAddressText.data(), SiteAddressText.size())},
                          {"Label3", QAccessible::StaticText, "Мой Youtube канал:"},
                          {"Label4", QAccessible::Link, "Тык"},
                          {"Memo1", QAccessible::EditableText, "Об авторе"},
                      });
    const QString channel = QString::fromUtf8(ChannelAddress.data(), ChannelAddress.size());
    const QMap<QString, Seen> seen = Tree(Form3);
    EXPECT_TRUE(seen["Label2"].description.contains(channel));
    EXPECT_TRUE(seen["Label4"].description.contains(channel));
    EXPECT_EQ(seen["Image1"].description, QStringLiteral("Нажмите, чтобы посмотреть картинку"));
}

TEST_F(Accessibility, PressActionOfALinkOpensItsTarget) {
    std::vector<QUrl> launched;
    platform::SetShellLauncher([&](const QUrl& url) {
        launched.push_back(url);
        return true;
    });
    QAccessibleInterface* link =
        QAccessible::queryAccessibleInterface(Find<QWidget>(Form3, "Label4"));
    ASSERT_NE(link->actionInterface(), nullptr);
    EXPECT_EQ(link->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    platform::SetShellLauncher({});
    ASSERT_EQ(launched.size(), 1U);
    EXPECT_EQ(launched[0], QUrl(QString::fromUtf8(ChannelAddress.data(), ChannelAddress.size())));
}

} // namespace
