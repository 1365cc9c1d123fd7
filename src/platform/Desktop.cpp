// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Desktop.h"

#include "platform/QtDesktop.h"
#include "platform/WaylandDesktop.h"
#include "platform/X11Desktop.h"

#include <QGuiApplication>

namespace platform {

std::unique_ptr<Desktop> makeDesktop(const QByteArray &startupId)
{
    const QString name = QGuiApplication::platformName();
    if (name == QLatin1String("xcb")) {
        // The connection is Qt's own, reached through the application object. Should the interface
        // be null, control falls through: "xcb" fails the Wayland test as well, so the generic
        // desktop is made.
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            return std::make_unique<X11Desktop>(x11->connection(), startupId);
    }
    if (name == QLatin1String("wayland"))
        return std::make_unique<WaylandDesktop>();
    // Offscreen, for one, ends here; startupId goes unused.
    return std::make_unique<QtDesktop>();
}

} // namespace platform
