// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The screens the ruler measures on: their places and sizes in twips, and the twips per pixel.
#pragma once

#include "state/Placement.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <vector>

namespace platform {

class Desktop;

// One screen as the platform reports it, before anything is measured in twips: its name, its place and size in
// logical pixels, its device pixel ratio and its logical dots per inch.
struct ScreenReport {
    QString name;
    QRect pixels;
    double ratio = 1;
    double dpiX = 96;
    double dpiY = 96;
};

struct ScreenMetrics {
    float widthTwips = 0.0f;
    float heightTwips = 0.0f;
    float twipsPerPixelX = 15.0f; // 1440 / logical DPI: 15 at 96 DPI
    float twipsPerPixelY = 15.0f;
};

// A rectangle on the desktop in twips, in the coordinates of the windows' positions.
using TwipRect = rules::TwipRect;

// The screens as the user has them (a rule of `state/Placement.h`).
using Screens = rules::Screens;

// The screens given in logical pixels, with the primary by its index, in twips by the factors of `metrics`.
// An empty list gives one screen of the metrics' size at 0,0; a primary out of range, the nearest index.
Screens screensOf(const QList<QRect> &pixelRects, qsizetype primary, const ScreenMetrics &metrics);
// A rectangle in logical pixels, in twips by the factors of `metrics`. Its size is counted without QRect's
// own, which overflows where the platform reports a screen spanning the whole range of int.
TwipRect twipsOf(const QRect &pixels, const ScreenMetrics &metrics);

// Why the platform's screens cannot be measured in twips, in one line for the user ("tesmar: ..."); empty where
// they can. They cannot where a screen fails rules::measurable (state/ScreenRules.h): a device pixel ratio or
// logical DPI that is not a finite number above 0, no pixel, a place or size in twips beyond the 2^24 twips
// that single precision holds exactly, `shortestTwips` (the ruler's minimum length) more device pixels than
// the desktop's largest window, or the windows' font under 6 device pixels to its em.
QString unmeasurableScreens(const Desktop &desktop, float shortestTwips);

} // namespace platform
