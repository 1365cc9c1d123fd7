// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 desktop's part in the keyboard focus and in launches: the window manager is asked for the focus
// as the user's own request, and told of the programs this one starts (startup notification).
#include "platform/X11Desktop.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QInputEvent>
#include <QSysInfo>
#include <QWidget>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Keeps the time of each key and button event on its way to any object. On X11 Qt stamps input events
// with the X server's time, the clock the window manager compares.
class UserTimeFollower final : public QObject {
public:
    UserTimeFollower(QObject *parent, std::uint32_t &userTime) : QObject(parent), m_userTime(userTime) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (const auto stamp = static_cast<std::uint32_t>(static_cast<QInputEvent *>(event)->timestamp()))
                m_userTime = stamp;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::uint32_t &m_userTime;
};

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

// A startup-notification message to every client watching the root window, in pieces of 20 bytes: the
// first as _NET_STARTUP_INFO_BEGIN, the rest as _NET_STARTUP_INFO, the last piece ending in a zero byte.
void sendStartupMessage(xcb_connection_t *c, const QByteArray &message)
{
    const xcb_window_t root = rootOf(c);
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    const QByteArray text = message + '\0';
    for (qsizetype sent = 0; sent < text.size(); sent += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = root;
        event.type = sent == 0 ? begin : more;
        std::memcpy(event.data.data8, text.constData() + sent,
                    static_cast<std::size_t>(qMin<qsizetype>(20, text.size() - sent)));
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
    xcb_flush(c);
}

bool isViewable(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t *reply =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

// The EWMH request for a window manager to activate a window, as an application's (source 1).
void requestActivation(xcb_connection_t *c, xcb_window_t window, std::uint32_t time)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(c, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1;
    event.data.data32[1] = time;
    const QWidget *active = QApplication::activeWindow();
    event.data.data32[2] = active && active->windowHandle() ? static_cast<std::uint32_t>(active->winId()) : 0;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

} // namespace

void X11Desktop::prepareActivation(QWidget *window)
{
    if (!m_followingInput && qApp) {
        m_followingInput = true;
        qApp->installEventFilter(new UserTimeFollower(qApp, m_userTime));
    }
    if (m_startupId.isEmpty())
        return;
    xcb_connection_t *c = m_connection;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        atom(c, "_NET_STARTUP_ID"), atom(c, "UTF8_STRING"), 8,
                        static_cast<std::uint32_t>(m_startupId.size()), m_startupId.constData());
    xcb_flush(c);
}

void X11Desktop::activateWindow(QWidget *window)
{
    if (!window || !window->isVisible())
        return;
    // The window manager raises the window it activates.
    const auto id = static_cast<xcb_window_t>(window->winId());
    // A window manager acts on a request only for a window it manages. For a window not mapped yet, Qt
    // sends the same request once the window is mapped, with the time of the latest event it has had.
    if (!isViewable(m_connection, id)) {
        window->activateWindow();
        return;
    }
    requestActivation(m_connection, id, requestTime());
}

QByteArray X11Desktop::beginLaunch(const QString &program)
{
    // Unique on this display: the host, this process and a count; the time is the user's click.
    QByteArray host = QSysInfo::machineHostName().toUtf8();
    for (char &ch : host) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-')
            ch = '_';
    }
    QByteArray id = QByteArrayLiteral("tesmar-") + QByteArray::number(QCoreApplication::applicationPid()) + '-' +
                    QByteArray::number(++m_launches) + '-' + host + "_TIME" + QByteArray::number(requestTime());
    // A value in double quotes, with a backslash before each backslash and quote it holds.
    QByteArray name = QFileInfo(program).fileName().toUtf8();
    name.replace('\\', "\\\\").replace('"', "\\\"");
    sendStartupMessage(m_connection,
                       QByteArrayLiteral("new: ID=\"") + id + "\" NAME=\"" + name + "\" BIN=\"" + name + "\" SCREEN=0");
    return id;
}

void X11Desktop::cancelLaunch(const QByteArray &id)
{
    sendStartupMessage(m_connection, QByteArrayLiteral("remove: ID=\"") + id + '"');
}

bool X11Desktop::startDetached(const QString &program, const QStringList &arguments)
{
    const QByteArray launch = beginLaunch(program);
    if (start(program, arguments, launch))
        return true;
    cancelLaunch(launch);
    return false;
}

} // namespace platform
