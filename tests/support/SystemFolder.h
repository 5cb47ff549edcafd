// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Windows only: where a loaded library came from.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <string>

#include <windows.h>

namespace test_support {

// The suites have a stand-in for UI Automation's library beside them (tests/windows.cmake), as
// a DLL planted beside the program on a USB stick or a network share would be.
inline bool DecoyIsBesideTheProgram() {
    return QFileInfo::exists(QCoreApplication::applicationDirPath() +
                             QStringLiteral("/uiautomationcore.dll"));
}

// The folder `library` was loaded from, and the system folder, lower case, for comparing.
struct LibraryFolders {
    std::string loadedFrom;
    std::string system;
};

inline LibraryFolders FoldersOf(HMODULE library) {
    wchar_t path[MAX_PATH] = {};
    wchar_t system[MAX_PATH] = {};
    GetModuleFileNameW(library, path, MAX_PATH);
    GetSystemDirectoryW(system, MAX_PATH);
    return {QFileInfo(QString::fromWCharArray(path)).absolutePath().toLower().toStdString(),
            QDir::fromNativeSeparators(QString::fromWCharArray(system)).toLower().toStdString()};
}

} // namespace test_support
