#include "ShellTarget_windows.h"

#include <gtest/gtest.h>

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

} // namespace
