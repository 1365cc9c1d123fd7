// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/DevicePixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace rules {

int logicalLength(int device, double ratio)
{
    if (ratio == 1.0)
        return device;
    return static_cast<int>(std::lround(device / ratio));
}

bool withinDeviceStep(Pixels reported, Pixels asked, double ratio)
{
    const bool steps = ratio != std::floor(ratio) && std::lround(ratio) > 1;
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    return steps && reported != asked && near(reported.x, asked.x) && near(reported.y, asked.y);
}

Pixels logicalPoint(Pixels device, const std::vector<DeviceScreen> &screens, const DeviceScreen &windowScreen)
{
    const auto on =
        std::find_if(screens.begin(), screens.end(), [device](const DeviceScreen &s) { return s.holds(device); });
    const DeviceScreen &s = on != screens.end() ? *on : windowScreen;
    return {s.origin.x + logicalLength(device.x - s.origin.x, s.ratio),
            s.origin.y + logicalLength(device.y - s.origin.y, s.ratio)};
}

} // namespace rules
