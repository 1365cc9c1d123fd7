// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Process.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace widgets {

QString ownExecutable()
{
    return QCoreApplication::applicationFilePath();
}

bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace widgets
