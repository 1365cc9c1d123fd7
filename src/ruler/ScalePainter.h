// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the ruler's scale: the frame, the ticks along both long edges and the numbers between them.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

#include <cstdint>
#include <memory>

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
    // The window in device pixels as its backing store holds them, which is what the window shows; empty: the
    // nearest device pixels of width and height. The picture covers all of it, the frame on its outermost pixels.
    QSize devicePixels;
    QFont font; // the window's font; the numbers are drawn in scaleFont() of it
    QColor background;
    QColor textColor;
};

// Device pixels of positions along one axis, twips from the window's top-left: the nearest pixel, an exact half
// going up. Every tick end and text origin of the scale goes through this one mapping; a line from a to b covers
// the pixels from pixel(a) up to but not including pixel(b), one device pixel wide. Positions beyond any window
// (and NaN) come out far outside rather than overflowing.
struct ScaleAxis {
    ScaleAxis(float twipsPerPixel, qreal devicePixelRatio) : pixelsPerTwip(devicePixelRatio / double(twipsPerPixel)) {}

    int pixel(float twips) const
    {
        const double pixel = double(twips) * pixelsPerTwip + 0.5;
        double clamped = pixel > -far ? pixel : -far; // NaN too
        clamped = clamped < far ? clamped : far;
        const int truncated = int(clamped);
        return truncated - (double(truncated) > clamped ? 1 : 0);
    }

    static constexpr int far = 1 << 30; // device pixels, beyond any window

    double pixelsPerTwip; // device pixels
};

// The glyphs of the ten digits, rendered once for the font and the kind of device the scale is painted on and
// kept between paints while both stay the same. Whoever paints the scale again and again keeps one and passes it
// to every paint: the ruler window holds its own.
class DigitGlyphs {
public:
    DigitGlyphs();
    ~DigitGlyphs();
    DigitGlyphs(const DigitGlyphs &) = delete;
    DigitGlyphs &operator=(const DigitGlyphs &) = delete;

    struct Cache; // the painter's own
    Cache &cache() { return *m_cache; }

private:
    std::unique_ptr<Cache> m_cache;
};

// The painter's device is the ruler window (or an image in logical pixels at the given device pixel ratio). The
// picture is that of drawing every tick and every number one after another, clipped to the device, except that
// where a number overlaps a tick (only a ruler too narrow for its numbers has them meet) the number is on top.
// Ticks that fall in the same device column are drawn once and the numbers are composed from digit glyphs, so a
// tick or a digit that shares its pixel with others costs a bit in a table, not a drawing of its own.
//
// Words of the painter:
// - period: the shortest shift, whole in logical and in device pixels alike, after which the text engine
//   rasterises a glyph the same again (one logical pixel at the ratio 1, two at 1.5).
// - phase: where a digit's origin falls within a period: its 1/64 logical pixel, and on a fractional ratio its
//   device pixel. Each phase has a glyph of its own.
// - group: one glyph at one place across the ruler, with the set of places along the ruler it stands at (one
//   bit each); the ink of the numbers is the union of the groups, each ORed in once per pixel of its glyph.
// - run: the pixels along the ruler over which one place in the number (its units, its tens...) keeps its glyph
//   while the numbers move on by a pixel at most; it goes into its group's set in one go.
// - rising place: the place in the number that a label step of one non-zero digit raises (the units at a step of 1);
//   most numbers differ from the one before only there, and only its run ends.
void MePaintScale(QPainter &painter, const ScaleSpec &scale, DigitGlyphs &glyphs);

// The font the numbers are drawn in: the window font without antialiasing, so that overlapping numbers
// combine the same way whatever order they are drawn in.
QFont scaleFont(const QFont &windowFont);
