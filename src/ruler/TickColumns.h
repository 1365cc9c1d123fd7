// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The scale's ticks, as the longest one in each device column along the ruler.
#pragma once

#include "ruler/ScaleAxis.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace scale {

constexpr int divisions = 10;
constexpr int middleDivision = 5;

// Ticks from the same edge nest, so of all the ticks in one device column (row, on a vertical ruler) only the
// longest shows.
enum TickLevel : std::uint8_t { NoTick, Minor, Middle, Major };
constexpr std::array<float, 4> tickLength{0.0f, 80.0f, 160.0f, 240.0f}; // twips, by level

// The longest tick of each device column (row, on a vertical ruler), marked one major step at a time: its major
// tick and the nine minor ones after it.
class TickColumns final {
public:
    TickColumns(const ScaleAxis &axis, int along, float minor, float major)
        : m_axis(axis), m_along(along), m_minor(minor), m_major(major), m_has(std::size_t(along) * 4, 0)
    {
    }

    // The step from the major tick at `twips`; `last`: no step follows it.
    void markStep(float twips, bool last)
    {
        // The next step's column, found for this one's minor ticks, is this one's.
        const int column = twips == m_next ? m_nextColumn : m_axis.pixel(twips);
        markColumn(column, Major);
        m_next = twips + m_major;
        m_nextColumn = m_axis.pixel(m_next);
        // Where the next major tick falls in the same column or the next, so do the minor ones before it, under
        // the longer ticks. At 1 % that spares the mapping of most minor ticks, and the slowest paint of a
        // 7680-pixel ruler (vertical, centimetres, 1 %, ratio 2) takes a fifth less time (1.35 against 1.7 ms).
        if (!last && m_nextColumn - column <= 1)
            return;
        for (int k = 1; k < divisions; ++k)
            markColumn(m_axis.pixel(twips + float(k) * m_minor), k == middleDivision ? Middle : Minor);
    }

    TickLevel operator[](int pixel) const
    {
        int level = Major;
        while (level > NoTick && m_has[std::size_t(level) * std::size_t(m_along) + std::size_t(pixel)] == 0)
            --level;
        return TickLevel(level);
    }

private:
    void markColumn(int pixel, TickLevel level)
    {
        if (pixel >= 0 && pixel < m_along)
            m_has[std::size_t(level) * std::size_t(m_along) + std::size_t(pixel)] = 1;
    }

    const ScaleAxis m_axis;
    int m_along;   // device pixels
    float m_minor; // twips
    float m_major;
    float m_next = NAN; // twips, the next step's major tick
    int m_nextColumn = 0;
    // Whether a column has a tick, by level: a plain store for each tick. Keeping the longest so far would
    // read back what the tick before wrote, and at tiny zoom, where a column has dozens of ticks, each tick
    // would wait for the one before. Not bytes: those alias everything and would have every other value
    // reloaded after a write.
    std::vector<std::uint16_t> m_has;
};

} // namespace scale
