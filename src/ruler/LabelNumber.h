// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The number of one major tick after another, kept as decimal digits.
#pragma once

#include "ruler/DigitGlyphs.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace scale {

// Enough digits for any 64-bit number.
constexpr int maxDigits = 20;

// The number n × LabelStep of the major tick n, counted up in decimal digits with its width, so that the next
// number costs a carry or two rather than a conversion.
class LabelNumber final {
public:
    LabelNumber(std::int32_t labelStep, const DigitGlyphs &digits)
    {
        for (std::uint64_t step = std::uint64_t(std::abs(std::int64_t(labelStep))); step != 0; step /= 10)
            m_step[std::size_t(m_stepCount++)] = int(step % 10);
        while (m_lowest < m_stepCount && m_step[std::size_t(m_lowest)] == 0)
            ++m_lowest;
        for (int digit = 0; digit < 10; ++digit)
            m_digitAdvance[std::size_t(digit)] = digits.advance(digit);
        m_advance = m_digitAdvance[0];
    }

    int count() const { return m_count; }
    int digit(int i) const { return m_number[std::size_t(m_count - 1 - i)]; } // from the left
    int advance() const { return m_advance; }                                 // 1/64 logical pixels
    int advance(int digit) const { return m_digitAdvance[std::size_t(digit)]; }

    // Adds the step; returns how many of the lowest digits may have changed.
    int next()
    {
        int carry = 0;
        int i = m_lowest; // the step's lower digits are 0 and leave the number's alone
        for (; i < m_stepCount || carry != 0; ++i) {
            if (i == maxDigits)
                break; // past any number of major ticks a window can hold
            for (; m_count <= i; ++m_count) {
                m_number[std::size_t(m_count)] = 0;
                m_advance += advance(0);
            }
            const int old = m_number[std::size_t(i)];
            int sum = old + (i < m_stepCount ? m_step[std::size_t(i)] : 0) + carry;
            carry = sum >= 10 ? 1 : 0;
            sum -= carry * 10;
            m_number[std::size_t(i)] = sum;
            m_advance += advance(sum) - advance(old);
        }
        return i;
    }

private:
    std::array<int, maxDigits> m_number{}; // least significant first
    int m_count = 1;
    std::array<int, maxDigits> m_step{};
    int m_stepCount = 0;
    int m_lowest = 0; // the step's lowest non-zero digit
    int m_advance = 0;
    std::array<int, 10> m_digitAdvance{};
};

} // namespace scale
