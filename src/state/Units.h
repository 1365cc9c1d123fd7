// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The unit table, and the value of a place in the chosen unit at the chosen zoom.
#pragma once

#include "state/Module1.h"

#include <QString>

namespace rules {

// Applies row k of the unit table: both factors, both tick steps and the label step; records k as the unit.
// twipsPerPixelX/Y are the screen's, used by the pixel row.
void selectUnit(Module1 &s, Unit k, float twipsPerPixelX, float twipsPerPixelY);

// The unit's caption as the dialog shows it ("см", "мм", ...).
QString unitCaption(Unit k);

// UnitsPerTwipX when horizontal, UnitsPerTwipY when vertical.
float markAxisFactor(const Module1 &s);
// p * factor / (ScalePercent / 100), double precision.
double markValue(const Module1 &s, float positionTwips);
// v / factor * (ScalePercent / 100), stored as single precision; never infinite or NaN.
float markPosition(const Module1 &s, double value);

// valueText(markValue(s, pos)).
QString markValueText(const Module1 &s, float positionTwips);
// The same text, written over `text`.
void writeMarkValueText(const Module1 &s, float positionTwips, QString &text);

} // namespace rules
