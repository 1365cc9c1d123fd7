// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Module1.h"

#include "version.h"

#include <QCoreApplication>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace rules {

namespace {

// Narrows to single precision without the undefined behaviour of an out-of-range cast: finite values
// beyond the float range become +-FLT_MAX, NaN becomes 0.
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

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The characters the number-reading rule skips wherever they stand.
bool isIgnoredBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Sets one axis of a unit row: the factor, then the tick step from the factor as stored.
template <typename TickFromFactor>
void setAxis(float &factor, float &tickStep, double exactFactor, TickFromFactor tickFromFactor)
{
    factor = toSingle(exactFactor);
    tickStep = toSingle(tickFromFactor(static_cast<double>(factor)));
}

// A screen that reports no usable twips per pixel is taken as 96 dots per inch, so the pixel unit
// never gets an infinite factor or a zero tick step.
double usableTwipsPerPixel(float twipsPerPixel)
{
    const double tpp = twipsPerPixel;
    return std::isfinite(tpp) && tpp > 0.0 ? tpp : 15.0;
}

} // namespace

void selectUnit(Module1 &s, Unit k, float twipsPerPixelX, float twipsPerPixelY)
{
    double factorX = 1.0 / 567.0;
    double factorY = factorX;
    double (*tick)(double) = [](double f) { return (1.0 / f) / 10.0; };
    std::int32_t label = 1;

    switch (k) {
    case Unit::Cm:
        break;
    case Unit::Mm:
        factorX = factorY = 10.0 / 567.0;
        tick = [](double f) { return 1.0 / f; };
        label = 10;
        break;
    case Unit::Inch:
        factorX = factorY = 1.0 / 1440.0;
        break;
    case Unit::Twip:
        factorX = factorY = 1.0;
        tick = [](double f) { return (1.0 / f) * 100.0; };
        label = 1000;
        break;
    case Unit::Pixel:
        factorX = 1.0 / usableTwipsPerPixel(twipsPerPixelX);
        factorY = 1.0 / usableTwipsPerPixel(twipsPerPixelY);
        tick = [](double f) { return (1.0 / f) * 10.0; };
        label = 100;
        break;
    case Unit::Point:
        // The point here is 0.239 mm (13.5513 twips), not the typographic 1/72 inch.
        factorX = factorY = (10.0 / 567.0) / 0.239;
        tick = [](double f) { return (1.0 / f) * 10.0; };
        label = 100;
        break;
    }

    setAxis(s.UnitsPerTwipX, s.TickStep[0], factorX, tick);
    setAxis(s.UnitsPerTwipY, s.TickStep[1], factorY, tick);
    s.LabelStep = label;
    s.unit = k;
}

QString unitCaption(Unit k)
{
    switch (k) {
    case Unit::Cm:
        return QCoreApplication::translate("rules", "см");
    case Unit::Mm:
        return QCoreApplication::translate("rules", "мм");
    case Unit::Inch:
        return QCoreApplication::translate("rules", "дюйм");
    case Unit::Twip:
        return QCoreApplication::translate("rules", "твип");
    case Unit::Pixel:
        return QCoreApplication::translate("rules", "пиксел");
    case Unit::Point:
        return QCoreApplication::translate("rules", "пункт");
    }
    return QString();
}

float markAxisFactor(const Module1 &s)
{
    return s.fHorizontal ? s.UnitsPerTwipX : s.UnitsPerTwipY;
}

double markValue(const Module1 &s, float positionTwips)
{
    return static_cast<double>(positionTwips) * static_cast<double>(markAxisFactor(s)) /
           (static_cast<double>(s.ScalePercent) / 100.0);
}

float markPosition(const Module1 &s, double value)
{
    const double twips = value / static_cast<double>(markAxisFactor(s)) * (static_cast<double>(s.ScalePercent) / 100.0);
    // Infinities land on the float range's ends too, so a typed value can never put a mark at inf.
    if (std::isinf(twips))
        return twips > 0 ? FLT_MAX : -FLT_MAX;
    return toSingle(twips);
}

namespace {

// valueText's characters, Latin-1, into `buffer`; returns where they begin and end.
std::pair<const char *, const char *> writeValueText(double value, char (&buffer)[400])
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

QString valueText(double value)
{
    char buffer[400];
    const auto [begin, end] = writeValueText(value, buffer);
    return QString::fromLatin1(begin, end - begin);
}

void writeMarkValueText(const Module1 &s, float positionTwips, QString &text)
{
    char buffer[400];
    const auto [begin, end] = writeValueText(markValue(s, positionTwips), buffer);
    // In place: a text that already has the room keeps its storage.
    text.resize(end - begin);
    QChar *out = text.data();
    for (const char *c = begin; c != end; ++c)
        *out++ = QLatin1Char(*c);
}

QString markValueText(const Module1 &s, float positionTwips)
{
    return valueText(markValue(s, positionTwips));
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

namespace {

// A number as a truth value: optional sign, digits with an optional fraction (at least one digit in all),
// an optional exponent; the whole text must be the number. Sets isZero when every mantissa digit is 0,
// so an exponent can never make a number zero or overflow it.
bool readTruthNumber(QStringView text, bool &isZero)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool anyDigit = false;
    isZero = true;
    auto digitsRun = [&] {
        for (; i < n && isAsciiDigit(text[i]); ++i) {
            anyDigit = true;
            if (text[i] != u'0')
                isZero = false;
        }
    };
    digitsRun();
    if (i < n && text[i] == u'.') {
        ++i;
        digitsRun();
    }
    if (!anyDigit)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype exponentStart = i;
        while (i < n && isAsciiDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    return i == n;
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments)
{
    CommandLine result;
    // The orientation is read from the whole argument text, so "TRUE" and a shell-quoted "\"TRUE\"" both
    // work, as does an argument split by the shell.
    QString text = arguments.join(u' ').trimmed();
    if (text == QStringLiteral("--help") || text == QStringLiteral("-h")) {
        result.action = CommandLine::Action::Help;
        return result;
    }
    if (text == QStringLiteral("--version")) {
        result.action = CommandLine::Action::Version;
        return result;
    }

    if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
        text = text.mid(1, text.size() - 2).trimmed();
    if (text.isEmpty())
        return result;

    bool isZero = false;
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
        result.orientation = Orientation::Horizontal;
    } else if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
        result.orientation = Orientation::Vertical;
    } else if (readTruthNumber(text, isZero)) {
        result.orientation = isZero ? Orientation::Vertical : Orientation::Horizontal;
    } else {
        result.action = CommandLine::Action::Usage;
    }
    return result;
}

QString usageLine()
{
    return QCoreApplication::translate(
        "rules", "Запуск: tesmar [TRUE|FALSE]  (TRUE или без аргумента: горизонтальная линейка; FALSE: вертикальная)");
}

QString helpText()
{
    return usageLine() + u'\n' +
           QCoreApplication::translate(
               "rules", "  TRUE или FALSE в любом регистре либо число (0 значит FALSE), можно в двойных кавычках.\n"
                        "  -h, --help   показать эту справку и выйти\n"
                        "  --version    показать версию и выйти\n"
                        "Код возврата: 0 при успехе, 1 если не открывается дисплей, 2 при неверном аргументе.");
}

QString versionLine()
{
    return QStringLiteral("Tesmar " TESMAR_VERSION);
}

} // namespace rules
