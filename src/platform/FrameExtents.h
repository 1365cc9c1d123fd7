// Being told when the window manager has framed a window: the outer size is known from then on.
#pragma once

#include <functional>

class QWidget;

namespace platform {

// Runs changed, once control is back in the event loop, each time the window manager sets or changes the
// size of window's frame (on X11 its _NET_FRAME_EXTENTS), so that frameGeometry() then gives the framed
// outer size. Some window managers frame a window without moving or resizing it, and Qt sends no event
// for that. For as long as window lives; a no-op off X11.
void onFrameChanged(QWidget *window, std::function<void()> changed);

} // namespace platform
