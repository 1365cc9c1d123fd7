// The desktop of an X11 session: the X server's own answers and the hints its window managers read.
#pragma once

#include "platform/QtDesktop.h"

#include <QPointer>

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
    // `connection` is the application's, which outlives this object.
    explicit X11Desktop(xcb_connection_t *connection);
    ~X11Desktop() override;

    // X11 keeps a window's size in 16 bits.
    double largestWindow() const override { return 32767; }
    QSize deviceSize(const QWidget *window) override;
    void repaintOnDeviceResize(QWidget *window) override;

    void onNotificationAreaChanged(QObject *context, std::function<void()> changed) override;
    void showTrayIcon(QSystemTrayIcon *icon) override;

    void keepOffTaskbar(QWidget *window) override;
    void askTitleOnly(QWidget *window) override;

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
    class DeviceSizes;

    // The backing store's size, less where the server's is less.
    static QSize canvas(const Watched &w);

    xcb_connection_t *m_connection;
    std::vector<Watched> m_watched;
    std::unique_ptr<QAbstractNativeEventFilter> m_deviceSizes; // installed with the first watched window
};

} // namespace platform
