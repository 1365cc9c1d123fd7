// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The shared ruler state that every window reads and writes in place.
#pragma once

#include "state/MarkStore.h"

#include <QString>

#include <array>
#include <cstdint>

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

} // namespace rules
