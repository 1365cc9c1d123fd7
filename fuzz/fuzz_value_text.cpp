// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The two ways a number is written, for every double: the marks' "0.0##" text and the boxes' seven digits.
#include "FuzzCheck.h"

#include "state/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

QString describe(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", v, v);
    return QString::fromLatin1(buffer);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// -?[0-9]+\.[0-9]{1,3}, with no zero after the first decimal at the end, and never "-0.0".
bool isValueForm(const QString &t)
{
    qsizetype i = 0;
    if (i < t.size() && t[i] == u'-')
        ++i;
    const qsizetype intStart = i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    if (i == intStart || i >= t.size() || t[i] != u'.')
        return false;
    const qsizetype fracStart = ++i;
    while (i < t.size() && isDigit(t[i]))
        ++i;
    const qsizetype decimals = i - fracStart;
    if (i != t.size() || decimals < 1 || decimals > 3)
        return false;
    if (decimals > 1 && t.back() == u'0')
        return false;
    return t != QStringLiteral("-0.0");
}

// The single-precision value a box shows: out-of-range values sit at the ends of the float range, NaN is 0,
// and a zero has no sign.
double asSingle(double v)
{
    if (std::isnan(v))
        return 0.0;
    if (std::fabs(v) > static_cast<double>(FLT_MAX))
        return std::copysign(static_cast<double>(FLT_MAX), v);
    const double single = static_cast<double>(static_cast<float>(v));
    return single == 0.0 ? 0.0 : single;
}

void checkValue(double v)
{
    const QString what = describe(v);

    const QString value = rules::valueText(v);
    fuzz::check(isValueForm(value), "valueText is not of the form -?D+.D{1,3}", what + QStringLiteral(" -> ") + value);
    if (!std::isfinite(v)) {
        fuzz::check(value == QStringLiteral("0.0"), "valueText of a non-finite value is not 0.0", what);
    } else if (std::fabs(v) < 1e15) {
        const double back = rules::readNumber(value);
        // Three decimals are within half a thousandth; the rest is the double's own spacing near v.
        const double slack = 0.0005 + 4 * DBL_EPSILON * std::fmax(std::fabs(v), 1.0);
        fuzz::check(std::fabs(back - v) <= slack, "valueText does not read back within 0.0005",
                    what + QStringLiteral(" -> ") + value);
    }

    const QString box = rules::boxText(v);
    const QString boxWhat = what + QStringLiteral(" -> ") + box;
    fuzz::check(!box.isEmpty(), "boxText is empty", what);
    for (const QChar c : box)
        fuzz::check(isDigit(c) || c == u'-' || c == u'.', "boxText holds a character the reading rule stops at",
                    boxWhat);
    const double back = rules::readNumber(box);
    fuzz::check(std::isfinite(back), "boxText does not read back as a finite number", boxWhat);
    // Seven significant digits of the single-precision value: d.dddddd x 10^e is off by at most 0.5 x 10^(e-6).
    const double single = asSingle(v);
    fuzz::check(std::fabs(back - single) <= 5e-7 * std::fabs(single) * (1 + 1e-9),
                "boxText is not the single-precision value to seven digits", boxWhat);
    // Where the C library writes %.7g without an exponent, the box writes the same, an exact tie at the
    // seventh digit (1000000.5) included: both round it to even.
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.7g", single);
    if (!std::strchr(expected, 'e'))
        fuzz::check(box == QLatin1String(expected), "boxText differs from %.7g", boxWhat);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Every whole 8 bytes is one double's bit pattern; a shorter rest is padded with zero bytes.
    for (std::size_t i = 0; i < size; i += sizeof(double)) {
        unsigned char bytes[sizeof(double)] = {};
        std::memcpy(bytes, data + i, std::min(sizeof bytes, size - i));
        double v = 0.0;
        std::memcpy(&v, bytes, sizeof v);
        checkValue(v);
    }
    return 0;
}
