// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Shell.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <utility>
#include <vector>

// Guards for the process-wide hooks that tests change. Each restores what it changed when it
// goes out of scope, so a test that stops at a failed assertion leaves nothing pointing at its
// dead locals for the tests after it.
namespace test_support {

// Records what the program hands to the desktop opener instead of starting anything.
class RecordedLaunches {
public:
    RecordedLaunches() {
        platform::SetShellOpener([this](const QUrl& url) { urls_.push_back(url); });
    }
    ~RecordedLaunches() { platform::SetShellOpener({}); }
    RecordedLaunches(const RecordedLaunches&) = delete;
    RecordedLaunches& operator=(const RecordedLaunches&) = delete;

    std::vector<QUrl> Take() { return std::exchange(urls_, {}); }

private:
    std::vector<QUrl> urls_;
};

// Runs the test in a fresh working directory, with or without a file `withFile` in it. The
// folder's name is Cyrillic with a space, as a teacher's folder may well be: the file's name
// must reach the opener intact.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const QString& withFile = {})
        : previous_(QDir::currentPath()) {
        if (!withFile.isEmpty()) {
            QFile(dir_.filePath(withFile)).open(QIODevice::WriteOnly);
        }
        QDir::setCurrent(dir_.path());
    }
    ~WorkingDirectory() { QDir::setCurrent(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/Уроки информатики-XXXXXX")};
    QString previous_;
};

} // namespace test_support
