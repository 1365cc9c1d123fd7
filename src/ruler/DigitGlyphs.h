// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The glyphs of the ten digits in one-bit lines, rendered once for the font and the device the scale is painted on.
#pragma once

#include <QFont>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

class QPaintDevice;

namespace scale {

// Lines of pixels, one bit each.
using Word = std::uint64_t;
constexpr int wordBits = 64;

constexpr int wordsFor(int bits)
{
    return (bits + wordBits - 1) / wordBits;
}

// Text advances are whole 64ths of a logical pixel.
constexpr int subpixels = 64;

} // namespace scale

// The ten digits of one font on one kind of device, rendered by the text engine itself so that a number composed
// of them has exactly the pixels of the same number drawn as one string (digits are neither kerned nor shaped
// against each other). The engine rasterises a glyph according to where it falls on both the logical and the
// device pixel grid, so a digit looks the same only after a shift that is whole on both: a period of K logical
// pixels, K times the device pixel ratio device pixels. Each digit is rendered once for each place within the
// period it is met at; at the ratio 1 that is once. Left of (above) the window's origin the engine rounds the
// other way and a glyph is the same wherever it falls, as at the period's start.
//
// Rendered on first use and kept between paints while the font and the device stay the same. Whoever paints the
// scale again and again keeps one and passes it to every paint: the ruler window holds its own.
class DigitGlyphs final {
public:
    // One digit's ink, device pixels, both row by row and column by column.
    struct Glyph {
        bool rendered = false;
        int left = 0; // ink box, from the text's top-left as the cell places it
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<scale::Word> rows;    // height lines of wordsFor(width): bit i is pixel left + i
        std::vector<scale::Word> columns; // width lines of wordsFor(height): bit i is pixel top + i
    };

    DigitGlyphs() = default;
    DigitGlyphs(const DigitGlyphs &) = delete;
    DigitGlyphs &operator=(const DigitGlyphs &) = delete;

    // Starts afresh unless the glyphs at hand are of this font on this kind of device.
    void prepare(const QFont &font, const QPaintDevice &device, qreal dpr);

    int advance(int digit) const { return m_advance[std::size_t(digit)]; } // 1/64 logical pixels
    qreal height() const { return m_height; }                              // logical pixels
    int period() const { return m_period * scale::subpixels; }             // 1/64 logical pixels
    int periodPixels() const { return m_periodPixels; }                    // device pixels
    // No glyph's ink reaches further than this from its number's origin, device pixels.
    int reach() const { return std::max(m_cellWidth, m_cellHeight); }

    // The digit whose text origin lies x, y device pixels past a period's corner and `phase` 1/64 logical pixels
    // further along, as an index for glyph(); rendered on first use.
    int find(const QFont &font, int digit, int x, int y, int phase);
    const Glyph &glyph(int index) const { return m_glyphs[std::size_t(index)]; }

private:
    void render(Glyph &glyph, const QFont &font, int digit, int x, int y, int phase) const;

    QString m_key;
    int m_dpiX = 0;
    int m_dpiY = 0;
    qreal m_dpr = 0;
    int m_period = 1; // logical pixels
    int m_periodPixels = 1;
    std::array<int, 10> m_advance{};
    qreal m_ascent = 0;
    qreal m_height = 0;
    int m_origin = 0; // where a cell's text origin sits, device pixels, a whole number of periods
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    std::vector<int> m_phaseSlot; // by phase within the period: which block of m_glyphs, -1 none yet
    std::vector<Glyph> m_glyphs;  // blocks by phase, within them by device offset and digit
};
