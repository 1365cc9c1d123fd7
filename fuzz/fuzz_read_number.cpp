// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The number-reading rule on arbitrary text: always finite, agrees with the C library on what it covers, and
// its result survives the conversion to whole twips that the dialog boxes apply.
#include "FuzzCheck.h"

#include "state/NumberText.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The rule restated on its own terms: blanks go first, then the longest prefix of the form
// [+-]? digits-and-at-most-one-point. The caller hands that prefix to strtod.
struct Prefix {
    std::string text;
    bool anyDigit = false;
};

Prefix numberPrefix(const QString &input)
{
    std::string squeezed;
    for (const QChar c : input) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        // Only the ASCII range can matter; anything else ends the number, so 'x' stands for it.
        squeezed += c.unicode() < 128 ? static_cast<char>(c.unicode()) : 'x';
    }
    Prefix p;
    std::size_t i = 0;
    if (i < squeezed.size() && (squeezed[i] == '+' || squeezed[i] == '-'))
        ++i;
    bool point = false;
    for (; i < squeezed.size(); ++i) {
        const char c = squeezed[i];
        if (c >= '0' && c <= '9')
            p.anyDigit = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    p.text = squeezed.substr(0, i);
    return p;
}

void checkRounding(double value, const QString &input)
{
    // The factors the boxes divide by: centimetres, inches, twips, millimetres, and a tiny one that
    // pushes every value far outside the 32-bit range.
    static const float factors[] = {1 / 567.f, 1 / 1440.f, 1.f, 10 / 567.f, 1e-30f};
    for (const float f : factors) {
        const double x = value / static_cast<double>(f);
        const std::int32_t r = rules::roundToInt32(x);
        const double lo = std::numeric_limits<std::int32_t>::min();
        const double hi = std::numeric_limits<std::int32_t>::max();
        const double clamped = std::isnan(x) ? 0.0 : std::fmin(std::fmax(x, lo), hi);
        const double diff = static_cast<double>(r) - clamped;
        fuzz::check(std::fabs(diff) <= 0.5, "roundToInt32 is off by more than one half", input);
        if (std::fabs(diff) == 0.5)
            fuzz::check(r % 2 == 0, "roundToInt32 breaks a tie away from the even neighbour", input);
    }
}

void checkText(const QString &input)
{
    const double value = rules::readNumber(input);
    fuzz::check(std::isfinite(value), "readNumber is not finite", input);
    fuzz::check(!(value == 0.0 && std::signbit(value)), "readNumber gives -0", input);
    checkRounding(value, input);

    const Prefix p = numberPrefix(input);
    if (!p.anyDigit) {
        fuzz::check(value == 0.0, "readNumber is not 0 for text without a leading number", input);
        return;
    }
    // strtod is exact as well; past a few thousand characters it only costs time.
    if (p.text.size() > 4000)
        return;
    errno = 0;
    const double reference = std::strtod(p.text.c_str(), nullptr);
    const bool range = errno == ERANGE;
    if (std::isinf(reference)) {
        fuzz::check(value == std::copysign(DBL_MAX, reference), "an overflowing number is not clamped to DBL_MAX",
                    input);
    } else if (range) {
        // Underflow: strtod may give a subnormal or 0; the rule may round either way.
        fuzz::check(value == reference || value == 0.0, "an underflowing number reads as neither 0 nor strtod", input);
    } else {
        fuzz::check(value == reference, "readNumber differs from strtod on the number prefix", input);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // strtod follows LC_NUMERIC; the reference must read the point as a point.
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkText(fuzz::utf8Text(data, size));
    checkText(fuzz::utf16Text(data, size));
    return 0;
}
