// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus for our own windows, asked of the window manager as the user's own request, and the
// startup notification that lets a program we start take the focus in its turn.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace platform {

// Before the application object is built: keeps the startup-notification id this process was started
// with (DESKTOP_STARTUP_ID on X11), which Qt's X11 plugin takes out of the environment as it connects and
// uses only to end the notification.
void keepStartupId();

// Before window's first showing, once the application object exists: the window manager is told that the
// window is the one this process was started for (the kept startup id), so that it grants the window the
// focus by the time of the user's action that started the process; and from here on the time of the
// user's latest key or button event is followed, for activateWindow() and for the programs this one starts.
// A no-op off X11.
void prepareActivation(QWidget *window);

// Asks for a shown window to become the active window, raised and with the keyboard focus; a hidden window
// is left alone. Meant for the steps that follow the user's own action on this program (its start, a show
// from the icon, one of its boxes closed): on X11 the request goes to the window manager as an
// application's (_NET_ACTIVE_WINDOW, source 1) with the time of the user's latest input to this program,
// or the time of the launch before any, so a window manager that prevents focus stealing refuses it where
// the user went on to work in another window meanwhile. A window not mapped yet is activated once it is.
void activateWindow(QWidget *window);

// While box is shown, its closing hands the focus back to owner, as closing an owned window does on other
// desktops: when box hides while it is the active window and owner is shown, owner is activated
// (activateWindow()). A box hidden while another window had the focus leaves the focus where it is.
void returnFocusOnClose(QWidget *box, QWidget *owner);

// A startup-notification id for a program about to be started by the user's latest input here, carrying
// that input's time; the window manager has been told that the launch began. Empty where the platform has
// no such notification or where it is not needed. Passed to the program as DESKTOP_STARTUP_ID; the program
// ends the notification once its first window shows.
QByteArray beginLaunch(const QString &program);

// Ends a launch begun with beginLaunch() whose program did not start.
void cancelLaunch(const QByteArray &id);

} // namespace platform
