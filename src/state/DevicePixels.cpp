// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/DevicePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rules {

// Turns device-pixel lengths and window places into logical ones, and recognises sizes that differ
// only by step rounding. logicalPlace picks one screen, then scales the corner's offset from its
// origin through logicalLength.
int logicalLength(int device, double ratio)
{
    if (ratio == 1.0)
        return device;
    return static_cast<int>(std::lround(device / ratio));
}

bool withinDeviceStep(Pixels reported, Pixels asked, double ratio)
{
    // At 1.5 the ratio rounds to a step of 2; at 1.25 it rounds to 1, so the result is false.
    const bool steps = ratio != std::floor(ratio) && std::lround(ratio) > 1;
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    return steps && reported != asked && near(reported.x, asked.x) && near(reported.y, asked.y);
}

Pixels logicalPlace(Pixels corner, Pixels size, const std::vector<DeviceScreen> &screens,
                    const DeviceScreen &windowScreen)
{
    // The centre as the toolkit takes it: the middle pixel, the left (upper) one of two.
    const Pixels centre{corner.x + std::max(size.x - 1, 0) / 2, corner.y + std::max(size.y - 1, 0) / 2};
    const DeviceScreen *on = &windowScreen;
    for (const DeviceScreen &s : screens) {
        if (s.holds(centre)) {
            on = &s;
            break;
        }
        // No break here: a later screen may still hold the centre, and failing that the last
        // overlap wins.
        if (s.overlaps(corner, size))
            on = &s;
    }
    // With origin 1920, corner 2220 and ratio 1.5: 1920 + 300 / 1.5 = 2120.
    return {on->origin.x + logicalLength(corner.x - on->origin.x, on->ratio),
            on->origin.y + logicalLength(corner.y - on->origin.y, on->ratio)};
}

} // namespace rules
