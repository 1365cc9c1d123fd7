// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Screen.h"

#include "platform/X11.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {
std::optional<ScreenMetrics> &overriddenMetrics()
{
    static std::optional<ScreenMetrics> value;
    return value;
}

using detail::PixelScreens;

std::optional<PixelScreens> &overriddenScreens()
{
    static std::optional<PixelScreens> value;
    return value;
}

float toTwips(double pixels, float twipsPerPixel)
{
    return static_cast<float>(pixels * static_cast<double>(twipsPerPixel));
}

// A rectangle's width and height without QRect's own, which overflow where the platform reports a screen
// spanning the whole range of int (as it does at a scale factor of 0).
double widthOf(const QRect &r)
{
    return static_cast<double>(r.right()) - r.left() + 1;
}
double heightOf(const QRect &r)
{
    return static_cast<double>(r.bottom()) - r.top() + 1;
}

TwipRect toTwips(const QRect &pixels, const ScreenMetrics &m)
{
    return {toTwips(pixels.x(), m.twipsPerPixelX), toTwips(pixels.y(), m.twipsPerPixelY),
            toTwips(widthOf(pixels), m.twipsPerPixelX), toTwips(heightOf(pixels), m.twipsPerPixelY)};
}

// The screens in logical pixels, the override's or the platform's; empty where there are none.
PixelScreens pixelScreens()
{
    if (overriddenScreens())
        return *overriddenScreens();
    PixelScreens all;
    const QList<QScreen *> list = QGuiApplication::screens();
    for (const QScreen *s : list)
        all.rects.push_back(s->geometry());
    all.primary = std::max<qsizetype>(list.indexOf(QGuiApplication::primaryScreen()), 0);
    return all;
}

// How far `window` lies from `screen` along one axis: 0 where their spans meet or overlap.
double gap(float start, float end, float screenStart, float screenEnd)
{
    return std::max({0.0, static_cast<double>(screenStart) - end, static_cast<double>(start) - screenEnd});
}
} // namespace

ScreenMetrics screen()
{
    if (overriddenMetrics())
        return *overriddenMetrics();
    ScreenMetrics m;
    const QScreen *s = QGuiApplication::primaryScreen();
    if (s) {
        const qreal dpiX = s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
        const qreal dpiY = s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
        m.twipsPerPixelX = static_cast<float>(1440.0 / dpiX);
        m.twipsPerPixelY = static_cast<float>(1440.0 / dpiY);
    }
    QRect primary;
    if (const std::optional<PixelScreens> &overridden = overriddenScreens())
        primary = overridden->rects[overridden->primary];
    else if (s)
        primary = s->geometry();
    m.widthTwips = toTwips(widthOf(primary), m.twipsPerPixelX);
    m.heightTwips = toTwips(heightOf(primary), m.twipsPerPixelY);
    return m;
}

ScreenOverride::ScreenOverride(const ScreenMetrics &metrics) : m_previous(std::exchange(overriddenMetrics(), metrics))
{
}

ScreenOverride::~ScreenOverride()
{
    overriddenMetrics() = m_previous;
}

TwipRect Screens::bounds() const
{
    TwipRect all = rects.front();
    float right = all.right();
    float bottom = all.bottom();
    for (const TwipRect &r : rects) {
        all.left = std::min(all.left, r.left);
        all.top = std::min(all.top, r.top);
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
    }
    all.width = right - all.left;
    all.height = bottom - all.top;
    return all;
}

bool Screens::holdsAnyPart(const TwipRect &window) const
{
    return std::any_of(rects.begin(), rects.end(), [&window](const TwipRect &r) { return window.overlaps(r); });
}

const TwipRect &Screens::nearest(const TwipRect &window) const
{
    const auto distance = [&window](const TwipRect &r) {
        const double dx = gap(window.left, window.right(), r.left, r.right());
        const double dy = gap(window.top, window.bottom(), r.top, r.bottom());
        return dx * dx + dy * dy;
    };
    std::size_t best = primary;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (distance(rects[i]) < distance(rects[best]))
            best = i;
    }
    return rects[best];
}

