// What the program leaves until its main window is on the screen: the work is done after the
// window's first paint, or at once when a queued call reaches the window first.
#include "Application.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMetaObject>
#include <QProxyStyle>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartUp, JobsRunInOrderAfterTheFirstPaintAndNotBefore) {
    QMainWindow main;
    main.resize(200, 100);
    std::vector<std::string> log;
    platform::AfterFirstFrame later;
    later.Add([&log] { log.push_back("icon"); });
    later.Add([&log] { log.push_back("windows"); });
    later.Watch(main);

    QApplication::processEvents();
    EXPECT_TRUE(log.empty()) << "nothing runs before the window is shown";
    EXPECT_TRUE(later.Pending());

    main.show();
    ASSERT_TRUE(QTest::qWaitFor([&log] { return !log.empty(); }, 5000));
    EXPECT_EQ(log, (std::vector<std::string>{"icon", "windows"}));
    EXPECT_FALSE(later.Pending());

    main.repaint(); // later paints run nothing again
    QApplication::processEvents();
    EXPECT_EQ(log.size(), 2U);
}

TEST(StartUp, AQueuedCallToTheMainWindowFindsTheJobsDone) {
    QMainWindow main; // never shown: no paint will come
    std::vector<std::string> log;
    platform::AfterFirstFrame later;
    later.Add([&log] { log.push_back("windows"); });
    later.Watch(main);

    // The way a menu command reaches the window.
    QMetaObject::invokeMethod(&main, [&log] { log.push_back("command"); }, Qt::QueuedConnection);
    QApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"windows", "command"}));
}

TEST(StartUp, TheMenuBarsHiddenButtonGetsTheStylesOwnPictureWhenDrawn) {
    // The program's style hands the picture of the button that shows a menu bar's overflow out
    // unread; drawn, it is the base style's own, at every size that style has.
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    const QIcon ours = proxy->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon base = proxy->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(base.availableSizes().isEmpty());
    EXPECT_FALSE(ours.isNull());
    EXPECT_EQ(ours.availableSizes(), base.availableSizes());
    for (const QSize size : base.availableSizes()) {
        EXPECT_EQ(ours.pixmap(size).toImage(), base.pixmap(size).toImage()) << size.width();
    }
}

TEST(StartUp, TheWindowIconHasEveryPictureAndReadsItWhenAsked) {
    const QIcon before = QApplication::windowIcon();
    platform::SetWindowIcon(QStringLiteral(":/icons"));
    const QIcon icon = QApplication::windowIcon();
    QApplication::setWindowIcon(before);

    QList<QSize> expected;
    for (const int n : {16, 24, 32, 48, 64, 128, 256}) {
        expected.append(QSize(n, n));
        const QImage file(QStringLiteral(":/icons/array-exercise-%1.png").arg(n));
        ASSERT_FALSE(file.isNull()) << n;
        EXPECT_EQ(icon.pixmap(QSize(n, n), 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                  file.convertToFormat(QImage::Format_ARGB32))
            << n;
    }
    EXPECT_EQ(icon.availableSizes(), expected);
    // Between two pictures: the larger, scaled down; beyond the largest: the largest. (In
    // pixels: on a scaled screen QIcon asks for as many more.)
    EXPECT_EQ(icon.pixmap(QSize(20, 20), 1.0).size(), QSize(20, 20));
    EXPECT_EQ(icon.actualSize(QSize(20, 20)), QSize(20, 20));
    EXPECT_EQ(icon.pixmap(QSize(512, 512), 1.0).size(), QSize(256, 256));
    EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(256, 256));
    EXPECT_FALSE(icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).isNull());
    const QPixmap scaled = icon.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(scaled.size(), QSize(32, 32));
    EXPECT_EQ(scaled.devicePixelRatio(), 2.0);
}

} // namespace
