// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormsFixture.h"
#include "ProcessHooks.h"

#include "Design.h"
#include "ImageControl.h"
#include "Shell.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using test_support::FormsFixture;
using test_support::RecordedLaunches;
using test_support::WorkingDirectory;

const QColor kMaroon(128, 0, 0);

class AboutWindow : public FormsFixture {
protected:
    template <class T = QWidget> T* Control(const char* name) { return Find<T>(Form3, name); }
};

TEST_F(AboutWindow, HasTheDesignedWindowProperties) {
    ExpectSecondaryWindow(Form3, QStringLiteral("Об авторе"), {213, 125}, {622, 344},
                          // clBtnShadow: the desktop's button-shadow colour.
                          QApplication::palette().color(QPalette::Dark));
}

TEST_F(AboutWindow, ControlsStandWhereDesigned) {
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QString linkTip = QStringLiteral("Нажмите, чтобы перейти на ссылку");
    struct Case {
        const char* name;
        QRect geometry; // labels: only the top-left corner and the height are fixed
        int pixelSize;
        bool bold;
        QColor color;
        Qt::CursorShape cursor;
        QString toolTip;
        QString caption;
    };
    // clang-format off: one control a row
    const Case cases[] = {
        {"Image1",
         {8, 8, 290, 329},
         11,
         false,
         text,
         Qt::PointingHandCursor,
         QStringLiteral("Нажмите, чтобы посмотреть картинку"),
         {}},
        {"Label1", {312, 144, 84, 20}, 16, true, text, Qt::ArrowCursor, {}, "Мой сайт:"},
        {"Label2",
         {408, 144, 189, 20},
         16,
         true,
         kMaroon,
         Qt::PointingHandCursor,
         linkTip,
         QString::fromUtf8(SiteAddressText.data(), SiteAddressText.size())},
        {"Label3", {312, 184, 168, 20}, 16, true, text, Qt::ArrowCursor, {}, "Мой Youtube канал:"},
        {"Label4", {488, 184, 32, 20}, 16, true, kMaroon, Qt::PointingHandCursor, linkTip, "Тык"},
        {"Memo1", {312, 8, 297, 113}, 16, false, text, Qt::ArrowCursor, {}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* control = Control(c.name);
        ASSERT_NE(control, nullptr);
        if (const QVariant caption = control->property("caption"); caption.isValid()) {
            EXPECT_EQ(control->pos(), c.geometry.topLeft());
            EXPECT_GE(control->height(), c.geometry.height());
            EXPECT_EQ(caption.toString(), c.caption);
            EXPECT_EQ(control->palette().color(QPalette::WindowText), c.color);
        } else {
            EXPECT_EQ(control->geometry(), c.geometry);
        }
        EXPECT_EQ(control->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(control->font().bold(), c.bold);
        if (qobject_cast<QPlainTextEdit*>(control) == nullptr) {
            EXPECT_EQ(control->cursor().shape(), c.cursor);
        }
        EXPECT_EQ(control->toolTip(), c.toolTip);
        if (!c.toolTip.isEmpty()) {
            EXPECT_EQ(control->toolTipDuration(), 2500);
        }
    }
}

TEST_F(AboutWindow, AuthorTextIsReadOnlyAndFullyVisible) {
    auto* memo = Control<QPlainTextEdit>("Memo1");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Об авторе.\n"
                                                  "Создатель - velozar.\n"
                                                  "Я учусь в Вербинской Школе \n"
                                                  "Графики и \n"
                                                  "Информатики (ВШГИ)."));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    Form1->show();
    WhileShownModally(Form3, [memo] {
        // No scroll bars: every line must fit.
        EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);
    });
}

TEST_F(AboutWindow, LabelsNeitherOverlapNorLeaveTheWindow) {
    const auto right = [this](const char* name) { return Control(name)->geometry().right(); };
    EXPECT_LT(right("Label1"), Control("Label2")->x());
    EXPECT_LT(right("Label3"), Control("Label4")->x());
    for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
        SCOPED_TRACE(name);
        QWidget* label = Control(name);
        const QString caption = label->property("caption").toString();
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(caption));
        EXPECT_LT(label->geometry().right(), Form3->width());
    }
}

