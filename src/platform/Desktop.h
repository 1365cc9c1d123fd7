// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop the windows stand on: its screens, its notification area, starting a program, what the window
// manager is asked for and where the display server says a window stands. One object for the whole run, made
// at the start for the windowing platform Qt has opened; the windows are given it and ask the platform nothing
// of this themselves.
#pragma once

#include "platform/Screen.h"

#include <QByteArray>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <memory>

class QMenu;
class QObject;
class QSystemTrayIcon;
class QWidget;

namespace platform {

enum class PositionReport {
    // The window system's answer to a move or a resize, in the order the requests were made: the place
    // granted, or the one the window manager chose instead.
    Answer,
    // Where the window was found at some moment; it answers no request in particular.
    Sighting,
};

class Desktop {
public:
    Desktop() = default;
    virtual ~Desktop() = default;
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    // The screens

    // The primary screen's size in twips, and the twips per pixel of the whole desktop (the primary's logical
    // DPI), which every conversion between twips and pixels uses.
    virtual ScreenMetrics screen() const = 0;
    // Every screen, each with its real origin on the desktop, in twips by the factors of screen(); the primary
    // by its index. Never empty: where no screen is reported, one screen of screen()'s size at 0,0.
    virtual Screens screens() const = 0;
    // Calls `changed` after every change of the screens, as long as `context` lives: a screen added or removed,
    // or a screen's place or size changed.
    virtual void onScreensChanged(QObject *context, std::function<void()> changed) = 0;
    // Every screen as the platform reports it, unmeasured: what decides whether the ruler can be measured on
    // it at all (unmeasurableScreens).
    virtual QList<ScreenReport> screenReports() const = 0;
    // The longest side, in device pixels, of a window the display server makes.
    virtual double largestWindow() const = 0;
    // The top-level window's size in device pixels as the display server has it, which is what shows on
    // screen. At a fractional device pixel ratio this may be less than the logical size times the ratio that
    // Qt's backing store holds: Qt asks the window manager for sizes in steps of the ratio rounded (2 device
    // pixels at 1.5), and a window manager that keeps to the steps gives a 567-pixel window 566. Never more
    // than the backing store; the backing store's size where the server's is not known.
    virtual QSize deviceSize(const QWidget *window) = 0;
    // From now on the window is repainted whenever the display server's size of it changes from what the
    // window was last painted for (deviceSize() gave), as when the window manager gives it a pixel less after
    // Qt's own resize has been painted.
    virtual void repaintOnDeviceResize(QWidget *window) = 0;

    // The notification area

    // Whether a notification area is there, so that an icon added to it can bring a hidden window back.
    virtual bool notificationAreaAvailable() const = 0;
    // Calls `changed` whenever a notification area appears or goes away, as long as `context` lives: one on the
    // session bus (a StatusNotifierWatcher) wherever there is a bus, and on X11 an XEmbed one too. Where the
    // platform does not say, never.
    virtual void onNotificationAreaChanged(QObject *context, std::function<void()> changed) = 0;
    // Shows the icon where it can appear: on X11 at once, an icon without a notification area waiting and
    // appearing as soon as one starts; elsewhere only while the platform has a notification area. Quiet either
    // way: the start prints nothing about the icon. `menu` is the icon's menu for a notification area that
    // shows it itself: a StatusNotifierItem's host reads it over D-Bus (com.canonical.dbusmenu) and shows it on
    // a right click, the items with their access letters and enabled states as they stand, and an item chosen
    // there triggers its action. An icon whose right press comes to the program (Qt's XEmbed icon) is not given
    // it, so that the menu the program pops up for that press is the only one.
    virtual void showTrayIcon(QSystemTrayIcon *icon, QMenu *menu) = 0;

    // Programs

    // Starts `program` detached with the given arguments, never through a shell, so blanks and shell
    // characters in its path are taken literally, as a launch by the user's latest input here: where the
    // desktop has startup notification (DESKTOP_STARTUP_ID on X11) the program gets an id with that input's
    // time, which lets the window manager give its first window the focus; never the tokens this process was
    // started with. Nothing of the new process is kept. Returns false when the program could not be started
    // (a launch begun for it is then ended); true once it runs.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;

    // The window manager

