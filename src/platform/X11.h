// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The X connection, for the platform code that speaks to the X server itself.
#pragma once

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace platform {

// The application's connection to the X server; null on every other platform.
inline xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace platform
