// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window system says a top-level window stands, each time it says so.
#pragma once

#include <QPoint>

#include <functional>

class QObject;
class QWidget;

namespace platform {

enum class PositionReport {
    // The window system's answer to a move or a resize, in the order the requests were made: the place
    // granted, or the one the window manager chose instead.
    Answer,
    // Where the window was found at some moment; it answers no request in particular.
    Sighting,
};

// Calls `report` with the window's position in pixels whenever the window system reports it, until
// `owner` is destroyed. On X11 these are the window's ConfigureNotify events, the window manager's own
// included: Qt passes on none that repeats the last position, and a move the window manager refuses is
// answered by just such a repeat. A framed window's own events give its place inside the frame: for those
// the place on the screen is reported as a sighting once the toolkit has taken it in. Elsewhere they are
// the toolkit's moves of the window.
void watchPosition(QObject *owner, QWidget *window, std::function<void(QPoint pixels, PositionReport kind)> report);

} // namespace platform
