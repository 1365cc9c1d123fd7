// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The notification icon's part of the program: adding it with the tooltip TrayTip, and removing it.
#pragma once

#include <QPointer>

#include <functional>

class QMenu;
class QString;
class QWidget;
namespace platform {
class Desktop;
class TrayIcon;
} // namespace platform

// Adds the icon (made on the first call, a child of `owner`) with the tooltip `tip` and its menu `menu`, which a
// notification area that shows menus itself shows on a right click. Its mouse events reach `onMessage` as
// their codes (a right press where the area leaves the menu to the program), and a notification area that
// appears or goes away reaches `onAvailabilityChanged`.
void TrayAdd(platform::Desktop &desktop, QPointer<platform::TrayIcon> &icon, QWidget *owner, const QString &tip,
             QMenu *menu, std::function<void(int code)> onMessage, std::function<void()> onAvailabilityChanged);
// Removes the icon.
void TrayDelete(platform::TrayIcon *icon);
// Whether a hidden ruler could be brought back: the icon stands in a notification area.
bool TrayCanHide(const platform::TrayIcon *icon);