TwipRect Screens::broughtOnto(const TwipRect &window) const
{
    if (holdsAnyPart(window))
        return window;
    const TwipRect &to = nearest(window);
    TwipRect moved = window;
    if (window.left >= to.right())
        moved.left = to.right() - window.width;
    else if (window.right() <= to.left)
        moved.left = to.left;
    if (window.top >= to.bottom())
        moved.top = to.bottom() - window.height;
    else if (window.bottom() <= to.top)
        moved.top = to.top;
    return moved;
}

TwipRect Screens::keptInSight(const TwipRect &window, float pixelWidth, float pixelHeight) const
{
    // How much of the span from `start` to `end` lies within the screen's span.
    const auto overlap = [](double start, double end, double screenStart, double screenEnd) {
        return std::min(end, screenEnd) - std::max(start, screenStart);
    };
    const auto showsOn = [&](const TwipRect &r) {
        return overlap(window.left, window.right(), r.left, r.right()) >= pixelWidth &&
               overlap(window.top, window.bottom(), r.top, r.bottom()) >= pixelHeight;
    };
    if (std::any_of(rects.begin(), rects.end(), showsOn))
        return window;
    const TwipRect &to = nearest(window);
    TwipRect moved = window;
    if (overlap(window.left, window.right(), to.left, to.right()) < pixelWidth)
        moved.left = window.left > to.left ? to.right() - pixelWidth : to.left + pixelWidth - window.width;
    if (overlap(window.top, window.bottom(), to.top, to.bottom()) < pixelHeight)
        moved.top = window.top > to.top ? to.bottom() - pixelHeight : to.top + pixelHeight - window.height;
    return moved;
}

Screens screens()
{
    const ScreenMetrics m = screen();
    const PixelScreens pixels = pixelScreens();
    Screens all;
    if (overriddenMetrics() && !overriddenScreens()) {
        all.rects.push_back({0.0f, 0.0f, m.widthTwips, m.heightTwips});
        return all;
    }
    for (const QRect &r : pixels.rects)
        all.rects.push_back(toTwips(r, m));
    all.primary = static_cast<std::size_t>(pixels.primary);
    if (all.rects.empty()) {
        all.rects.push_back({0.0f, 0.0f, m.widthTwips, m.heightTwips});
        all.primary = 0;
    }
    return all;
}

ScreensOverride::ScreensOverride(const QList<QRect> &pixelRects, qsizetype primary)
    : m_previous(std::exchange(
          overriddenScreens(),
          pixelRects.empty() ? std::optional<PixelScreens>()
                             : PixelScreens{pixelRects, std::clamp<qsizetype>(primary, 0, pixelRects.size() - 1)}))
{
}

ScreensOverride::~ScreensOverride()
{
    overriddenScreens() = std::move(m_previous);
}

void onScreensChanged(QObject *context, std::function<void()> changed)
{
    const auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    const auto watch = [context, shared](QScreen *s) {
        QObject::connect(s, &QScreen::geometryChanged, context, [shared] { (*shared)(); });
    };
    for (QScreen *s : QGuiApplication::screens())
        watch(s);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, context, [watch, shared](QScreen *s) {
        watch(s);
        (*shared)();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, context, [shared] { (*shared)(); });
}

void bringOntoScreens(QWidget *window)
{
    const ScreenMetrics m = screen();
    const QRect frame = window->frameGeometry();
    const TwipRect r = screens().broughtOnto(toTwips(frame, m));
    const QPoint to(static_cast<int>(std::lround(r.left / m.twipsPerPixelX)),
                    static_cast<int>(std::lround(r.top / m.twipsPerPixelY)));
    if (to != frame.topLeft())
        window->move(to);
}

namespace {
// The display server's sizes of the watched windows, from their ConfigureNotify events, and the canvas each
// was last painted for.
class DeviceSizes final : public QAbstractNativeEventFilter {
public:
    struct Watched {
        QPointer<QWidget> window;
        std::optional<QSize> server;
        QSize painted;
    };

    static DeviceSizes &instance()
    {
        static DeviceSizes sizes;
        return sizes;
    }

