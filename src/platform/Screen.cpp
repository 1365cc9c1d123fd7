#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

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

float toTwips(int pixels, float twipsPerPixel)
{
    return static_cast<float>(pixels * static_cast<double>(twipsPerPixel));
}

TwipRect toTwips(const QRect &pixels, const ScreenMetrics &m)
{
    return {toTwips(pixels.x(), m.twipsPerPixelX), toTwips(pixels.y(), m.twipsPerPixelY),
            toTwips(pixels.width(), m.twipsPerPixelX), toTwips(pixels.height(), m.twipsPerPixelY)};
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
    m.widthTwips = toTwips(primary.width(), m.twipsPerPixelX);
    m.heightTwips = toTwips(primary.height(), m.twipsPerPixelY);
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

QFont windowFont(QFont font)
{
    font.setPointSizeF(8.25);
    return font;
}

} // namespace platform
