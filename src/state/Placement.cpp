// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Placement.h"

#include <cmath>

namespace rules {

namespace {
constexpr float kBandMargin = 200.0f; // twips from each long edge where a pending mark is discarded

// Single-precision sum, as the comparisons of the layout rules take it.
float fsum(float a, float b)
{
    return a + b;
}
} // namespace

float edgeBack(float edge, float length, float start, float size, float slack)
{
    // With a span from 0 to 1000, a length of 200 and a slack of 200, an edge at 1200 stays and
    // one at 1201 comes back to 800.
    const float offset = edge - start;
    if (offset >= 0)
        return offset > fsum(slack, size) ? start + size - length : edge;
    // Slack plays no part on this side: with length 200, an edge at -200 stays and one at -201
    // goes to the start.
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
        if (left + width > screen.right())
            left = left - width;
        // The flip puts the right edge at the mark, so this applies when the mark itself is past
        // the screen: right edge 1000, width 300, mark at 1100 gives 800, then 700.
        if (left + width > screen.right())
            left = screen.right() - width;
        // Must come last, so that an editor wider than the screen keeps its left edge visible.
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
    // Both bounds are strict and the position along the ruler is ignored; a ruler 400 twips across
    // or less has no band.
    return horizontal ? (kBandMargin < y && y < height - kBandMargin) : (kBandMargin < x && x < width - kBandMargin);
}

} // namespace rules
