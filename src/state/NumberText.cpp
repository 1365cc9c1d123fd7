// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/NumberText.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace rules {

namespace {

// The characters the number-reading rule skips wherever they stand.
bool isIgnoredBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// valueText's characters, Latin-1, into `buffer`; returns where they begin and end.
std::pair<const char *, const char *> valueTextChars(double value, char (&buffer)[400])
{
    if (!std::isfinite(value)) {
        std::memcpy(buffer, "0.0", 3);
        return {buffer, buffer + 3};
    }
    // Fixed notation writes every integer digit, even for 1e300 (DBL_MAX has 309), and rounds the exact
    // binary value to three decimals; std::to_chars knows no locale and allocates nothing. It rounds a true
    // tie in the fourth decimal to even, where this text goes away from zero (0.0625 gives 0.063). A tie's
    // exact value has four decimals ending in 5, so it is a whole number of sixteenths, an odd one.
    const double sixteenths = std::fabs(value) * 16.0;
    const bool tie = sixteenths < 0x1p53 && std::floor(sixteenths) == sixteenths && std::fmod(sixteenths, 2.0) == 1.0;
    char *end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, tie ? 4 : 3).ptr;
    if (tie) {
        // "d.ddd5", exact: the 5 goes and the third decimal, always a 2 or a 7 in a sixteenth, goes up one.
        --end;
        ++end[-1];
    }
    while (end[-1] == '0' && end[-2] != '.')
        --end;
    const char *begin = buffer;
    // A negative value too small to show reads 0.0, not -0.0.
    if (end - begin == 4 && std::memcmp(begin, "-0.0", 4) == 0)
        ++begin;
    return {begin, end};
}

} // namespace

float toSingle(double value)
{
    if (std::isnan(value))
        return 0.0f;
    if (value > static_cast<double>(FLT_MAX))
        return FLT_MAX;
    if (value < -static_cast<double>(FLT_MAX))
        return -FLT_MAX;
    return static_cast<float>(value);
}

QString valueText(double value)
{
    char buffer[400];
    const auto [begin, end] = valueTextChars(value, buffer);
    return QString::fromLatin1(begin, end - begin);
}

void writeValueText(double value, QString &text)
{
    char buffer[400];
    const auto [begin, end] = valueTextChars(value, buffer);
    text.resize(end - begin);
    QChar *out = text.data();
    for (const char *c = begin; c != end; ++c)
        *out++ = QLatin1Char(*c);
}

QString boxText(double value)
{
    // Seven significant digits as %g gives them, but always in fixed notation: the boxes are read back by
    // the number-reading rule, which knows no exponent, so 1e+20 is written 100000000000000000000 and
    // 1e-10 is written 0.0000000001. Between 1e-5 and 1e7 this is exactly %.7g.
    double single = 0.0;
    if (std::isinf(value))
        single = value > 0 ? FLT_MAX : -FLT_MAX;
    else
        single = static_cast<double>(toSingle(value));
    if (single == 0.0)
        return QStringLiteral("0");

    // "d.dddddde+XX": seven digits, correctly rounded (an exact tie to even, as %g does), and the decimal
    // exponent; std::to_chars knows no locale.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, single, std::chars_format::scientific, 6);
    const QString scientific = QString::fromLatin1(buffer, written.ptr - buffer);
    const bool negative = scientific.startsWith(u'-');
    const QStringView mantissa = QStringView(scientific).mid(negative ? 1 : 0);
    const qsizetype ePos = mantissa.indexOf(u'e');
    QString digits = mantissa.left(1).toString() + mantissa.mid(2, ePos - 2).toString();
    const int exponent = mantissa.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text;
    if (negative)
        text += u'-';
    if (exponent < 0) {
        text += QStringLiteral("0.");
        text += QString(-exponent - 1, u'0');
        text += digits;
    } else {
        const qsizetype integerDigits = qsizetype(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text += digits;
            text += QString(integerDigits - digits.size(), u'0');
        } else {
            text += digits.left(integerDigits);
            text += u'.';
            text += digits.mid(integerDigits);
        }
    }
    return text;
}

double readNumber(QStringView text)
{
    // The number is gathered as plain ASCII and converted by from_chars, which ignores the C locale.
    // No exponent and no radix prefix: "1e999" reads as 1, "0x10" as 0.
    std::string number;
    bool sawSign = false;
    bool sawPoint = false;
    bool sawDigit = false;
    bool nonzeroIntegerDigit = false;
    for (const QChar c : text) {
        if (isIgnoredBlank(c))
            continue;
        if (!sawSign && !sawPoint && !sawDigit && (c == u'-' || c == u'+')) {
            sawSign = true;
            if (c == u'-')
                number += '-';
        } else if (isAsciiDigit(c)) {
            sawDigit = true;
            if (!sawPoint && c != u'0')
                nonzeroIntegerDigit = true;
            number += static_cast<char>(c.unicode());
        } else if (c == u'.' && !sawPoint) {
            sawPoint = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!sawDigit)
        return 0.0;

    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    Q_UNUSED(end);
    if (error == std::errc::result_out_of_range) {
        // Either too many integer digits for a double, or a fraction too small for one.
        const bool negative = number.front() == '-';
        value = nonzeroIntegerDigit ? (negative ? -DBL_MAX : DBL_MAX) : 0.0;
    } else if (error != std::errc()) {
        value = 0.0;
    }
    return value == 0.0 ? 0.0 : value; // "-0" reads as 0, not -0
}

std::int32_t roundToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Clamping first keeps the conversion below defined; the bounds are whole numbers, so rounding a
    // clamped value cannot leave the range again.
    const double clamped = value < lo ? lo : (value > hi ? hi : value);
    const double below = std::floor(clamped);
    const double fraction = clamped - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    return static_cast<std::int32_t>(rounded);
}

void FilterNumberKey(std::int16_t &KeyAscii, bool fNoMinus)
{
    switch (KeyAscii) {
    case kBackspaceKey:
    case 46: // point
        return;
    case 44: // a comma types a point
        KeyAscii = 46;
        return;
    case 45: // minus
        if (fNoMinus)
            KeyAscii = 0;
        return;
    default:
        if (KeyAscii < 48 || KeyAscii > 57)
            KeyAscii = 0;
        return;
    }
}

bool isMalformedNumber(QStringView text)
{
    // One pass for the three patterns "*-*-*", "*.*.*" and "*.*-*".
    bool sawMinus = false;
    bool sawPoint = false;
    for (const QChar c : text) {
        if (c == u'-') {
            if (sawMinus || sawPoint)
                return true;
            sawMinus = true;
        } else if (c == u'.') {
            if (sawPoint)
                return true;
            sawPoint = true;
        }
    }
    return false;
}

} // namespace rules
