// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window system's device pixels stand among the toolkit's logical pixels, screen by screen: the one
// coordinate system of the windows' positions (and so of twips) across a desktop whose screens scale apart.
#pragma once

#include "state/PendingRequests.h"

#include <vector>

namespace rules {

// A screen as the window system has it: its origin and size in device pixels, and the device pixels that make
// one logical pixel on it. Its logical origin is its device origin; its logical size, its device size divided
// by the ratio. Screens that scale apart thus keep their places, and a gap opens between them in logical
// pixels (or they overlap there) where one of them scales.
struct DeviceScreen {
    Pixels origin;
    Pixels size;
    double ratio = 1.0;

    bool holds(Pixels device) const
    {
        return device.x >= origin.x && device.x - origin.x < size.x && device.y >= origin.y &&
               device.y - origin.y < size.y;
    }
    // Whether the rectangle at `corner`, `extent` large, shares a pixel with the screen.
    bool overlaps(Pixels corner, Pixels extent) const
    {
        return corner.x < origin.x + size.x && origin.x < corner.x + extent.x && corner.y < origin.y + size.y &&
               origin.y < corner.y + extent.y;
    }
};

// A window's place that the window system gives in device pixels (its corner in root coordinates, `size` device
// pixels large), in logical pixels: origin + (corner - origin) / ratio of the screen the window is on, the offset
// rounded to the nearest pixel (halves away from the origin). The window is on the screen that holds its
// centre, else on the last one it overlaps, else on `windowScreen` (where the toolkit had it): the toolkit's own
// rule, which places a window by its screen's origin and ratio even where its corner lies on another screen.
// So a move asked for in logical pixels comes back as the same logical place at any ratio of at least 1, for a
// window on one screen or across two.
Pixels logicalPlace(Pixels corner, Pixels size, const std::vector<DeviceScreen> &screens,
                    const DeviceScreen &windowScreen);

// Whether a window's size the toolkit reports, `reported` logical pixels, is the size `asked` for as a window
// manager gives it at a `ratio` that is not whole: the toolkit asks for device sizes in steps of the ratio
// rounded (2 device pixels at 1.5), and a window manager that keeps to the steps gives a device pixel less or
// more (566 for 567 at 1.5: 377.33 logical pixels), which the toolkit reports as a logical pixel less or more.
// False for the size asked for itself, and wherever the steps are single device pixels.
bool withinDeviceStep(Pixels reported, Pixels asked, double ratio);

// A length in device pixels (the width of a window's frame) in logical pixels on a screen of `ratio`, rounded
// to the nearest (halves away from 0).
int logicalLength(int device, double ratio);

} // namespace rules
