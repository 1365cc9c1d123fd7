// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PositionReports.h"

#include "platform/X11.h"
#include "state/PendingRequests.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <utility>

namespace platform {

namespace {

using Report = std::function<void(QPoint, PositionReport)>;

// The window's own ConfigureNotify events. The window manager sends a synthetic one, in root coordinates,
// for every move it makes or refuses; a real one comes with every change of size and, while no window
// manager holds the window in a frame of its own, with every move.
class X11Reports final : public QObject, public QAbstractNativeEventFilter {
public:
    X11Reports(QObject *owner, QWidget *window, xcb_connection_t *connection, Report report)
        : QObject(owner), m_window(window), m_connection(connection), m_report(std::move(report))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~X11Reports() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    X11Reports(const X11Reports &) = delete;
    X11Reports &operator=(const X11Reports &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const auto id = static_cast<xcb_window_t>(m_window->internalWinId());
        if (id == XCB_WINDOW_NONE)
            return false;
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            if (e->window == id && e->event == id)
                m_framed = e->parent != root();
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (e->window != id || e->event != id)
                break;
            // A real event gives the place inside the parent: the screen's place only while that is the root.
            if ((event->response_type & 0x80) != 0 || !m_framed) {
                m_report(logical(e->x, e->y), PositionReport::Answer);
            } else if (!m_sightingPosted) {
                // Inside a frame the toolkit asks the server for the window's place on the screen as it handles
                // this same event: that place is read once it is done, rather than asked for a second time.
                m_sightingPosted = true;
                QCoreApplication::postEvent(this, new QEvent(kSighting));
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != kSighting)
            return QObject::event(event);
        m_sightingPosted = false;
        if (const QWindow *handle = m_window->windowHandle())
            m_report(handle->position(), PositionReport::Sighting);
        return true;
    }

private:
    static constexpr QEvent::Type kSighting = QEvent::User;

    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }

    // Device pixels to the toolkit's pixels, where the toolkit scales.
    QPoint logical(int x, int y) const
    {
        const QWindow *handle = m_window->windowHandle();
        const double ratio = handle ? handle->devicePixelRatio() : 1.0;
        return {rules::deviceToLogical(x, ratio), rules::deviceToLogical(y, ratio)};
    }

    QWidget *m_window;
    xcb_connection_t *m_connection;
    Report m_report;
    // Top-level windows are created as children of the root; a window manager frames them when they map.
    bool m_framed = false;
    bool m_sightingPosted = false;
};

// Elsewhere the toolkit's moves of the window's native handle, each a report of the window system.
class ToolkitReports final : public QObject {
public:
    ToolkitReports(QObject *owner, QWidget *window, Report report)
        : QObject(owner), m_window(window), m_report(std::move(report))
    {
        window->installEventFilter(this);
        attach();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The native handle exists once the window is shown.
        if (watched == m_window && event->type() == QEvent::Show)
            attach();
        else if (watched == m_handle && event->type() == QEvent::Move && event->spontaneous())
            m_report(static_cast<QMoveEvent *>(event)->pos(), PositionReport::Answer);
        return false;
    }

private:
    void attach()
    {
        QWindow *handle = m_window->windowHandle();
        if (!handle || handle == m_handle)
            return;
        if (m_handle)
            m_handle->removeEventFilter(this);
        handle->installEventFilter(this);
        m_handle = handle;
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    Report m_report;
};

} // namespace

void watchPosition(QObject *owner, QWidget *window, std::function<void(QPoint pixels, PositionReport kind)> report)
{
    if (xcb_connection_t *connection = x11Connection()) {
        new X11Reports(owner, window, connection, std::move(report));
        return;
    }
    new ToolkitReports(owner, window, std::move(report));
}

} // namespace platform
