// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Placement.h"

#include <algorithm>
#include <cmath>

namespace rules {

namespace {
constexpr float kBandMargin = 200.0f; // twips from each long edge where a pending mark is discarded

// Single-precision sum, as the comparisons of the layout rules take it.
float fsum(float a, float b)
{
    return a + b;
}

// How far `window` lies from `screen` along one axis: 0 where their spans meet or overlap.
double gap(float start, float end, float screenStart, float screenEnd)
{
    // At most one difference is above 0 for a span of positive length, so the maximum is the
    // distance. A screen from 0 to 100 and a window from 130 to 150 give max(0, -150, 30) = 30.
    return std::max({0.0, static_cast<double>(screenStart) - end, static_cast<double>(start) - screenEnd});
}
} // namespace

float edgeBack(float edge, float length, float start, float size, float slack)
{
    const float offset = edge - start;
    // Both limits are strict. With start 0, size 1000, length 300 and slack 300, an edge at 1300
    // stays and one at 1301 returns 700; with slack 0, an edge at 1000 stays though the window
    // only touches the span.
    if (offset >= 0)
        return offset > fsum(slack, size) ? start + size - length : edge;
    // Slack plays no part on this side: with length 300 and start 0, an edge at -300 stays and one
    // at -301 returns 0.
    return std::fabs(offset) > length ? start : edge;
}

TwipRect backWithinDesktop(const TwipRect &window, const TwipRect &desktop, Reach reach)
{
    const bool own = reach == Reach::OwnLength;
    TwipRect r = window;
    r.left = edgeBack(r.left, r.width, desktop.left, desktop.width, own ? r.width : 0.0f);
    r.top = edgeBack(r.top, r.height, desktop.top, desktop.height, own ? r.height : 0.0f);
    return r;
}

TwipRect editorBeside(bool horizontal, const TwipRect &ruler, float mark, float width, float height,
                      const TwipRect &screen)
{
    float left = 0;
    float top = 0;
    if (horizontal) {
        left = ruler.left + mark;
        top = ruler.top - height;
        if (top < screen.top)
            top = ruler.top + ruler.height;
        // With the screen's right edge at 1000, a mark at 900 and a width of 300, the editor would
        // end at 1200, so it goes to 600 and ends at the mark.
        if (left + width > screen.right())
            left = left - width;
        // After the step above the editor ends at the mark, so this applies only where the mark
        // itself lies past the screen's right edge.
        if (left + width > screen.right())
            left = screen.right() - width;
        // The near edge comes last so that it wins when the editor is wider than the screen.
        if (left < screen.left)
            left = screen.left;
    } else {
        left = ruler.left + ruler.width;
        top = ruler.top + mark;
        if (left + width > screen.right())
            left = ruler.left - width;
        if (top + height > screen.bottom())
            top = top - height;
        if (top + height > screen.bottom())
            top = screen.bottom() - height;
        if (top < screen.top)
            top = screen.top;
    }
    return {left, top, width, height};
}

bool inPlacementBand(bool horizontal, float width, float height, float x, float y)
{
    // Both ends are excluded, so a ruler 400 twips thick or less has no band at all.
    return horizontal ? (kBandMargin < y && y < height - kBandMargin) : (kBandMargin < x && x < width - kBandMargin);
}

TwipRect Screens::bounds() const
{
    // Starting from a real screen, not from an empty rectangle, keeps 0,0 out of the bounds when
    // no screen reaches it. `rects` must not be empty here.
    TwipRect all = rects.front();
    // The far edges are kept apart from `all` because its width counts from a left edge that may
    // still move. Screens from -1000 to 0 and from 0 to 2000 end with a width of 3000.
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
        // The square orders distances as the root would, so no root is taken.
        return dx * dx + dy * dy;
    };
    // Starting at the primary and replacing it only on a strictly smaller distance is what settles
    // ties. The reference returned points into `rects`.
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
    // Equality counts as a miss, matching `overlaps`, for which touching is not overlapping. On a
    // screen from 0 to 1000, a window from 1200 to 1500 moves to 700, and one from -500 to -200
    // moves to 0.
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
        // Negative when the spans lie apart, which also counts as less than a pixel.
        return std::min(end, screenEnd) - std::max(start, screenStart);
    };
    const auto showsOn = [&](const TwipRect &r) {
        // One screen must pass on both axes; slivers on two screens are not added together.
        return overlap(window.left, window.right(), r.left, r.right()) >= pixelWidth &&
               overlap(window.top, window.bottom(), r.top, r.bottom()) >= pixelHeight;
    };
    if (std::any_of(rects.begin(), rects.end(), showsOn))
        return window;
    const TwipRect &to = nearest(window);
    TwipRect moved = window;
    // On a screen from 0 to 1000 with 15-twip pixels, a window 300 wide at 1200 moves to 985, and
    // one at -500 moves to -285, so that it ends at 15.
    if (overlap(window.left, window.right(), to.left, to.right()) < pixelWidth)
        moved.left = window.left > to.left ? to.right() - pixelWidth : to.left + pixelWidth - window.width;
    if (overlap(window.top, window.bottom(), to.top, to.bottom()) < pixelHeight)
        moved.top = window.top > to.top ? to.bottom() - pixelHeight : to.top + pixelHeight - window.height;
    return moved;
}

} // namespace rules
