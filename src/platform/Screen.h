// The screen the ruler measures on: its size in twips and its twips per pixel.
#pragma once

#include <QFont>

#include <optional>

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

// Tests stand in for the screen: screen() answers these metrics while the guard lives, and whatever it
// answered before once the guard is gone.
class ScreenOverride final {
public:
    explicit ScreenOverride(const ScreenMetrics &metrics);
    ~ScreenOverride();
    ScreenOverride(const ScreenOverride &) = delete;
    ScreenOverride &operator=(const ScreenOverride &) = delete;

private:
    std::optional<ScreenMetrics> m_previous;
};

// The windows' font: the desktop's family at the 8.25 points the layout in twips was drawn for, so that
// captions fit their places whatever the desktop's own size.
QFont windowFont(QFont font);

} // namespace platform
