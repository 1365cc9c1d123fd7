// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the ruler and the mark editor stand on the desktop: the rules that bring them back within reach.
// Twips, in the coordinates of the windows' positions; no display is needed to apply them.
#pragma once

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

// Whether the pointer at x, y (twips inside a ruler `width` by `height`) is where a pending mark may follow it:
// more than 200 twips from either long edge. Elsewhere the pending mark is discarded.
bool inPlacementBand(bool horizontal, float width, float height, float x, float y);

} // namespace rules
