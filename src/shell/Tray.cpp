// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Tray.h"

#include "platform/TrayIcon.h"

#include <QGuiApplication>
#include <QWidget>

void TrayAdd(platform::Desktop &desktop, QPointer<platform::TrayIcon> &icon, QWidget *owner, const QString &tip,
             QMenu *menu, std::function<void(int code)> onMessage, std::function<void()> onAvailabilityChanged)
{
    if (!icon)
        icon = new platform::TrayIcon(desktop, owner);
    icon->onMessage = std::move(onMessage);
    icon->onAvailabilityChanged = std::move(onAvailabilityChanged);
    // The application's icon as it was set, not built again.
    icon->add(QGuiApplication::windowIcon(), tip, menu);
}

void TrayDelete(platform::TrayIcon *icon)
{
    if (icon)
        icon->remove();
}

bool TrayCanHide(const platform::TrayIcon *icon)
{
    return icon && icon->isShown();
}
