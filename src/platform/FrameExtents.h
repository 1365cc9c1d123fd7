// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Being told when the window manager has framed a window: the outer size is known from then on.
#pragma once

#include <QMargins>

#include <functional>

class QWidget;

namespace platform {

// Runs changed with the frame's widths (left, top, right, bottom, in pixels) each time the window manager
// sets or changes the frame round window (on X11 its _NET_FRAME_EXTENTS). Some window managers frame a
// window without moving or resizing it, and Qt sends no event for that; nor does frameGeometry() always
// have the new widths by then. Runs as the window system's event comes in, before Qt handles it. For as
// long as window lives; a no-op off X11.
void onFrameChanged(QWidget *window, std::function<void(QMargins)> changed);

} // namespace platform
