// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FrameExtents.h"

#include "platform/X11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

namespace {

// Reports the frame widths round one window by listening to raw X11 events. onFrameChanged() looks
// up the property's atom and, when there is an X connection, creates a FrameWatch, which installs
// itself as a native event filter on the whole application. For each change of that property on
// its window, the filter reads the new value back from the server and hands it to the callback.
// Nothing is read at registration, so a frame set earlier is not reported until it changes.
class FrameWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget *window, std::function<void(QMargins)> changed, xcb_atom_t extents)
        : QObject(window), m_window(window), m_changed(std::move(changed)), m_extents(extents)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    FrameWatch(const FrameWatch &) = delete;
    FrameWatch &operator=(const FrameWatch &) = delete;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t" || !m_window)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        // windowHandle() is tested before winId(), because winId() would create a native window
        // where none exists yet.
        if (notify->atom != m_extents || !m_window->windowHandle() ||
            notify->window != static_cast<xcb_window_t>(m_window->winId()))
            return false;
        xcb_connection_t *c = x11Connection();
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, notify->window, m_extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        // Four 32-bit values make 16 bytes. A deleted property comes back with format 0, so
        // removing it runs no callback.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            // left, right, top, bottom
            const auto *widths = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
            // QMargins takes left, top, right, bottom, so the middle two values change places: 4,
            // 5, 30, 6 becomes (4, 30, 5, 6).
            const QMargins frame(static_cast<int>(widths[0]), static_cast<int>(widths[2]), static_cast<int>(widths[1]),
                                 static_cast<int>(widths[3]));
            m_changed(frame);
        }
        std::free(reply);
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void(QMargins)> m_changed;
    xcb_atom_t m_extents;
};

} // namespace

void onFrameChanged(QWidget *window, std::function<void(QMargins)> changed)
{
    xcb_connection_t *c = x11Connection();
    if (!c)
        return;
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply)
        return;
    // The window owns the watch as its QObject parent, so no pointer is kept here.
    new FrameWatch(window, std::move(changed), reply->atom);
    std::free(reply);
}

} // namespace platform
