// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/X11Desktop.h"

#include "platform/TrayIcon.h"
#include "platform/X11Atoms.h"
#include "state/DevicePixels.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform {

namespace {

using Report = std::function<void(QPoint, PositionReport)>;

// A screen in device pixels as the toolkit has it: at its logical origin, its logical size times its ratio.
rules::DeviceScreen deviceScreen(const QScreen *screen)
{
    const QRect r = screen->geometry();
    const double ratio = screen->devicePixelRatio();
    return {{r.x(), r.y()},
            {static_cast<int>(std::lround(r.width() * ratio)), static_cast<int>(std::lround(r.height() * ratio))},
            ratio};
}

// The place of `window` in root coordinates, in device pixels, in the toolkit's logical pixels: by the screen
// that holds its centre, or by the screen the toolkit has it on where none does.
QPoint logicalPlace(const QWidget *window, const xcb_configure_notify_event_t &e)
{
    std::vector<rules::DeviceScreen> screens;
    for (const QScreen *s : QGuiApplication::screens())
        screens.push_back(deviceScreen(s));
    const QWindow *handle = window->windowHandle();
    const QScreen *own = handle && handle->screen() ? handle->screen() : QGuiApplication::primaryScreen();
    const rules::DeviceScreen fallback = own ? deviceScreen(own) : rules::DeviceScreen{{0, 0}, {0, 0}, 1.0};
    const rules::Pixels p = rules::logicalPlace({e.x, e.y}, {e.width, e.height}, screens, fallback);
    return {p.x, p.y};
}

// Where the window stands, from its own ConfigureNotify events (X11Desktop::ConfigureEvents reads them for
// it). The window manager sends a synthetic one, in root coordinates, for every move it makes or refuses; a
// real one comes with every change of size and, while no window manager holds the window in a frame of its
// own, with every move. Qt passes on none that repeats the last position, and a refused move is answered by
// just such a repeat, so these are read before Qt sees them.
class PositionWatch final : public QObject {
public:
    PositionWatch(QObject *owner, QWidget *window, xcb_connection_t *connection, Report report)
        : QObject(owner), m_window(window), m_connection(connection), m_report(std::move(report))
    {
    }

    void reparented(const xcb_reparent_notify_event_t &e)
    {
        const xcb_window_t id = ownId();
        if (id != XCB_WINDOW_NONE && e.window == id && e.event == id)
            m_framed = e.parent != root();
    }

    void configured(const xcb_configure_notify_event_t &e, bool synthetic)
    {
        const xcb_window_t id = ownId();
        if (id == XCB_WINDOW_NONE || e.window != id || e.event != id)
            return;
        // A real event gives the place inside the parent: the screen's place only while that is the root.
        if (synthetic || !m_framed) {
            m_report(logicalPlace(m_window, e), PositionReport::Answer);
        } else if (!m_sightingPosted) {
            // Inside a frame the toolkit asks the server for the window's place on the screen as it handles
            // this same event: that place is read once it is done, rather than asked for a second time.
            m_sightingPosted = true;
            QCoreApplication::postEvent(this, new QEvent(kSighting));
        }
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

    xcb_window_t ownId() const { return static_cast<xcb_window_t>(m_window->internalWinId()); }
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root; }

