// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Screen.h"

#include "platform/Desktop.h"
#include "state/ScreenRules.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The product is formed in double and rounded to single precision once, at the end.
float toTwips(double pixels, float twipsPerPixel)
{
    return static_cast<float>(pixels * static_cast<double>(twipsPerPixel));
}

// A rectangle's width and height without QRect's own, which overflow where the platform reports a screen
// spanning the whole range of int (as it does at a scale factor of 0).
double widthOf(const QRect &r)
{
    // QRect's right edge is inclusive, hence the 1: edges 0 and 1919 make 1920. The cast comes
    // before the subtraction, so edges at both ends of int give 4294967296 instead of overflowing.
    return static_cast<double>(r.right()) - r.left() + 1;
}
double heightOf(const QRect &r)
{
    return static_cast<double>(r.bottom()) - r.top() + 1;
}

} // namespace

TwipRect twipsOf(const QRect &pixels, const ScreenMetrics &m)
{
    return {toTwips(pixels.x(), m.twipsPerPixelX), toTwips(pixels.y(), m.twipsPerPixelY),
            toTwips(widthOf(pixels), m.twipsPerPixelX), toTwips(heightOf(pixels), m.twipsPerPixelY)};
}

Screens screensOf(const QList<QRect> &pixelRects, qsizetype primary, const ScreenMetrics &m)
{
    Screens all;
    // Must return before the clamp below, whose upper bound would be -1 for an empty list.
    if (pixelRects.empty()) {
        all.rects.push_back({0.0f, 0.0f, m.widthTwips, m.heightTwips});
        return all;
    }
    for (const QRect &r : pixelRects)
        all.rects.push_back(twipsOf(r, m));
    // With three screens, an index of 5 becomes 2 and one of -1 becomes 0.
    all.primary = static_cast<std::size_t>(std::clamp<qsizetype>(primary, 0, pixelRects.size() - 1));
    return all;
}

QString unmeasurableScreens(const Desktop &desktop, float shortestTwips)
{
    const double largestWindow = desktop.largestWindow();
    // Stops at the first screen that fails, so the message names one screen even where several do.
    for (const ScreenReport &s : desktop.screenReports()) {
        const QRect r = s.pixels;
        const double ratio = s.ratio;
        const double dpiX = s.dpiX;
        const double dpiY = s.dpiY;
        const rules::ScreenFigures figures{
            static_cast<double>(r.left()), static_cast<double>(r.top()), widthOf(r), heightOf(r), dpiX, dpiY, ratio};
        // The sizes are printed in fixed notation without decimals, as the default format would
        // show 4294967296 as 4.29497e+09.
        if (!rules::measurable(figures, largestWindow, shortestTwips))
            return QStringLiteral("tesmar: the screen \"%1\" cannot be measured in twips: %2 x %3 pixels at "
                                  "%4,%5 with %6 x %7 dots per inch and a device pixel ratio of %8")
                .arg(s.name)
                .arg(widthOf(r), 0, 'f', 0)
                .arg(heightOf(r), 0, 'f', 0)
                .arg(r.x())
                .arg(r.y())
                .arg(dpiX)
                .arg(dpiY)
                .arg(ratio);
    }
    // Also reached when the platform reports no screen at all, the case for which screensOf()
    // supplies a single rectangle.
    return {};
}

} // namespace platform
