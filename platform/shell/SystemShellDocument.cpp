// SPDX-FileCopyrightText: 2026 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "SystemShell.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

QUrl SystemShellDocument(const QString& name) {
    const QFileInfo file(QDir::current(), name);
    return file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath()) : QUrl();
}

} // namespace platform
