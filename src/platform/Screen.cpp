// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Screen.h"

#include "platform/Desktop.h"
#include "state/ScreenRules.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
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

// How far `window` lies from `screen` along one axis: 0 where their spans meet or overlap.
double gap(float start, float end, float screenStart, float screenEnd)
{
    return std::max({0.0, static_cast<double>(screenStart) - end, static_cast<double>(start) - screenEnd});
}
} // namespace

TwipRect twipsOf(const QRect &pixels, const ScreenMetrics &m)
{
    return {toTwips(pixels.x(), m.twipsPerPixelX), toTwips(pixels.y(), m.twipsPerPixelY),
            toTwips(widthOf(pixels), m.twipsPerPixelX), toTwips(heightOf(pixels), m.twipsPerPixelY)};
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

Screens screensOf(const QList<QRect> &pixelRects, qsizetype primary, const ScreenMetrics &m)
{
    Screens all;
    if (pixelRects.empty()) {
        all.rects.push_back({0.0f, 0.0f, m.widthTwips, m.heightTwips});
        return all;
    }
    for (const QRect &r : pixelRects)
        all.rects.push_back(twipsOf(r, m));
    all.primary = static_cast<std::size_t>(std::clamp<qsizetype>(primary, 0, pixelRects.size() - 1));
    return all;
}

void bringOntoScreens(const Desktop &desktop, QWidget *window)
{
    // Its position is its holder's to give, and counted from the holder's origin: the notification icon's
    // window (which Qt makes so) stands in the tray host's slot, and a move meant for the screen would take it
    // out of the slot's sight.
    if (window->windowFlags().testFlag(Qt::BypassWindowManagerHint))
        return;
    const ScreenMetrics m = desktop.screen();
    const QRect frame = window->frameGeometry();
    const TwipRect r = desktop.screens().broughtOnto(twipsOf(frame, m));
    const QPoint to(static_cast<int>(std::lround(r.left / m.twipsPerPixelX)),
                    static_cast<int>(std::lround(r.top / m.twipsPerPixelY)));
    if (to != frame.topLeft())
        window->move(to);
}

void bringShownWindowsOntoScreens(const Desktop &desktop, const QWidget *except)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window != except && window->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            bringOntoScreens(desktop, window);
    }
}

QString unmeasurableScreens(const Desktop &desktop, float shortestTwips)
{
    const double largestWindow = desktop.largestWindow();
    for (const QScreen *s : QGuiApplication::screens()) {
        const QRect r = s->geometry();
        const double ratio = s->devicePixelRatio();
        const double dpiX = s->logicalDotsPerInchX();
        const double dpiY = s->logicalDotsPerInchY();
        const rules::ScreenFigures figures{
            static_cast<double>(r.left()), static_cast<double>(r.top()), widthOf(r), heightOf(r), dpiX, dpiY, ratio};
        if (!rules::measurable(figures, largestWindow, shortestTwips))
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
    font.setPointSizeF(rules::kWindowFontPoints);
    return font;
}

} // namespace platform
