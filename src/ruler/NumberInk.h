// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The ink of the scale's numbers, one bit a device pixel, gathered glyph by glyph and painted in one pass.
#pragma once

#include "ruler/DigitGlyphs.h"

#include <QRgb>

#include <algorithm>
#include <vector>

class QImage;

namespace scale {

// The numbers' ink in device pixels, in lines along the ruler: the rows of a horizontal ruler, the columns of a
// vertical one. A glyph is not ORed in where each number puts it: each group gathers the places along the ruler
// where its glyph stands in a bit set, which is ORed in once for each of the glyph's pixels. At tiny zoom,
// thousands of numbers on a few hundred pixels then cost a bit per digit.
class NumberInk final {
public:
    NumberInk(bool horizontal, int along, int across, int reach);

    // The group of a glyph whose ink box starts `across` device pixels across the ruler, or -1 when it misses the
    // window.
    int group(const DigitGlyphs &digits, int glyphIndex, int across);

    // Where the group's bit set starts, in words.
    std::size_t setOf(int group) const { return std::size_t(group) * std::size_t(m_words); }
    int along() const { return m_along; } // device pixels

    // The glyph of the set starting at word `set` with its ink box starting at each of `first` … `last` device
    // pixels along the ruler; an ink box starting below `lowest` misses the window.
    void set(std::size_t set, int first, int last, int lowest)
    {
        first = std::max(first, lowest) + m_margin * wordBits;
        last = std::min(last, m_along - 1) + m_margin * wordBits;
        if (first > last)
            return;
        // Both are past the margin and so not negative. Most runs are a pixel or two: one word.
        Word *bits = m_sets.data() + set;
        const auto firstWord = unsigned(first) / wordBits;
        const auto lastWord = unsigned(last) / wordBits;
        const Word head = ~Word(0) << (unsigned(first) % wordBits);
        const Word tail = ~Word(0) >> (wordBits - 1 - unsigned(last) % wordBits);
        if (firstWord == lastWord) {
            bits[firstWord] |= head & tail;
            return;
        }
        bits[firstWord] |= head;
        std::fill(bits + firstWord + 1, bits + lastWord, ~Word(0));
        bits[lastWord] |= tail;
    }

    // The ink in `color` on a canvas of the window's device pixels.
    void paint(QImage &canvas, const DigitGlyphs &digits, QRgb color);

private:
    struct Group {
        int glyph;
        int across;
        int next; // the next group of the same glyph, -1 none
    };

    bool m_horizontal;
    int m_along;  // device pixels
    int m_across; // device pixels
    int m_margin; // words on either side of the window, more than any glyph
    int m_words;  // per line and per bit set
    std::vector<Word> m_lines;
    std::vector<Group> m_groups;
    std::vector<int> m_firstGroup; // by glyph index
    std::vector<Word> m_sets;
};

} // namespace scale
