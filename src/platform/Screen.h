// The screens the ruler measures on: their places and sizes in twips, and the twips per pixel.
#pragma once

#include <QFont>
#include <QList>
#include <QRect>

#include <cstddef>
#include <functional>
#include <vector>

class QObject;

namespace platform {

struct ScreenMetrics {
    float widthTwips = 0.0f;
    float heightTwips = 0.0f;
    float twipsPerPixelX = 15.0f; // 1440 / logical DPI: 15 at 96 DPI
    float twipsPerPixelY = 15.0f;
};

// The primary screen's size in twips, and the twips per pixel of the whole desktop (the primary's logical
// DPI), which every conversion between twips and pixels uses.
ScreenMetrics screen();

// Overrides the metrics (tests of screen-dependent rules); nullptr restores the real ones. Without an
// override of the screens, the desktop is then one screen of that size at 0,0.
void overrideScreenForTests(const ScreenMetrics *metrics);

// A rectangle on the desktop in twips, in the coordinates of the windows' positions.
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
};

// Every screen of the desktop, in twips by the factors of screen(); the primary by its index.
Screens screens();

// Overrides the screens (tests of several screens): their rectangles in logical pixels and the primary's
// index; nullptr (or an empty list) restores the real ones. The primary's size is then also screen()'s.
void overrideScreensForTests(const QList<QRect> *pixelRects, qsizetype primary = 0);

// Calls `changed` after every change of the screens, as long as `context` lives: a screen added or removed,
// or a screen's place or size changed.
void onScreensChanged(QObject *context, std::function<void()> changed);

// The windows' font: the desktop's family at the 8.25 points the layout in twips was drawn for, so that
// captions fit their places whatever the desktop's own size.
QFont windowFont(QFont font);

} // namespace platform
