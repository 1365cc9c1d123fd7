// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/Units.h"

#include "state/NumberText.h"

#include <QCoreApplication>

#include <cfloat>
#include <cmath>

namespace rules {

namespace {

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

void writeMarkValueText(const Module1 &s, float positionTwips, QString &text)
{
    writeValueText(markValue(s, positionTwips), text);
}

QString markValueText(const Module1 &s, float positionTwips)
{
    return valueText(markValue(s, positionTwips));
}

} // namespace rules
