// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/ScreenRules.h"

#include <algorithm>
#include <cmath>

namespace rules {

double windowFontPixels(const ScreenFigures &s)
{
    // At 96 DPI and a ratio of 1 this is 8.25 / 72 * 96 = 11 pixels.
    return kWindowFontPoints / 72.0 * std::min(s.dpiX, s.dpiY) * s.ratio;
}

bool measurable(const ScreenFigures &s, double largestWindow, float shortestTwips)
{
    // Twips are single precision: whole numbers of them are exact up to 2^24.
    constexpr double kTwipLimit = 1 << 24;
    const auto finitePositive = [](double v) { return std::isfinite(v) && v > 0; };
    // This comes before the divisions by the DPI below, which need it to be above 0.
    if (!finitePositive(s.ratio) || !finitePositive(s.dpiX) || !finitePositive(s.dpiY))
        return false;
    // Written as a negated comparison so that NaN is refused too.
    if (!(s.width >= 1) || !(s.height >= 1))
        return false;
    const double twipsPerPixelX = 1440.0 / s.dpiX;
    const double twipsPerPixelY = 1440.0 / s.dpiY;
    // Absolute values, since a screen may lie left of or above the origin.
    const double farthest =
        std::max({std::fabs(s.left * twipsPerPixelX), std::fabs((s.left + s.width) * twipsPerPixelX),
                  std::fabs(s.top * twipsPerPixelY), std::fabs((s.top + s.height) * twipsPerPixelY)});
    // The smaller twips per pixel gives the larger pixel count, so the ruler fits along either
    // axis: 1500 twips at 15 are 100 logical pixels, or 200 device pixels at a ratio of 2.
    return farthest <= kTwipLimit &&
           shortestTwips / std::min(twipsPerPixelX, twipsPerPixelY) * s.ratio <= largestWindow &&
           windowFontPixels(s) >= kLegibleEmPixels;
}

} // namespace rules
