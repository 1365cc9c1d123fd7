// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own executable, where a new ruler is started from.
#pragma once

#include <QString>

namespace widgets {

// The running executable's path as the system reports it.
QString ownExecutable();

// True when path names an existing regular file.
bool isRegularFile(const QString &path);

} // namespace widgets
