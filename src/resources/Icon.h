// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The application's icon: the ruler window, the notification area and the About box all show this picture.
#pragma once

#include <QIcon>

// The icon drawn at 16, 32, 48 and 64 pixels; other sizes are scaled from the nearest of them.
QIcon appIcon();