    QWidget *m_window;
    xcb_connection_t *m_connection;
    Report m_report;
    // Top-level windows are created as children of the root; a window manager frames them when they map.
    bool m_framed = false;
    bool m_sightingPosted = false;
};

// Adds the two skip hints (EWMH _NET_WM_STATE) to the state of a window about to be mapped; Qt keeps the
// atoms it finds there when it sets its own (stays-on-top) state at the map.
void addSkipHints(xcb_connection_t *c, QWidget *window)
{
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto [state, skipTaskbar, skipPager] =
        atoms<3>(c, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    if (state == XCB_ATOM_NONE)
        return;
    std::vector<xcb_atom_t> states;
    if (xcb_get_property_reply_t *reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            states.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (xcb_atom_t hint : {skipTaskbar, skipPager}) {
        if (hint != XCB_ATOM_NONE && std::find(states.begin(), states.end(), hint) == states.end())
            states.push_back(hint);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(c);
}

// Motif hints (_MOTIF_WM_HINTS): flags, functions, decorations, input mode, status. Where the server has no
// such atom, none.
void setMotifHints(xcb_connection_t *c, QWidget *window, const std::array<std::uint32_t, 5> &hints)
{
    const xcb_atom_t type = atoms<1>(c, {"_MOTIF_WM_HINTS"})[0];
    if (type == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), type, type, 32, 5,
                        hints.data());
    xcb_flush(c);
}

// Motif hints for a caption bar and nothing else. Qt writes its own when it creates the
// window, and for a title without buttons it sets only the functions, leaving the decorations to the window
// manager: those that choose the buttons by the decorations then draw all of theirs.
void setTitleOnlyHints(xcb_connection_t *c, QWidget *window)
{
    constexpr std::uint32_t kHasFunctions = 1, kHasDecorations = 2; // which of the two fields count
    constexpr std::uint32_t kMayMove = 4;                           // functions: move, nothing else
    constexpr std::uint32_t kBorder = 2, kTitle = 8;                // decorations: no menu, no buttons
    const std::array<std::uint32_t, 5> hints{kHasFunctions | kHasDecorations, kMayMove, kBorder | kTitle, 0, 0};
    setMotifHints(c, window, hints);
}

// Motif hints for a frameless window that may be moved, resized, minimised and closed, but not maximised.
// Qt offers every function to a window without the customising flag.
void setNoMaximiseHints(xcb_connection_t *c, QWidget *window)
{
    constexpr std::uint32_t kHasFunctions = 1, kHasDecorations = 2;
    constexpr std::uint32_t kMayResize = 2, kMayMove = 4, kMayMinimise = 8, kMayClose = 32;
    const std::array<std::uint32_t, 5> hints{kHasFunctions | kHasDecorations,
                                             kMayResize | kMayMove | kMayMinimise | kMayClose, 0, 0, 0};
    setMotifHints(c, window, hints);
}

// Runs apply on the window each time it is about to be mapped: the show event comes before the map.
class BeforeMap final : public QObject {
public:
    using Apply = void (*)(xcb_connection_t *, QWidget *);
    BeforeMap(QWidget *window, xcb_connection_t *connection, Apply apply)
        : QObject(window), m_connection(connection), m_apply(apply)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && window->windowHandle())
            m_apply(m_connection, window);
        return false;
    }

private:
    xcb_connection_t *m_connection;
    Apply m_apply;
};

// Calls `changed` on the xcb platform's signal that the notification area's window changed (a tray host
// started or ended), as long as its parent lives. The signal lives in the platform plugin, so it is
// connected by name.
class TrayWindowWatch final : public QObject {
    Q_OBJECT
public:
    TrayWindowWatch(QObject *parent, std::function<void()> changed) : QObject(parent), m_changed(std::move(changed))
    {
        QObject *native = reinterpret_cast<QObject *>(QGuiApplication::platformNativeInterface());
        if (!native)
            return;
        const int signal = native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)");
        const int slot = metaObject()->indexOfSlot("trayWindowChanged()");
        if (signal >= 0 && slot >= 0)
            connect(native, native->metaObject()->method(signal), this, metaObject()->method(slot));
    }

private slots:
    void trayWindowChanged() { m_changed(); }

private:
    std::function<void()> m_changed;
};

// Qt's own icon window on X11 (the XEmbed one, used where the desktop offers no icon service) asks for at
// least 22 x 22 logical pixels. A tray slot is counted in device pixels, and a host that keeps its panel's
// height (trayer) takes the width from that minimum: at a device pixel ratio of 2 the slot was 44 wide and
// 22 high, with the picture in its middle half. The window asks for 22 device pixels instead, and paints
// its picture into whatever size the host gives it. Each icon window also keeps answering while a modal box
// is open. Such a window pops the icon's context menu up on a right press by itself, before it reports the
// press, on which the program pops its own: `icon` keeps no context menu while Qt has such a window for it,
// which it has only where the icon is not a StatusNotifierItem (that choice is Qt's, once, at the icon's
// making).
void fitIconWindows(QSystemTrayIcon *icon)
{
    constexpr double kIconSlotDevicePixels = 22.0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("QSystemTrayIconSys"))
            continue;
        const int side = static_cast<int>(std::ceil(kIconSlotDevicePixels / window->devicePixelRatioF()));
        window->setMinimumSize(side, side);
        window->resize(side, side);
        answerUnderModalBoxes(window->windowHandle());
        icon->setContextMenu(nullptr);
    }
}

// The window's _NET_FRAME_EXTENTS, each time the window manager sets them.
class FrameWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget *window, xcb_connection_t *connection, xcb_atom_t extents, std::function<void(QMargins)> changed)
        : QObject(window), m_window(window), m_connection(connection), m_extents(extents), m_changed(std::move(changed))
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
        if (notify->atom != m_extents || !m_window->windowHandle() ||
            notify->window != static_cast<xcb_window_t>(m_window->winId()))
            return false;
        xcb_connection_t *c = m_connection;
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, notify->window, m_extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            // left, right, top, bottom, in device pixels
            const auto *widths = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
            const double ratio = m_window->windowHandle()->devicePixelRatio();
            const auto logical = [ratio](std::uint32_t w) { return rules::logicalLength(static_cast<int>(w), ratio); };
            const QMargins frame(logical(widths[0]), logical(widths[2]), logical(widths[1]), logical(widths[3]));
            m_changed(frame);
        }
        std::free(reply);
        return false;
    }

private:
    QPointer<QWidget> m_window;
    xcb_connection_t *m_connection;
    xcb_atom_t m_extents;
    std::function<void(QMargins)> m_changed;
};

} // namespace

