// The screens the ruler measures on: their places and sizes in twips, and the twips per pixel.
#pragma once

#include "state/Placement.h"

#include <QFont>
#include <QList>
#include <QRect>

#include <cstddef>
#include <functional>
#include <vector>

#include <optional>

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

// Tests stand in for the screen: screen() answers these metrics while the guard lives, and whatever it
// answered before once the guard is gone. Without an override of the screens, the desktop is then one
// screen of that size at 0,0.
class ScreenOverride final {
public:
    explicit ScreenOverride(const ScreenMetrics &metrics);
    ~ScreenOverride();
    ScreenOverride(const ScreenOverride &) = delete;
    ScreenOverride &operator=(const ScreenOverride &) = delete;

private:
    std::optional<ScreenMetrics> m_previous;
};

// A rectangle on the desktop in twips, in the coordinates of the windows' positions.
using TwipRect = rules::TwipRect;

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

namespace detail {
// Screens in logical pixels, and which one is the primary.
struct PixelScreens {
    QList<QRect> rects;
    qsizetype primary = 0;
};
} // namespace detail

// Tests stand in for several screens: screens() answers these rectangles in logical pixels, with the
// primary by its index, while the guard lives (an empty list stands for the real screens); the primary's
// size is then also screen()'s. Whatever was answered before comes back once the guard is gone.
class ScreensOverride final {
public:
    explicit ScreensOverride(const QList<QRect> &pixelRects, qsizetype primary = 0);
    ~ScreensOverride();
    ScreensOverride(const ScreensOverride &) = delete;
    ScreensOverride &operator=(const ScreensOverride &) = delete;

private:
    std::optional<detail::PixelScreens> m_previous;
};

// Calls `changed` after every change of the screens, as long as `context` lives: a screen added or removed,
// or a screen's place or size changed.
void onScreensChanged(QObject *context, std::function<void()> changed);

// The windows' font: the desktop's family at the 8.25 points the layout in twips was drawn for, so that
// captions fit their places whatever the desktop's own size.
QFont windowFont(QFont font);

} // namespace platform
