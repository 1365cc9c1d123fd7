// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing numbers as the boxes, the list and the key filter of the numeric boxes do.
#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace rules {

// The character code a Backspace key types, which every box's key filter lets through.
inline constexpr std::int16_t kBackspaceKey = 8;

// Narrows to single precision without the undefined behaviour of an out-of-range cast: finite values
// beyond the float range become +-FLT_MAX, NaN becomes 0.
float toSingle(double value);

// 0 to 9, and no other script's digits.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "0.0##" with a point whatever the locale; non-finite input gives "0.0".
QString valueText(double value);
// The same text, written over `text`: a text that already has the room keeps its storage.
void writeValueText(double value, QString &text);

// The dialog boxes' form: rounded to single precision, general format with at most seven significant
// digits, no trailing zeros or point ("10", "2.5", "-0.5").
QString boxText(double value);

// The number-reading rule: blanks, tabs and line feeds ignored anywhere; optional sign, digits with at
// most one point, read from the start; 0 when there is none. Always finite (clamped to +-DBL_MAX).
double readNumber(QStringView text);

// Round half to even, clamped into the 32-bit range first; NaN gives 0.
std::int32_t roundToInt32(double value);

// Key filter of the numeric boxes: code 0 cancels, a changed code replaces the character.
void FilterNumberKey(std::int16_t &KeyAscii, bool fNoMinus);

// The format check's three patterns: two minus signs, two points, or a point before a minus sign.
bool isMalformedNumber(QStringView text);

} // namespace rules