// The one reader of the windows' ConfigureNotify (and ReparentNotify) events: the places go to the windows'
// position watches first, then the sizes to the windows whose server size is followed.
class X11Desktop::ConfigureEvents final : public QAbstractNativeEventFilter {
public:
    explicit ConfigureEvents(std::vector<Watched> &watched) : m_watched(watched)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ConfigureEvents() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
    }
    ConfigureEvents(const ConfigureEvents &) = delete;
    ConfigureEvents &operator=(const ConfigureEvents &) = delete;

    void addPositionWatch(PositionWatch *watch)
    {
        std::erase_if(m_positions, [](const QPointer<PositionWatch> &w) { return !w; });
        m_positions.emplace_back(watch);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_REPARENT_NOTIFY:
            for (const QPointer<PositionWatch> &watch : positionWatches()) {
                if (watch)
                    watch->reparented(*reinterpret_cast<const xcb_reparent_notify_event_t *>(event));
            }
            break;
        case XCB_CONFIGURE_NOTIFY: {
            const auto *e = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            for (const QPointer<PositionWatch> &watch : positionWatches()) {
                if (watch)
                    watch->configured(*e, (event->response_type & 0x80) != 0);
            }
            serverSize(*e);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // A report may add a watch or end one (its owner deleted meanwhile): a copy of the list is walked, and a
    // watch that has gone is passed over.
    std::vector<QPointer<PositionWatch>> positionWatches() const { return m_positions; }

    void serverSize(const xcb_configure_notify_event_t &e)
    {
        for (Watched &w : m_watched) {
            if (!w.window || e.window != static_cast<xcb_window_t>(w.window->internalWinId()) || e.event != e.window)
                continue;
            w.server = QSize(e.width, e.height);
            // A size that differs in logical pixels reaches the window as a resize, which repaints it anyway; one
            // a device pixel short of what Qt asked for does not, and is painted for here.
            if (canvas(w) != w.painted)
                w.window->update();
        }
    }

    std::vector<Watched> &m_watched;
    std::vector<QPointer<PositionWatch>> m_positions;
};

X11Desktop::X11Desktop(xcb_connection_t *connection, QByteArray startupId)
    : m_connection(connection), m_startupId(std::move(startupId)), m_launchTime(launchTimeOf(m_startupId)),
      m_swaySocket(qgetenv("SWAYSOCK"))
{
    learnStartTime();
}

X11Desktop::~X11Desktop()
{
    if (m_mapWatch) {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(m_mapWatch.get());
    }
}

QSize X11Desktop::canvas(const Watched &w)
{
    const QSize store = backingStoreSize(w.window);
    return w.server ? store.boundedTo(*w.server) : store;
}

QSize X11Desktop::deviceSize(const QWidget *window)
{
    for (Watched &w : m_watched) {
        if (w.window == window) {
            w.painted = canvas(w);
            return w.painted;
        }
    }
    return backingStoreSize(window);
}

void X11Desktop::repaintOnDeviceResize(QWidget *window)
{
    configureEvents();
    std::erase_if(m_watched, [](const Watched &w) { return !w.window; });
    m_watched.push_back({window, std::nullopt, QSize()});
}

void X11Desktop::onNotificationAreaChanged(QObject *context, std::function<void()> changed)
{
    new TrayWindowWatch(context, changed);
    QtDesktop::onNotificationAreaChanged(context, std::move(changed));
}

void X11Desktop::showTrayIcon(QSystemTrayIcon *icon, QMenu *menu)
{
    // Shown whether or not a notification area is there: the icon waits for one.
    icon->setContextMenu(menu);
    icon->show();
    fitIconWindows(icon);
    // Qt makes a new icon window for each new notification area, in a handler it connects at the first
    // show; connected after it, this one finds that window made.
    if (!icon->findChild<TrayWindowWatch *>())
        new TrayWindowWatch(icon, [icon] { fitIconWindows(icon); });
}

void X11Desktop::keepOffTaskbar(QWidget *window)
{
    new BeforeMap(window, m_connection, addSkipHints);
}

void X11Desktop::askTitleOnly(QWidget *window)
{
    new BeforeMap(window, m_connection, setTitleOnlyHints);
}

void X11Desktop::askNoMaximise(QWidget *window)
{
    new BeforeMap(window, m_connection, setNoMaximiseHints);
}

void X11Desktop::onFrameChanged(QWidget *window, std::function<void(QMargins)> changed)
{
    const xcb_atom_t extents = atoms<1>(m_connection, {"_NET_FRAME_EXTENTS"})[0];
    if (extents != XCB_ATOM_NONE)
        new FrameWatch(window, m_connection, extents, std::move(changed));
}

void X11Desktop::watchPosition(QObject *owner, QWidget *window, Report report)
{
    configureEvents().addPositionWatch(new PositionWatch(owner, window, m_connection, std::move(report)));
}

X11Desktop::ConfigureEvents &X11Desktop::configureEvents()
{
    if (!m_configureEvents)
        m_configureEvents = std::make_unique<ConfigureEvents>(m_watched);
    return *m_configureEvents;
}

void X11Desktop::syncWithDisplay()
{
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

} // namespace platform

#include "X11Desktop.moc"
