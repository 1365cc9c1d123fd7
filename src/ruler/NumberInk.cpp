// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ruler/NumberInk.h"

#include <QImage>

#include <bit>

namespace scale {

namespace {

// target |= source << shift, for a source whose words outside first … last are zero; both are `words` long.
void orShifted(Word *target, const Word *source, int first, int last, int words, int shift)
{
    // The shift splits into whole words, taken by moving target, and leftover bits. If a word had
    // 64 bits, a shift of 70 would give skip 1 and bits 6.
    const int skip = shift / wordBits;
    const int bits = shift % wordBits;
    target += skip;
    // Source words that would land past the end of the line are dropped, so a shift never writes
    // into the next line.
    const int end = std::min(last, words - skip - 1);
    // Without this branch the carry below would shift by the full wordBits, which is undefined.
    if (bits == 0) {
        for (int i = first; i <= end; ++i)
            target[i] |= source[i];
        return;
    }
    // Each word's high bits go into the next one.
    Word carry = 0;
    for (int i = first; i <= end; ++i) {
        target[i] |= source[i] << bits | carry;
        carry = source[i] >> (wordBits - bits);
    }
    // The last carry needs one word more. It is dropped when that word lies beyond the line, or
    // when the loop was already cut short there.
    if (end == last && last + 1 < words - skip)
        target[last + 1] |= carry;
}

} // namespace

// The sizes build on one another, so m_margin, m_words and m_lines must stay declared in this
// order.
NumberInk::NumberInk(bool horizontal, int along, int across, int reach)
    : m_horizontal(horizontal), m_along(along), m_across(across), m_margin(wordsFor(reach)),
      m_words(2 * m_margin + wordsFor(along) + 1), m_lines(std::size_t(m_words) * std::size_t(across))
{
}

int NumberInk::group(const DigitGlyphs &digits, int glyphIndex, int across)
{
    const DigitGlyphs::Glyph &glyph = digits.glyph(glyphIndex);
    const int breadth = m_horizontal ? glyph.height : glyph.width;
    // A glyph partly over the edge still gets a group: with breadth 8, across -7 leaves one line
    // in the window and -8 none.
    if (glyph.width == 0 || across >= m_across || across + breadth <= 0)
        return -1;
    if (glyphIndex >= int(m_firstGroup.size()))
        m_firstGroup.resize(std::size_t(glyphIndex) + 1, -1);
    for (int group = m_firstGroup[std::size_t(glyphIndex)]; group >= 0; group = m_groups[std::size_t(group)].next) {
        if (m_groups[std::size_t(group)].across == across)
            return group;
    }
    // The new group becomes the head of its glyph's chain and links to the former head.
    m_groups.push_back({glyphIndex, across, m_firstGroup[std::size_t(glyphIndex)]});
    // Growing may move the storage, so a set is kept by its word offset and not by a pointer.
    m_sets.resize(m_sets.size() + std::size_t(m_words));
    m_firstGroup[std::size_t(glyphIndex)] = int(m_groups.size()) - 1;
    return m_firstGroup[std::size_t(glyphIndex)];
}

void NumberInk::paint(QImage &canvas, const DigitGlyphs &digits, QRgb color)
{
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const Group &group = m_groups[g];
        const Word *set = m_sets.data() + g * std::size_t(m_words);
        int first = 0, last = m_words - 1;
        // Trimming the zero words meets what orShifted asks of first and last; an empty set ends
        // with first > last and draws nothing.
        while (first <= last && set[first] == 0)
            ++first;
        while (last >= first && set[last] == 0)
            --last;
        const DigitGlyphs::Glyph &glyph = digits.glyph(group.glyph);
        const int lines = m_horizontal ? glyph.height : glyph.width;
        const int lineWords = m_horizontal ? wordsFor(glyph.width) : wordsFor(glyph.height);
        const std::vector<Word> &pixels = m_horizontal ? glyph.rows : glyph.columns;
        for (int line = 0; line < lines && first <= last; ++line) {
            const int across = group.across + line;
            if (across < 0 || across >= m_across)
                continue;
            Word *target = m_lines.data() + std::size_t(across) * std::size_t(m_words);
            for (int i = 0; i < lineWords; ++i) {
                // Each ink bit of the glyph line shifts the whole set by its distance from the
                // box's start: starts 10 to 12 with ink at 0 and 3 fill 10 to 15.
                for (Word word = pixels[std::size_t(line) * std::size_t(lineWords) + std::size_t(i)]; word != 0;
                     word &= word - 1)
                    orShifted(target, set, first, last, m_words, i * wordBits + std::countr_zero(word));
            }
        }
    }
    // Each run of ink along a line is filled in one go: at small zoom, where the numbers run together, that
    // is most of the line.
    const qsizetype row = canvas.bytesPerLine() / qsizetype(sizeof(QRgb));
    const qsizetype stepAlong = m_horizontal ? 1 : row;
    const qsizetype stepAcross = m_horizontal ? row : 1;
    auto *const origin = reinterpret_cast<QRgb *>(canvas.bits());
    for (int across = 0; across < m_across; ++across) {
        const Word *line = m_lines.data() + std::size_t(across) * std::size_t(m_words) + m_margin;
        for (int i = 0; i < wordsFor(m_along); ++i) {
            Word word = line[i];
            const int along = i * wordBits;
            // Only the last, partial word is masked, which keeps the shift below wordBits and the
            // fill inside the window.
            if (along + wordBits > m_along)
                word &= (Word(1) << (m_along - along)) - 1;
            while (word != 0) {
                const int start = std::countr_zero(word);
                // For bits 1, 2, 3, 5 and 6, start is 1 and end is 4; the next pass finds 5 and 6.
                const int end = start + std::countr_one(word >> start);
                QRgb *pixel = origin + across * stepAcross + (along + start) * stepAlong;
                // Side by side along a row, a row apart down a column.
                if (stepAlong == 1) {
                    std::fill_n(pixel, end - start, color);
                } else {
                    for (int n = start; n < end; ++n, pixel += stepAlong)
                        *pixel = color;
                }
                // A run up to the word's top bit leaves nothing, and shifting by wordBits would be
                // undefined.
                word = end == wordBits ? 0 : word & (~Word(0) << end);
            }
        }
    }
}

} // namespace scale
