// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 desktop's part in the keyboard focus and in launches: the window manager is asked for the focus
// as the user's own request, and told of the programs this one starts (startup notification).
#include "platform/X11Desktop.h"

#include "platform/X11Atoms.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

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

// The window on which the window manager reads the window's _NET_WM_USER_TIME: Qt keeps it on a window of
// its own where the window manager supports that (_NET_WM_USER_TIME_WINDOW).
xcb_window_t userTimeWindow(xcb_connection_t *c, xcb_window_t window)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom(c, "_NET_WM_USER_TIME_WINDOW"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t result = window;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        std::memcpy(&result, xcb_get_property_value(reply), sizeof result);
    std::free(reply);
    return result ? result : window;
}

// A 32-bit value of a window's property; none where it has none.
std::optional<std::uint32_t> cardinal(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1), nullptr);
    std::optional<std::uint32_t> value;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4) {
        std::uint32_t v = 0;
        std::memcpy(&v, xcb_get_property_value(reply), sizeof v);
        value = v;
    }
    std::free(reply);
    return value;
}

// The user time of the window the user works in now, where its program keeps one: the window with the
// keyboard focus, else the one the window manager calls active (not every window manager says which).
std::optional<ServerTime> focusedUserTime(xcb_connection_t *c)
{
    xcb_window_t candidates[2] = {XCB_WINDOW_NONE, XCB_WINDOW_NONE};
    if (xcb_get_input_focus_reply_t *focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)) {
        // None and PointerRoot are no window.
        if (focus->focus != XCB_NONE && focus->focus != XCB_INPUT_FOCUS_POINTER_ROOT && focus->focus != rootOf(c))
            candidates[0] = focus->focus;
        std::free(focus);
    }
    if (const std::optional<std::uint32_t> active =
            cardinal(c, rootOf(c), atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW))
        candidates[1] = *active;
    for (const xcb_window_t window : candidates) {
        if (!window)
            continue;
        const std::optional<std::uint32_t> time =
            cardinal(c, userTimeWindow(c, window), atom(c, "_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL);
        if (time && *time)
            return *time;
    }
    return std::nullopt;
}

// The EWMH request for a window manager to activate a window, as an application's (source 1).
void sendActivation(xcb_connection_t *c, xcb_window_t window, std::uint32_t time)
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

// Sends the request for the focus of each window waiting for its map, as the window manager maps it: only
// then does the window manager act on it. Takes the server's time at the start from the answer to the probe.
class X11Desktop::MapWatch final : public QAbstractNativeEventFilter {
public:
    explicit MapWatch(X11Desktop &desktop) : m_desktop(desktop) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (!m_desktop.m_startProbe || change->window != m_desktop.m_startProbe)
                return false;
            if (change->time)
                m_desktop.m_startTime = change->time;
            xcb_destroy_window(m_desktop.m_connection, m_desktop.m_startProbe);
            xcb_flush(m_desktop.m_connection);
            m_desktop.m_startProbe = XCB_WINDOW_NONE;
            // A window the window manager mapped before this answer came waited for it.
            std::vector<QPointer<QWidget>> &waiting = m_desktop.m_activateOnMap;
            for (auto it = waiting.begin(); it != waiting.end();) {
                const QPointer<QWidget> window = *it;
                if (!window || !isViewable(m_desktop.m_connection, static_cast<xcb_window_t>(window->winId()))) {
                    ++it;
                    continue;
                }
                it = waiting.erase(it);
                if (window->isVisible())
                    m_desktop.requestActivation(window);
            }
            return true;
        }
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            return false;
        const xcb_window_t mapped = reinterpret_cast<const xcb_map_notify_event_t *>(event)->window;
        std::vector<QPointer<QWidget>> &waiting = m_desktop.m_activateOnMap;
        const auto it = std::find_if(waiting.begin(), waiting.end(), [mapped](const QPointer<QWidget> &w) {
            return w && static_cast<xcb_window_t>(w->internalWinId()) == mapped;
        });
        if (it == waiting.end())
            return false;
        const QPointer<QWidget> window = *it;
        waiting.erase(it);
        if (window->isVisible())
            m_desktop.requestActivation(window);
        return false;
    }

