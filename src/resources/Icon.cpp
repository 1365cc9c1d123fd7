// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Icon.h"

#include <QString>

// The resource lives in a static library, so nothing would pull its registration into the executable;
// naming the initialiser here links it in wherever the icon is used. Q_INIT_RESOURCE declares a global
// function, so this stays outside any namespace.
static void initIconResource()
{
    Q_INIT_RESOURCE(tesmar);
}

QIcon appIcon()
{
    initIconResource();
    // The drawn sizes only: larger requests scale the 64-pixel picture. Rendering the drawing itself here
    // would load the SVG renderer at every start for a size the ruler never shows.
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/tesmar-%1.png").arg(size), QSize(size, size));
    return icon;
}
