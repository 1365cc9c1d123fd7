// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Which screens the ruler can measure on and be drawn on: the rule, from the figures a platform reports.
// No display is needed to apply it.
#pragma once

namespace rules {

// One screen as the platform reports it: its place and size in logical pixels (the size counted as a
// double, since a platform may report one spanning the whole range of int), its logical dots per inch
// and its device pixel ratio.
struct ScreenFigures {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double dpiX = 96;
    double dpiY = 96;
    double ratio = 1;
};

// The windows' font, in points: the size the layout in twips was drawn for.
inline constexpr double kWindowFontPoints = 8.25;
// The fewest device pixels to the em of the windows' font at which its text can be read: below 6, a digit or
// a Cyrillic letter has no room for its strokes (its x-height under 4 pixels), and the ruler itself, 2 cm
// thick, is under 41 device pixels, too thin for its ticks and numbers side by side.
inline constexpr double kLegibleEmPixels = 6;

// The em of the windows' font in device pixels on the screen: its points at the screen's logical dots per
// inch (the smaller of the two), times its device pixel ratio.
double windowFontPixels(const ScreenFigures &screen);

// Whether the ruler can be measured in twips and drawn legibly on the screen: its device pixel ratio and
// logical dots per inch are finite numbers above 0, it has pixels, its place and size in twips lie within
// the 2^24 twips single precision holds exactly, the ruler of the least length (`shortestTwips`) fits in the
// largest window (`largestWindow` device pixels along a side), and the windows' font has at least
// kLegibleEmPixels device pixels to its em.
bool measurable(const ScreenFigures &screen, double largestWindow, float shortestTwips);

} // namespace rules