TEST_F(AboutWindow, DrawsThePhotographAtNaturalSizeOnlyWhenFirstPainted) {
    auto* image = Control<platform::ImageControl>("Image1");
    EXPECT_FALSE(image->Picture().Decoded()); // nothing decoded at start-up
    const QImage picture = image->Picture().Bitmap();
    ASSERT_EQ(picture.size(), QSize(290, 329));

    // At any scale the photograph keeps its logical size and is drawn crisply from the
    // top-left corner: each device pixel a copy of one picture pixel, no blend. Checked at the
    // device pixel that holds each picture pixel's centre. At a fractional scale that device
    // pixel may begin exactly on the picture pixel's top or left edge; Qt 6.8's raster engine
    // steps through the picture in fixed point and can fall a hair short of such an edge deep
    // in the picture (row 328 at 1.5 comes from row 327), so there the pixel before it is
    // accepted too.
    const QImage drawn = image->grab().toImage();
    const qreal scale = drawn.devicePixelRatio();
    ASSERT_EQ(drawn.deviceIndependentSize().toSize(), QSize(290, 329));
    const bool fractional = scale != std::floor(scale);
    // The device coordinate checked for picture coordinate p, and the picture coordinates
    // that device pixel may copy.
    const auto along = [scale, fractional](int p) {
        const int device = static_cast<int>((p + 0.5) * scale);
        const bool onEdge = fractional && p > 0 && device == p * scale;
        return std::pair{device, onEdge ? std::vector{p - 1, p} : std::vector{p}};
    };
    for (const QPoint p : {QPoint(0, 0), QPoint(289, 0), QPoint(0, 328), QPoint(289, 328),
                           QPoint(196, 150), QPoint(100, 250), QPoint(37, 311)}) {
        const auto [deviceX, sourceXs] = along(p.x());
        const auto [deviceY, sourceYs] = along(p.y());
        std::vector<QRgb> allowed;
        for (const int x : sourceXs) {
            for (const int y : sourceYs) {
                allowed.push_back(picture.pixel(x, y));
            }
        }
        EXPECT_NE(std::ranges::find(allowed, drawn.pixel(deviceX, deviceY)), allowed.end())
            << p.x() << "," << p.y();
    }
}

TEST_F(AboutWindow, LinksAndPhotographHandTheirTargetsToTheDesktop) {
    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "with ya.jpg" : "without ya.jpg");
        WorkingDirectory cwd(withPicture ? QStringLiteral("ya.jpg") : QString());
        RecordedLaunches launches;
        Form1->show();
        const QUrl channel(QString::fromUtf8(ChannelAddress.data(), ChannelAddress.size()));
        struct Click {
            const char* control;
            std::vector<QUrl> expected;
        };
        const std::vector<Click> clicks = {
            {"Label2", {channel}},
            {"Label4", {channel}},
            {"Image1", withPicture ? std::vector<QUrl>{QUrl::fromLocalFile(
                                         cwd.FilePath(QStringLiteral("ya.jpg")))}
                                   : std::vector<QUrl>{}},
            {"Label1", {}},
            {"Label3", {}},
            {"Memo1", {}},
        };
        WhileShownModally(Form3, [&] {
            for (const Click& click : clicks) {
                SCOPED_TRACE(click.control);
                QWidget* control = Control(click.control);
                if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
                    control = memo->viewport();
                }
                QTest::mouseClick(control, Qt::LeftButton);
                EXPECT_EQ(launches.Take(), click.expected);
                EXPECT_TRUE(Form3->isVisible()); // the window stays open
            }
            // A press that leaves the control before release is no click.
            QWidget* link = Control("Label4");
            QTest::mousePress(link, Qt::LeftButton);
            QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
            EXPECT_TRUE(launches.Take().empty());
        });
    }
}

TEST(ShellOpen, RefusesTargetsOverTheLimitAndResolvesFilesWhenCalled) {
    RecordedLaunches launches;
    const QString longest = QStringLiteral("https://example.com/") +
                            QString(platform::MaxShellTargetBytes - 20, QLatin1Char('a'));
    platform::ShellOpen(longest);
    platform::ShellOpen(longest + QLatin1Char('a'));
    std::vector<QUrl> launched = launches.Take();
    ASSERT_EQ(launched.size(), 1U);
    EXPECT_EQ(launched[0].toString().size(), platform::MaxShellTargetBytes);

    // A file name is looked up in the working directory of the moment, not of start-up.
    WorkingDirectory second(QStringLiteral("ya.jpg"));
    {
        WorkingDirectory first;
        platform::ShellOpen(QStringLiteral("ya.jpg"));
    } // back in the second
    platform::ShellOpen(QStringLiteral("ya.jpg"));
    launched = launches.Take();
    ASSERT_EQ(launched.size(), 1U);
    EXPECT_EQ(launched[0], QUrl::fromLocalFile(second.FilePath(QStringLiteral("ya.jpg"))));

    // A drive letter is no scheme: a path on a drive is a document (where there is one), never
    // an address "c:…" for whatever handles such a scheme.
    for (const QString& path :
         {QStringLiteral("C:/Lessons/ya.jpg"), QStringLiteral("C:\\Уроки\\ya.jpg")}) {
        platform::ShellOpen(path);
    }
    for (const QUrl& url : launches.Take()) {
        EXPECT_EQ(url.scheme(), QStringLiteral("file")) << url.toString().toStdString();
    }
}

} // namespace
