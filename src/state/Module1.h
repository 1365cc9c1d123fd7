// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The shared ruler state that every window reads and writes in place, and the rules applied to it.
#pragma once

#include "state/MarkStore.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

// The unit options, in the order of the dialog's option buttons.
enum class Unit : int { Cm = 0, Mm = 1, Inch = 2, Twip = 3, Pixel = 4, Point = 5 };

struct Module1 {
    // Orientation of the ruler: true horizontal, false vertical.
    bool fHorizontal = false;
    // Display units per twip along the screen's X and Y axes; single precision is behaviour.
    float UnitsPerTwipX = 0.0f;
    float UnitsPerTwipY = 0.0f;
    // Twips between two minor ticks at 100 %: element 0 along X, element 1 along Y.
    std::array<float, 2> TickStep{};
    // The number printed at major tick n is n * LabelStep.
    std::int32_t LabelStep = 0;
    // Zoom in percent, 1 ... 999 once the dialog has loaded.
    std::int32_t ScalePercent = 0;
    // The row of the unit table the factors above come from.
    Unit unit = Unit::Cm;

    // The marks: count, places, texts, the current one and the one being placed.
    MarkStore marks;
    // A mark's text as it was when its editor opened, given back on "Отмена".
    QString MetkaEditText;

    // Tooltip of the notification icon.
    QString TrayTip;
};

namespace rules {

inline constexpr int kMaxMarks = MarkStore::kMaxMarks;
// The ruler's shortest length and its thickness, in twips: 10 cm and 2 cm.
inline constexpr float kMinLength = 5670.0f;
inline constexpr float kThickness = 1134.0f;
// How far the end grip reaches in from the ruler's end, in twips.
inline constexpr float kGripReach = 100.0f;
// The character code a Backspace key types, which every box's key filter lets through.
inline constexpr std::int16_t kBackspaceKey = 8;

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

// "0.0##" with a point whatever the locale; non-finite input gives "0.0".
QString valueText(double value);
// valueText(markValue(s, pos)).
QString markValueText(const Module1 &s, float positionTwips);
// The same text, written over `text`.
void writeMarkValueText(const Module1 &s, float positionTwips, QString &text);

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

enum class Orientation { Horizontal, Vertical };
struct CommandLine {
    enum class Action { Run, Help, Version, Usage } action = Action::Run;
    Orientation orientation = Orientation::Horizontal;
};
// Reads the arguments after the program's path: empty, or a truth value ("TRUE"/"FALSE" in any case,
// or a number; 0 is false), optionally in double quotes. True or empty is horizontal. "--help" and
// "--version" are honoured; anything else asks for the usage line.
CommandLine readCommandLine(const QStringList &arguments);
// The one line printed for a bad argument.
QString usageLine();
// What --help prints: the usage line, the options and the exit statuses, without a final line feed.
QString helpText();
QString versionLine();

} // namespace rules