    // Keeps the window off the taskbar and the pager whenever it is shown: hidden windows are unmapped and
    // listed nowhere, shown ones carry the skip-taskbar and skip-pager hints. Nothing where the platform
    // has no such hints.
    virtual void keepOffTaskbar(QWidget *window) = 0;
    // Asks the window manager, on every showing, for a title bar with the caption and no buttons: the window
    // can be moved, but not resized, minimised, maximised or closed from its frame, and has no window menu.
    // Whether the window manager draws only that is its own choice. Nothing where the platform has no such hints.
    virtual void askTitleOnly(QWidget *window) = 0;
    // Asks the window manager, on every showing, for no frame and for every function of one but maximising.
    // Nothing where the platform has no such hints.
    virtual void askNoMaximise(QWidget *window) = 0;
    // Runs `changed` with the frame's widths (left, top, right, bottom, in logical pixels) each time the window
    // manager sets or changes the frame round `window`. Some window managers frame a window without moving or
    // resizing it, and Qt sends no event for that; nor does frameGeometry() always have the new widths by then.
    // Runs as the window system's event comes in, before Qt handles it; for as long as the window lives. Never
    // where the platform does not tell.
    virtual void onFrameChanged(QWidget *window, std::function<void(QMargins)> changed) = 0;
    // Right before each showing of a window that activateWindow() is asked for right after: the window manager
    // is told that the window is the one this process was started for (the startup id the desktop was made
    // with), and from here on the time of the user's latest key or button event is followed, for
    // activateWindow() and for the programs this one starts. On X11 the window is shown without the focus of
    // its own where the request can carry a time, so that the request alone decides. Nothing where the
    // platform has no startup notification.
    virtual void prepareActivation(QWidget *window) = 0;
    // Asks for a shown window to become the active window, raised and with the keyboard focus; a hidden window
    // is left alone. Meant for the steps that follow the user's own action on this program (its start, a show
    // from the icon, one of its boxes closed), never for a show the user did not ask for: on X11 the request
    // goes to the window manager as an application's (_NET_ACTIVE_WINDOW, source 1), and the window's user
    // time with it, carrying the later of the launch's time (the startup id's, else the server's time at the
    // start) and the time of the user's latest input to this program (activationTime()), never "now"; so a
    // window manager that prevents focus stealing refuses it where the user went on to work in another window
    // meanwhile. Where the window with the focus tells a later user time of its own, no request is made. A
    // window not mapped yet is asked for once it is.
    virtual void activateWindow(QWidget *window) = 0;
    // Runs `then` once the window system has told the toolkit where the keyboard focus went after the window
    // of this program that held it was hidden; at once where nothing is pending. The toolkit counts the
    // program as left only then, and a pop-up menu shown before it closes as that happens. `then` is dropped
    // with `context`.
    virtual void afterFocusSettles(QObject *context, std::function<void()> then) = 0;
    // Where only the compositor may move and resize windows, hands the left press under way to it: the
    // compositor moves the window with the pointer until the button is released, and tells nobody where it put
    // it. Returns false, having done nothing, where the program places its windows itself.
    virtual bool startSystemMove(QWidget *window) = 0;
    // The same for stretching the window from the given edges; the new size comes back as an ordinary resize
    // of the window.
    virtual bool startSystemResize(QWidget *window, Qt::Edges edges) = 0;
    // Where the window manager keeps no place the toolkit asks for, but moves a window when asked in a way of
    // its own (sway, for a window through XWayland: it centres a floating window again at each of the
    // toolkit's requests), asks it there for the shown window's client area to stand at `pixels` (logical
    // pixels), after what the toolkit has asked so far, and returns true; the window system reports the new
    // place as for any move. Returns false, having done nothing, where the toolkit's own requests do.
    virtual bool askPlace(QWidget *window, QPoint pixels) = 0;
    // What this desktop does not let the program do, in one line for the user ("tesmar: ..."); empty where it
    // lets it do everything.
    virtual QString limits() const = 0;

    // The display server

    // Calls `report` with the window's position in logical pixels whenever the window system reports it, until
    // `owner` is destroyed. A move the window manager refuses is answered too, with the place the window kept.
    virtual void watchPosition(QObject *owner, QWidget *window,
                               std::function<void(QPoint pixels, PositionReport kind)> report) = 0;
    // Returns once the display server has handled every request sent so far. Meant between a frame and a burst
    // of other requests (icons, the notification icon, new windows): the server passes on what the frame caused
    // (damage to a compositor) when it has nothing left to do, so after the burst if the program sends on at once.
    virtual void syncWithDisplay() = 0;
};

// The desktop of the windowing platform Qt has opened, by its name: X11 ("xcb"), Wayland ("wayland"), or the
// generic one that asks Qt alone. Once the application object is built; asks the display server nothing.
// `startupId` is the startup-notification id this process was started with (startupId() in Activation.h).
std::unique_ptr<Desktop> makeDesktop(const QByteArray &startupId);

} // namespace platform
