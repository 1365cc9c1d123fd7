// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The screens the ruler measures on: their places and sizes in twips, and the twips per pixel.
#pragma once

#include "state/Placement.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstddef>
#include <vector>

class QWidget;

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

// A shown top-level window (a dialog, a box) with no part on any screen comes onto the nearest one of the
// desktop's, its outer frame placed as Screens::broughtOnto() places a rectangle; any other window stays where
// it is, and so does a window that bypasses the window manager (the notification icon's, embedded in its slot).
void bringOntoScreens(const Desktop &desktop, QWidget *window);
// Every shown top-level window and dialog but `except` comes onto the screens as bringOntoScreens() has it:
// after a change of the screens, so that their buttons can be reached.
void bringShownWindowsOntoScreens(const Desktop &desktop, const QWidget *except);

// The windows' font: the desktop's family at the 8.25 points the layout in twips was drawn for, so that
// captions fit their places whatever the desktop's own size.
QFont windowFont(QFont font);

} // namespace platform
