// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the ruler and the mark editor stand on the desktop: the rules that bring them back within reach.
// Twips, in the coordinates of the windows' positions; no display is needed to apply them.
#pragma once

#include <cstddef>
#include <vector>

namespace rules {

// A rectangle on the desktop in twips.
struct TwipRect {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float right() const { return left + width; }
    float bottom() const { return top + height; }
    // Whether the two share some area; rectangles that only touch do not.
    bool overlaps(const TwipRect &other) const
    {
        return left < other.right() && right() > other.left && top < other.bottom() && bottom() > other.top;
    }
};

// How far past the desktop's far edge a window may lie before it is brought back.
enum class Reach {
    // A layout (KeepOnScreen): back only when its near edge lies more than its own length past the far edge,
    // so a window just past the far edge stays.
    OwnLength,
    // A nudge with the keys: back as soon as it lies wholly past the far edge.
    Wholly,
};

// One axis: the window's edge against the desktop's span from `start`, `size` long. An edge more than `slack`
// past the span's far end comes back with the window's far end against it; a window wholly before the span
// comes back with its near end on the span's start; any other edge stays. Sums in single precision.
float edgeBack(float edge, float length, float start, float size, float slack);

// The window brought back within the desktop's limits along each axis by `reach`. (Within the limits but on no
// screen, a window goes onto the nearest screen: that is the screens' own rule.)
TwipRect backWithinDesktop(const TwipRect &window, const TwipRect &desktop, Reach reach);

// Where the mark editor goes, `width` by `height` (its outer frame), beside a mark `mark` twips from the
// ruler's origin edge, on `screen` (the one the mark stands on). Above a horizontal ruler at the mark, below it
// where there is no room above, its right edge at the mark where it would pass the screen's right edge, and
// within the screen's left and right edges; right of a vertical ruler, left of it where there is no room on
// the right, its bottom edge at the mark where it would pass the screen's bottom edge, and within the screen's
// top and bottom edges. Only left and top of the result are meaningful with the editor's own size.
TwipRect editorBeside(bool horizontal, const TwipRect &ruler, float mark, float width, float height,
                      const TwipRect &screen);

// The screens as the user has them, each with its real origin on the desktop.
struct Screens {
    // Never empty: where the platform reports no screen, one screen of the primary's metrics at 0,0.
    std::vector<TwipRect> rects;
    std::size_t primary = 0;

    const TwipRect &primaryRect() const { return rects[primary]; }
    // The smallest rectangle holding every screen: the desktop's limits.
    TwipRect bounds() const;
    // Whether some part of `window` (an area, not only an edge) lies on some screen.
    bool holdsAnyPart(const TwipRect &window) const;
    // The screen nearest to `window`: the least distance between the two rectangles, 0 where they meet or
    // overlap. Of equally near screens the primary comes first, then the earlier one.
    const TwipRect &nearest(const TwipRect &window) const;
    // Where `window` goes when it has no part on any screen: onto the nearest one. Along each axis on which
    // it misses that screen, it comes inside the screen's edge, its far end against the far edge when it lay
    // beyond that edge, its near end against the near edge when it lay before it; along an axis on which it
    // already overlaps the screen, it stays. A window with some part on a screen is returned as it is.
    TwipRect broughtOnto(const TwipRect &window) const;
    // Where `window` goes when less than a pixel of it (`pixelWidth` by `pixelHeight` twips) lies on every
    // screen: onto the nearest screen, along each axis on which less than a pixel of it lies on that screen
    // just far enough that one pixel does. A window of which a pixel shows is returned as it is.
    TwipRect keptInSight(const TwipRect &window, float pixelWidth, float pixelHeight) const;
};

// Whether the pointer at x, y (twips inside a ruler `width` by `height`) is where a pending mark may follow it:
// more than 200 twips from either long edge. Elsewhere the pending mark is discarded.
bool inPlacementBand(bool horizontal, float width, float height, float x, float y);

} // namespace rules