    void watch(QWidget *window)
    {
        if (!x11Connection())
            return;
        if (!m_installed) {
            QCoreApplication::instance()->installNativeEventFilter(this);
            m_installed = true;
        }
        std::erase_if(m_watched, [](const Watched &w) { return !w.window; });
        m_watched.push_back({window, std::nullopt, QSize()});
    }

    Watched *find(const QWidget *window)
    {
        for (Watched &w : m_watched) {
            if (w.window == window)
                return &w;
        }
        return nullptr;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto *e = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        for (Watched &w : m_watched) {
            if (!w.window || e->window != static_cast<xcb_window_t>(w.window->internalWinId()) || e->event != e->window)
                continue;
            w.server = QSize(e->width, e->height);
            // A size that differs in logical pixels reaches the window as a resize, which repaints it anyway; one
            // a device pixel short of what Qt asked for does not, and is painted for here.
            if (canvas(w) != w.painted)
                w.window->update();
        }
        return false;
    }

    // The backing store's size, less where the server's is less.
    static QSize canvas(const Watched &w)
    {
        return w.server ? backingStore(w.window).boundedTo(*w.server) : backingStore(w.window);
    }

    static QSize backingStore(const QWidget *window)
    {
        // Qt sizes it so, rounding each side to the nearest device pixel.
        return window->size() * window->devicePixelRatioF();
    }

private:
    DeviceSizes() = default;
    std::vector<Watched> m_watched;
    bool m_installed = false;
};
} // namespace

QSize deviceSize(const QWidget *window)
{
    DeviceSizes::Watched *watched = DeviceSizes::instance().find(window);
    if (!watched)
        return DeviceSizes::backingStore(window);
    watched->painted = DeviceSizes::canvas(*watched);
    return watched->painted;
}

void repaintOnDeviceResize(QWidget *window)
{
    DeviceSizes::instance().watch(window);
}

QString unmeasurableScreens(float shortestTwips)
{
    // Twips are single precision: whole numbers of them are exact up to 2^24.
    constexpr double kTwipLimit = 1 << 24;
    // X11 keeps a window's size in 16 bits.
    const double largestWindow = x11Connection() ? 32767 : QWIDGETSIZE_MAX;
    const auto finitePositive = [](double v) { return std::isfinite(v) && v > 0; };
    for (const QScreen *s : QGuiApplication::screens()) {
        const QRect r = s->geometry();
        const double ratio = s->devicePixelRatio();
        const double dpiX = s->logicalDotsPerInchX();
        const double dpiY = s->logicalDotsPerInchY();
        const auto measurable = [&] {
            if (!finitePositive(ratio) || !finitePositive(dpiX) || !finitePositive(dpiY))
                return false;
            if (widthOf(r) < 1 || heightOf(r) < 1)
                return false;
            const double twipsPerPixelX = 1440.0 / dpiX;
            const double twipsPerPixelY = 1440.0 / dpiY;
            const double farthest =
                std::max({std::fabs(r.left() * twipsPerPixelX), std::fabs((r.right() + 1.0) * twipsPerPixelX),
                          std::fabs(r.top() * twipsPerPixelY), std::fabs((r.bottom() + 1.0) * twipsPerPixelY)});
            return farthest <= kTwipLimit &&
                   shortestTwips / std::min(twipsPerPixelX, twipsPerPixelY) * ratio <= largestWindow;
        };
        if (!measurable())
            return QStringLiteral("tesmar: the screen \"%1\" cannot be measured in twips: %2 x %3 pixels at "
                                  "%4,%5 with %6 x %7 dots per inch and a device pixel ratio of %8")
                .arg(s->name())
                .arg(widthOf(r), 0, 'f', 0)
                .arg(heightOf(r), 0, 'f', 0)
                .arg(r.x())
                .arg(r.y())
                .arg(dpiX)
                .arg(dpiY)
                .arg(ratio);
    }
    return {};
}

QFont windowFont(QFont font)
{
    font.setPointSizeF(8.25);
    return font;
}

} // namespace platform
