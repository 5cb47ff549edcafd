// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shell.h"
#include "SystemShell.h"
#include "SystemShell_win.h"

#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

// What Windows' shell call is handed: a file as Windows writes paths (backslashes, the folder
// names in whatever script they are), a web address encoded.
TEST(ShellTarget, IsANativePathOrAnEncodedAddress) {
    struct Case {
        QUrl url;
        QString target;
    };
    const std::vector<Case> cases = {
        {QUrl(QStringLiteral("https://video.example.com/c/velozar")),
         QStringLiteral("https://video.example.com/c/velozar")},
        {QUrl(QStringLiteral("https://example.com/канал?q=а б")),
         QStringLiteral("https://example.com/%D0%BA%D0%B0%D0%BD%D0%B0%D0%BB?q=%D0%B0%20%D0%B1")},
        {QUrl::fromLocalFile(QStringLiteral("C:/Уроки/Задача 5/ya.jpg")),
         QStringLiteral("C:\\Уроки\\Задача 5\\ya.jpg")},
        {QUrl::fromLocalFile(QStringLiteral("//server/класс/ya #1.jpg")),
         QStringLiteral("\\\\server\\класс\\ya #1.jpg")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ShellTarget(c.url), c.target) << c.url.toString().toStdString();
    }
}

// A shell call that hangs (a network share that does not answer) holds the end of the program
// up no longer than it is told: the wait returns with the call still running. The calls are not
// on Qt's global pool, which the application object waits for without end.
TEST(SystemShellCalls, AHangingCallHoldsTheEndUpOnlyAsLongAsTold) {
    QSemaphore hang;
    platform::SystemShellCalls().start([&hang] { hang.acquire(); });
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    EXPECT_FALSE(platform::FinishShellCalls(std::chrono::milliseconds(100)));
    hang.release();
    EXPECT_TRUE(platform::FinishShellCalls(std::chrono::seconds(30)));
}

} // namespace
