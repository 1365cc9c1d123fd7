// Paints the ruler's scale: the frame, the ticks along both long edges and the numbers between them.
#pragma once

#include <QColor>
#include <QFont>

#include <cstdint>

class QPainter;

struct ScaleSpec {
    float width = 0.0f;  // window width, twips
    float height = 0.0f; // window height, twips
    bool horizontal = true;
    float tickStep = 0.0f; // TickStep of the ruler's axis, twips at 100 %
    std::int32_t scalePercent = 100;
    std::int32_t labelStep = 1;
    float twipsPerPixelX = 15.0f; // logical pixels
    float twipsPerPixelY = 15.0f;
    qreal devicePixelRatio = 1.0;
    QFont font;
    QColor background;
    QColor textColor;
};

// The painter's device is the ruler window (or an image of the same size in logical pixels at the given
// device pixel ratio). Each tick column and each number is drawn once per distinct device position, so the
// cost is bounded by the ruler's length in pixels whatever the zoom, and the picture is the same as drawing
// every tick.
void MePaintScale(QPainter &painter, const ScaleSpec &spec);

// The font the numbers are drawn in: the window font without antialiasing, so that overlapping numbers
// combine the same way whatever order they are drawn in.
QFont scaleFont(const QFont &windowFont);
