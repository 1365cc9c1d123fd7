// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtDesktop.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>

namespace platform {

namespace {

using Report = std::function<void(QPoint, PositionReport)>;

// The toolkit's moves of the window's native handle, each a report of the window system.
class ToolkitReports final : public QObject {
public:
    // The owner is the QObject parent, so destroying it deletes this object and ends the reports.
    // A window that already has its native handle is followed from here on; otherwise attach()
    // finds none and the first Show event tries again.
    ToolkitReports(QObject *owner, QWidget *window, Report report)
        : QObject(owner), m_window(window), m_report(std::move(report))
    {
        window->installEventFilter(this);
        attach();
    }

protected:
    // Only spontaneous moves, those that come from the window system, are reported; a move event
    // the program sends itself is not. The result is false on every path, so the window and its
    // handle still get each event.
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
    // Follows the window's current native handle. It may run on every Show: without a handle, or
    // with the one already followed, it changes nothing, so the filter is not installed twice.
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
    // Becomes null by itself when the handle is destroyed, so attach() neither touches a dead
    // handle nor mistakes a new one at the same address for it.
    QPointer<QWindow> m_handle;
    Report m_report;
};

} // namespace

// Without a primary screen the defaults stand: no width or height, and 15 twips per pixel.
ScreenMetrics QtDesktop::screen() const
{
    ScreenMetrics m;
    const QScreen *s = QGuiApplication::primaryScreen();
    if (!s)
        return m;
    // A DPI of zero or less would make the division below meaningless, so 96 takes its place.
    // There are 1440 twips to the inch: 96 DPI gives 15 twips per pixel, 120 DPI gives 12.
    const qreal dpiX = s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
    m.twipsPerPixelX = static_cast<float>(1440.0 / dpiX);
    m.twipsPerPixelY = static_cast<float>(1440.0 / dpiY);
    // twipsOf() reads the two factors from m, so they must be set before this call. At 96 DPI a
    // screen 1920 pixels wide comes out as 28800 twips.
    const TwipRect primary = twipsOf(s->geometry(), m);
    m.widthTwips = primary.width;
    m.heightTwips = primary.height;
    return m;
}

Screens QtDesktop::screens() const
{
    const QList<QScreen *> list = QGuiApplication::screens();
    QList<QRect> rects;
    for (const QScreen *s : list)
        rects.push_back(s->geometry());
    // indexOf() gives -1 where the primary screen is not in the list, and max turns that into 0.
    // The primary screen's factors from screen() serve for all the rectangles, so they share one
    // scale.
    return screensOf(rects, std::max<qsizetype>(list.indexOf(QGuiApplication::primaryScreen()), 0), screen());
}

void QtDesktop::onScreensChanged(QObject *context, std::function<void()> changed)
{
    // One callback shared by all the connections below, so any state it carries is not split into
    // copies. The connections have context as their receiver and end with it.
    const auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    const auto watch = [context, shared](QScreen *s) {
        QObject::connect(s, &QScreen::geometryChanged, context, [shared] { (*shared)(); });
    };
    for (QScreen *s : QGuiApplication::screens())
        watch(s);
    // A screen added later is watched before the change is reported, so its own geometry changes
    // are not missed.
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, context, [watch, shared](QScreen *s) {
        watch(s);
        (*shared)();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, context, [shared] { (*shared)(); });
}

QList<ScreenReport> QtDesktop::screenReports() const
{
    // The figures go out raw, without the 96 DPI fallback of screen(), so that
    // unmeasurableScreens() can judge what the platform really said.
    QList<ScreenReport> reports;
    for (const QScreen *s : QGuiApplication::screens())
        reports.push_back(
            {s->name(), s->geometry(), s->devicePixelRatio(), s->logicalDotsPerInchX(), s->logicalDotsPerInchY()});
    return reports;
}

double QtDesktop::largestWindow() const
{
    return QWIDGETSIZE_MAX;
}

QSize QtDesktop::backingStoreSize(const QWidget *window)
{
    // QSize rounds each side separately: 101 pixels at a ratio of 1.25 are 126.25, which gives
    // 126.
    return window->size() * window->devicePixelRatioF();
}

QSize QtDesktop::deviceSize(const QWidget *window)
{
    return backingStoreSize(window);
}

void QtDesktop::repaintOnDeviceResize(QWidget *) {}

bool QtDesktop::notificationAreaAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtDesktop::onNotificationAreaChanged(QObject *context, std::function<void()> changed)
{
    // The watcher's name changes hands as a panel that holds it starts or ends; no bus, no such area.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The watcher is a child of context and goes with it. Watching for owner changes covers the
    // name appearing, vanishing and passing to another process; changed is not told which.
    auto *watch = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), bus,
                                          QDBusServiceWatcher::WatchForOwnerChange, context);
    QObject::connect(watch, &QDBusServiceWatcher::serviceOwnerChanged, context,
                     [changed = std::move(changed)] { changed(); });
}

void QtDesktop::showTrayIcon(QSystemTrayIcon *icon, QMenu *menu)
{
    // The icon does not take ownership of the menu, which must outlive its use here.
    icon->setContextMenu(menu);
    // Where the platform offers no tray icon of its own, QSystemTrayIcon falls back on its X11 one, which can
    // never show here and warns on every start that it cannot watch for a notification area.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        icon->show();
}

bool QtDesktop::start(const QString &program, const QStringList &arguments, const QByteArray &startupId)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // An environment set on the process replaces the inherited one, so it begins as a full copy.
    // The removals touch that copy and leave this process's own variables alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Never the tokens this process was started with, which its own window has used up.
    environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    if (!startupId.isEmpty())
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QString::fromUtf8(startupId));
    process.setProcessEnvironment(environment);
    // The detached program outlives the local QProcess object.
    return process.startDetached();
}

bool QtDesktop::startDetached(const QString &program, const QStringList &arguments)
{
    return start(program, arguments, {});
}

void QtDesktop::keepOffTaskbar(QWidget *) {}

void QtDesktop::askTitleOnly(QWidget *) {}

void QtDesktop::askNoMaximise(QWidget *) {}

// The callback is dropped without a call, so no caller may wait for a first report of margins.
void QtDesktop::onFrameChanged(QWidget *, std::function<void(QMargins)>) {}

void QtDesktop::prepareActivation(QWidget *) {}

void QtDesktop::afterFocusSettles(QObject *, std::function<void()> then)
{
    // Runs before this function returns, not from the event loop.
    then();
}

void QtDesktop::activateWindow(QWidget *window)
{
    if (window && window->isVisible())
        window->activateWindow();
}

bool QtDesktop::startSystemMove(QWidget *)
{
    return false;
}

bool QtDesktop::startSystemResize(QWidget *, Qt::Edges)
{
    return false;
}

bool QtDesktop::askPlace(QWidget *, QPoint)
{
    return false;
}

QString QtDesktop::limits() const
{
    return {};
}

void QtDesktop::watchPosition(QObject *owner, QWidget *window, Report report)
{
    new ToolkitReports(owner, window, std::move(report));
}

void QtDesktop::syncWithDisplay() {}

} // namespace platform
