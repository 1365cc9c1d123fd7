// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The scale's one mapping from twips to device pixels.
#pragma once

#include <QtGlobal>

// Device pixels of positions along one axis, twips from the window's top-left: the nearest pixel, an exact half
// going up. Every tick end and text origin of the scale goes through this one mapping; a line from a to b covers
// the pixels from pixel(a) up to but not including pixel(b), one device pixel wide. Positions beyond any window
// (and NaN) come out far outside rather than overflowing.
struct ScaleAxis {
    ScaleAxis(float twipsPerPixel, qreal devicePixelRatio) : pixelsPerTwip(devicePixelRatio / double(twipsPerPixel)) {}

    int pixel(float twips) const
    {
        const double pixel = double(twips) * pixelsPerTwip + 0.5;
        double clamped = pixel > -far ? pixel : -far; // NaN too
        clamped = clamped < far ? clamped : far;
        const int truncated = int(clamped);
        return truncated - (double(truncated) > clamped ? 1 : 0);
    }

    static constexpr int far = 1 << 30; // device pixels, beyond any window

    double pixelsPerTwip; // device pixels
};
