// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the ruler's scale: the frame, the ticks along both long edges and the numbers between them.
#pragma once

#include "ruler/DigitGlyphs.h"
#include "ruler/ScaleAxis.h"

#include <QColor>
#include <QFont>
#include <QSize>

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
    // The window in device pixels as its backing store holds them, which is what the window shows; empty: the
    // nearest device pixels of width and height. The picture covers all of it, the frame on its outermost pixels.
    QSize devicePixels;
    QFont font; // the window's font; the numbers are drawn in scaleFont() of it
    QColor background;
    QColor textColor;
};

// The painter's device is the ruler window (or an image in logical pixels at the given device pixel ratio). The
// picture is that of drawing every tick and every number one after another, clipped to the device, except that
// where a number overlaps a tick (only a ruler too narrow for its numbers has them meet) the number is on top.
// Ticks that fall in the same device column are drawn once and the numbers are composed from digit glyphs, so a
// tick or a digit that shares its pixel with others costs a bit in a table, not a drawing of its own: the ticks go
// into scale::TickColumns, the numbers through scale::Labels into scale::NumberInk, in glyphs from DigitGlyphs.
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
void MePaintScale(QPainter &painter, const ScaleSpec &scale, DigitGlyphs &glyphs);

// The font the numbers are drawn in: the window font without antialiasing, so that overlapping numbers
// combine the same way whatever order they are drawn in.
QFont scaleFont(const QFont &windowFont);
