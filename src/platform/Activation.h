// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus handed back to a window when one of its boxes closes, and the startup id this process
// was started with.
#pragma once

#include <QByteArray>

class QWidget;

namespace platform {

class Desktop;

// Before the application object is built: the startup-notification id this process was started with
// (DESKTOP_STARTUP_ID on X11), which Qt's X11 plugin takes out of the environment as it connects and uses
// only to end the notification. Given to the desktop when it is made (makeDesktop()).
QByteArray startupId();

// While box is shown, its closing hands the focus back to owner, as closing an owned window does on other
// desktops: when box hides while it is the active window and owner is shown, owner is activated
// (Desktop::activateWindow()). A box hidden while another window had the focus leaves the focus where it is.
// The desktop outlives the box.
void returnFocusOnClose(Desktop &desktop, QWidget *box, QWidget *owner);

} // namespace platform
