// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ruler/Labels.h"

namespace scale {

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