private:
    X11Desktop &m_desktop;
};

void X11Desktop::learnStartTime()
{
    xcb_connection_t *c = m_connection;
    m_mapWatch = std::make_unique<MapWatch>(*this);
    QCoreApplication::instance()->installNativeEventFilter(m_mapWatch.get());
    // An unmapped window nobody sees, and a change of nothing on it: the server answers with its time.
    m_startProbe = xcb_generate_id(c);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, 0, m_startProbe, rootOf(c), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &mask);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, m_startProbe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
}

std::optional<ServerTime> X11Desktop::requestTime() const
{
    return activationTime(m_launchTime ? m_launchTime : m_startTime, m_input ? m_input->time() : std::nullopt);
}

void X11Desktop::prepareActivation(QWidget *window)
{
    if (!m_input && qApp)
        m_input = new LatestInput(qApp);
    // Where the focus can be asked by the user's time, the map alone does not give it: Qt would tell the
    // window manager the time of the latest event it has had, from any source, as the window's user time, and
    // a window manager would give it the focus on that. The start's time is known by the map, whose event
    // comes after the probe's answer. Where nothing tells a time, the window manager's own rule for a new
    // window decides.
    if (requestTime() || m_startProbe)
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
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
    if (!window)
        return;
    // Set for one show by prepareActivation().
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (!window->isVisible())
        return;
    // A window manager acts on a request only for a window it manages: a window not mapped yet is asked for
    // once it is. Nor is the time known before the answer to the probe.
    const auto id = static_cast<xcb_window_t>(window->winId());
    if (m_startProbe || !isViewable(m_connection, id)) {
        if (std::find(m_activateOnMap.begin(), m_activateOnMap.end(), window) == m_activateOnMap.end())
            m_activateOnMap.emplace_back(window);
        return;
    }
    requestActivation(window);
}

void X11Desktop::afterFocusSettles(QObject *context, std::function<void()> then)
{
    // Qt hears from the X server that the focus left a window at once, but counts the program as left only
    // 100 ms later, should the focus come to another of its windows meanwhile; until then its focus window is
    // the hidden one. The server moves the focus off a window it unmaps, so the change comes.
    const QWindow *focus = QGuiApplication::focusWindow();
    if (!focus || focus->isVisible()) {
        then();
        return;
    }
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, context, std::move(then), Qt::SingleShotConnection);
}

void X11Desktop::requestActivation(QWidget *window)
{
    const std::optional<ServerTime> time = requestTime();
    if (!time)
        return;
    xcb_connection_t *c = m_connection;
    // The user has gone on to work in the window that has the focus since: no request. Not every window
    // manager weighs the time itself: openbox gives an application's request the focus unless the user acted
    // in the last half second, xfwm4 by default always. (A window whose program keeps no user time cannot be
    // judged so.) A window of this program has no user time later than this program's latest input.
    if (const std::optional<ServerTime> elsewhere = focusedUserTime(c); elsewhere && isLater(*elsewhere, *time))
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The window's user time goes with the request: a window manager weighs the two together, and keeps the
    // window's to judge the next requests of other windows against it.
    const ServerTime stamp = *time;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, userTimeWindow(c, id), atom(c, "_NET_WM_USER_TIME"),
                        XCB_ATOM_CARDINAL, 32, 1, &stamp);
    // The window manager raises the window it activates.
    sendActivation(c, id, stamp);
}

QByteArray X11Desktop::beginLaunch(const QString &program)
{
    // Unique on this display: the host, this process and a count; the time is the user's click (none
    // known: no time, and the window manager judges the launch by its own rule).
    QByteArray host = QSysInfo::machineHostName().toUtf8();
    for (char &ch : host) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-')
            ch = '_';
    }
    QByteArray id = QByteArrayLiteral("tesmar-") + QByteArray::number(QCoreApplication::applicationPid()) + '-' +
                    QByteArray::number(++m_launches) + '-' + host;
    if (const std::optional<ServerTime> time = requestTime())
        id += "_TIME" + QByteArray::number(*time);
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
