// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the scale's major ticks, laid digit by digit into the numbers' ink.
#pragma once

#include "ruler/DigitGlyphs.h"
#include "ruler/LabelNumber.h"
#include "ruler/NumberInk.h"
#include "ruler/ScaleAxis.h"

#include <QFont>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace scale {

// Where the numbers stand: centred on their ticks along the ruler and in the middle across it.
struct NumberLayout {
    bool horizontal;
    ScaleAxis along;  // the ruler's axis
    ScaleAxis across; // the other one
    float breadth;    // of the window across the ruler, twips
    float textHeight; // twips
    float twipsPerPixelX;
};

// The numbers of the major ticks, one after another, each laid digit by digit into the ink. At tiny zoom a
// number stands where the one before stood or a pixel further, and mostly keeps its leading digits: a place in
// the number then shows the same glyph over a run of pixels, which goes into the ink once, when its digit changes.
class Labels final {
public:
    Labels(const NumberLayout &layout, std::int32_t labelStep, const QFont &font, DigitGlyphs &digits, NumberInk &ink)
        : m_layout(layout), m_font(font), m_digits(digits), m_ink(ink), m_number(labelStep, digits),
          m_period(digits.period()), m_periodPixels(digits.periodPixels())
    {
    }

    // The number of the next major tick, at `tick` twips along the ruler.
    void add(float tick);

    // Ends the runs of the last number.
    void finish();

private:
    // Where a digit goes at a place in the number: found for its offset from the number's origin, the number's
    // place across the ruler and the origin's place within the period.
    struct Place {
        int offset = -1; // 1/64 logical pixels from the number's origin
        int across = 0;  // Labels::m_acrossPixel it was found for
        int along = 0;   // from the number's origin to the ink box, device pixels
        // The lowest start of the ink box along the ruler that reaches into the window; the window's length for
        // a glyph that misses it across.
        int lowest = 0;
        std::size_t set = 0; // the group's bit set, see NumberInk::setOf
    };

    // A place in the number that has shown the same glyph since the number's origin stood at `start` along the
    // ruler, device pixels.
    struct Run {
        std::size_t set = 0; // as in its Place
        int along = 0;
        int lowest = 0;
        int start = 0;
    };

    // The run's glyph at every pixel from its start to where the last number stood.
    void close(const Run &run) { m_ink.set(run.set, run.start + run.along, m_along + run.along, run.lowest); }

    // The number's half length along the ruler and its place across, for a number of the current width.
    void layOut();

    // Places within the period.
    std::size_t phases() const { return std::size_t(m_periodPixels) * std::size_t(m_periodPixels); }

    // The glyph of a digit at a place in the number, looked up unless it is known.
    const Place &find(int i, int digit, int offset)
    {
        const std::size_t phase = std::size_t(m_yInPeriod) * std::size_t(m_periodPixels) + std::size_t(m_xInPeriod);
        Place &place = m_places[(std::size_t(i) * phases() + phase) * 10 + std::size_t(digit)];
        if (place.offset != offset || place.across != m_acrossPixel)
            locate(place, digit, offset);
        return place;
    }

    // Out of line: a paint meets each glyph at each place once and then finds it known.
    void locate(Place &place, int digit, int offset);

    const NumberLayout m_layout;
    const QFont &m_font;
    DigitGlyphs &m_digits;
    NumberInk &m_ink;
    LabelNumber m_number;
    int m_period;       // 1/64 logical pixels
    int m_periodPixels; // device pixels
    bool m_started = false;
    int m_advance = -1; // of the number, 1/64 logical pixels
    float m_half = 0;   // the number's half length along the ruler, twips
    int m_acrossPixel = 0;
    int m_along = INT_MIN; // where the number before stood, device pixels
    int m_xInPeriod = 0;
    int m_yInPeriod = 0;
    int m_placesFor = 0;                        // digits
    std::vector<Place> m_places;                // by place in the number, phase and digit
    std::array<Run, maxDigits> m_runs{};        // by place in the number
    int m_runCount = 0;                         // the places of the number before
    std::array<int, maxDigits + 1> m_offsets{}; // of each place in the number, 1/64 logical pixels
};

} // namespace scale
