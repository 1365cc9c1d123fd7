// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The screens the ruler measures on: their places and sizes in twips, and the twips per pixel.
#pragma once

#include "state/Placement.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

#include <optional>

class QObject;
class QWidget;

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
    // Where `window` goes when less than a pixel of it (`pixelWidth` by `pixelHeight` twips) lies on every
    // screen: onto the nearest screen, along each axis on which less than a pixel of it lies on that screen
    // just far enough that one pixel does. A window of which a pixel shows is returned as it is.
    TwipRect keptInSight(const TwipRect &window, float pixelWidth, float pixelHeight) const;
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

// The top-level window's size in device pixels as the display server has it, which is what shows on screen. At a
// fractional device pixel ratio this may be less than the logical size times the ratio that Qt's backing store
// holds: Qt asks the window manager for sizes in steps of the ratio rounded (2 device pixels at 1.5), and a
// window manager that keeps to the steps gives a 567-pixel window 566. Never more than the backing store;
// the backing store's size where the server's is not known yet, and off X11.
QSize deviceSize(const QWidget *window);
// From now on the window is repainted whenever the display server's size of it changes from what the window
// was last painted for (deviceSize() gave), as when the window manager gives it a pixel less after Qt's own
// resize has been painted.
void repaintOnDeviceResize(QWidget *window);

// Why the screens cannot be measured in twips, in one line for the user ("tesmar: ..."); empty where they can.
// They cannot where a screen's device pixel ratio or logical DPI is not a finite number above 0, where a
// screen has no pixel, or where a screen's place or size in twips goes beyond the 2^24 twips that single
// precision holds exactly, or where `shortestTwips` (the ruler's minimum length) would be more device pixels than
// the largest window the display server makes (32767 on X11).
QString unmeasurableScreens(float shortestTwips);

// A shown top-level window (a dialog, a box) with no part on any screen comes onto the nearest one, its outer
// frame placed as Screens::broughtOnto() places a rectangle; any other window stays where it is.
void bringOntoScreens(QWidget *window);

// The windows' font: the desktop's family at the 8.25 points the layout in twips was drawn for, so that
// captions fit their places whatever the desktop's own size.
QFont windowFont(QFont font);

} // namespace platform
