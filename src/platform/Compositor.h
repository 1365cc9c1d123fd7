// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a Wayland compositor keeps to itself (where windows stand, which stays on top), and the ways round it.
#pragma once

#include <Qt>

class QWidget;

namespace platform {

// Once the application object is built: on Wayland, says on stderr, in one line, what the session does not
// let the program do. Prints nothing on any other platform.
void reportSessionLimits();

// Where only the compositor may move and resize windows (Wayland), hands the left press under way to it: the
// compositor moves the window with the pointer until the button is released, and tells nobody where it put
// it. Returns false, having done nothing, where the program places its windows itself (X11, offscreen).
bool startSystemMove(QWidget *window);
// The same for stretching the window from the given edges; the new size comes back as an ordinary resize
// of the window.
bool startSystemResize(QWidget *window, Qt::Edges edges);

} // namespace platform
