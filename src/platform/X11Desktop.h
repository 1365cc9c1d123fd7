// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop of an X11 session: the X server's own answers and the hints its window managers read.
#pragma once

#include "platform/Activation.h"
#include "platform/QtDesktop.h"

#include <QByteArray>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <xcb/xcb.h>

class QAbstractNativeEventFilter;

namespace platform {

// Qt's screens, notification area and programs, and beyond them: positions from the windows' ConfigureNotify
// events, the window sizes the server really gives, EWMH and Motif hints, one round trip to wait for the
// server, and the XEmbed icon waiting for a notification area and fitted to its slot.
class X11Desktop final : public QtDesktop {
public:
    // `connection` is the application's, which outlives this object; `startupId` the startup-notification id
    // this process was started with, empty for none.
    X11Desktop(xcb_connection_t *connection, QByteArray startupId);
    ~X11Desktop() override;

    // X11 keeps a window's size in 16 bits.
    double largestWindow() const override { return 32767; }
    QSize deviceSize(const QWidget *window) override;
    void repaintOnDeviceResize(QWidget *window) override;

    void onNotificationAreaChanged(QObject *context, std::function<void()> changed) override;
    void showTrayIcon(QSystemTrayIcon *icon, QMenu *menu) override;

    bool startDetached(const QString &program, const QStringList &arguments) override;

    void keepOffTaskbar(QWidget *window) override;
    void askTitleOnly(QWidget *window) override;
    void askNoMaximise(QWidget *window) override;
    void onFrameChanged(QWidget *window, std::function<void(QMargins)> changed) override;
    void prepareActivation(QWidget *window) override;
    void activateWindow(QWidget *window) override;
    void afterFocusSettles(QObject *context, std::function<void()> then) override;
    bool askPlace(QWidget *window, QPoint pixels) override;

    void watchPosition(QObject *owner, QWidget *window,
                       std::function<void(QPoint pixels, PositionReport kind)> report) override;
    void syncWithDisplay() override;

private:
    // A window whose server size is followed, and the canvas it was last painted for.
    struct Watched {
        QPointer<QWidget> window;
        std::optional<QSize> server;
        QSize painted;
    };
    class ConfigureEvents;
    // Installed with the first window watched.
    ConfigureEvents &configureEvents();

    // The backing store's size, less where the server's is less.
    static QSize canvas(const Watched &w);

    class MapWatch;

    // Asks the server for its time now, for m_startTime; from here on the map watch is installed.
    void learnStartTime();

    // The time for a request made on the user's behalf (activationTime()): none, no request.
    std::optional<ServerTime> requestTime() const;
    // Asks the window manager for the focus of a window it manages, by the time of requestTime(); none, no
    // request.
    void requestActivation(QWidget *window);
    // A startup-notification id for a program about to be started by the user's latest input here; the window
    // manager has been told that the launch began.
    QByteArray beginLaunch(const QString &program);
    // Ends a launch whose program did not start.
    void cancelLaunch(const QByteArray &id);

    xcb_connection_t *m_connection;
    QByteArray m_startupId;
    std::optional<ServerTime> m_launchTime; // of the user's action that started this process, where known
    // Where no startup id tells the launch's time, the server's time when this desktop was made stands for
    // it: learnt from the answer to a change on a window of its own, which goes before any map of ours.
    std::optional<ServerTime> m_startTime;
    xcb_window_t m_startProbe = XCB_WINDOW_NONE; // until the answer comes
    QPointer<LatestInput> m_input;               // from the first prepareActivation() on
    // Shown to be activated once the window manager has mapped them, each shown without the focus of its own.
    std::vector<QPointer<QWidget>> m_activateOnMap;
    std::unique_ptr<QAbstractNativeEventFilter> m_mapWatch;
    int m_launches = 0;
    std::vector<Watched> m_watched;
    std::unique_ptr<ConfigureEvents> m_configureEvents;
    // The command socket of the sway session this display belongs to (XWayland's); empty elsewhere.
    QByteArray m_swaySocket;
};

} // namespace platform
