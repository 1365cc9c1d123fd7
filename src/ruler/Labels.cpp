// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ruler/Labels.h"

namespace scale {

void Labels::add(float tick)
{
    int changed = m_started ? m_number.next() : m_number.count();
    m_started = true;
    const int count = m_number.count();
    // Across the ruler a number's place changes only with its width.
    if (m_number.advance() != m_advance) {
        m_advance = m_number.advance();
        layOut();
        changed = count;
    }
    if (count > m_placesFor) {
        m_placesFor = count;
        m_places.resize(std::size_t(count) * 10 * phases());
    }
    const int along = m_layout.along.pixel(tick - m_half);
    // The origin's place within the period, in device pixels; left of (above) the window's origin a glyph is
    // the one at the period's start.
    const int x = m_layout.horizontal ? along : m_acrossPixel;
    const int y = m_layout.horizontal ? m_acrossPixel : along;
    const int xInPeriod = m_periodPixels > 1 && x >= 0 ? x % m_periodPixels : 0;
    const int yInPeriod = m_periodPixels > 1 && y >= 0 ? y % m_periodPixels : 0;
    if (xInPeriod != m_xInPeriod || yInPeriod != m_yInPeriod) {
        m_xInPeriod = xInPeriod;
        m_yInPeriod = yInPeriod;
        changed = count;
    }
    // A run covers every pixel from its start to the last number, so it ends where a number leaves a gap.
    if (along > m_along + 1)
        changed = count;

    // The runs of the places that change end where the number before stood.
    const int first = count - changed;
    for (int i = changed == count ? 0 : first; i < m_runCount; ++i)
        close(m_runs[std::size_t(i)]);
    for (int i = first; i < count; ++i) {
        const int digit = m_number.digit(i);
        const int offset = m_offsets[std::size_t(i)];
        const Place &place = find(i, digit, offset);
        m_runs[std::size_t(i)] = {place.set, place.along, place.lowest, along};
        m_offsets[std::size_t(i) + 1] = offset + m_number.advance(digit);
    }
    m_runCount = count;
    m_along = along;
}

void Labels::finish()
{
    for (int i = 0; i < m_runCount; ++i)
        close(m_runs[std::size_t(i)]);
    m_runCount = 0;
}

void Labels::layOut()
{
    const NumberLayout &layout = m_layout;
    const float textWidth = float(double(m_advance) / subpixels * double(layout.twipsPerPixelX)); // twips
    m_half = (layout.horizontal ? textWidth : layout.textHeight) / 2;
    m_acrossPixel = layout.across.pixel((layout.breadth - (layout.horizontal ? layout.textHeight : textWidth)) / 2);
}

void Labels::locate(Place &place, int digit, int offset)
{
    const bool horizontal = m_layout.horizontal;
    const int periods = offset / m_period;
    const int index = m_digits.find(m_font, digit, m_xInPeriod, m_yInPeriod, offset - periods * m_period);
    const DigitGlyphs::Glyph &glyph = m_digits.glyph(index);
    const int left = periods * m_periodPixels - m_xInPeriod + glyph.left;
    const int top = glyph.top - m_yInPeriod;
    const int group = m_ink.group(m_digits, index, m_acrossPixel + (horizontal ? top : left));
    place = {offset, m_acrossPixel, horizontal ? left : top,
             group >= 0 ? 1 - (horizontal ? glyph.width : glyph.height) : m_ink.along(),
             group >= 0 ? m_ink.setOf(group) : 0};
}

} // namespace scale
