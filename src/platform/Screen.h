// The screen the ruler measures on: its size in twips and its twips per pixel.
#pragma once

#include <QFont>

namespace platform {

struct ScreenMetrics {
    float widthTwips = 0.0f;
    float heightTwips = 0.0f;
    float twipsPerPixelX = 15.0f; // 1440 / logical DPI: 15 at 96 DPI
    float twipsPerPixelY = 15.0f;
};

// The primary screen. Every window asks this one function, so a later change to several screens is
// made in one place.
ScreenMetrics screen();

// Overrides the metrics (tests of screen-dependent rules); an empty optional restores the real ones.
void overrideScreenForTests(const ScreenMetrics *metrics);

// The windows' font: the desktop's family at the 8.25 points the layout in twips was drawn for, so that
// captions fit their places whatever the desktop's own size.
QFont windowFont(QFont font);

} // namespace platform
