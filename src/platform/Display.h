// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the windowing platform: which one, and one line and exit status 1 where no display can be opened.
#pragma once

namespace platform {

// Before the application object is built. Where nothing forces a windowing platform (QT_QPA_PLATFORM unset
// or empty, no "-platform NAME" or "--platform NAME" among the arguments, as Qt reads them) and DISPLAY names
// an X display, sets QT_QPA_PLATFORM=xcb in this process's environment, which the rulers it starts inherit
// along with DISPLAY. A Wayland session then runs the program through XWayland, where a window may place
// itself and stay on top; Qt alone would prefer Wayland wherever WAYLAND_DISPLAY is set. Returns whether it
// set the variable.
bool choosePlatform(int argc, const char *const *argv);

// Before the display is opened. The display's connection is a socket: a write to it after the server went
// away raises SIGPIPE, whose default action ends the process at once by that signal, with nothing printed,
// before Qt sees the broken connection and ends the program with its message and exit status 1. With the
// signal ignored, the write fails instead and Qt's way is the only one. Programs started from here get the
// signal's default action back (QProcess restores it in the child).
void ignoreBrokenPipes();

// Lives across the construction of the application object. Qt reports a windowing platform that cannot be
// opened (DISPLAY unset or served by nobody, an unknown QT_QPA_PLATFORM) with a fatal message, then aborts;
// while the guard lives, that message ends the process instead, with exit status 1 and on stderr a line
// naming the display followed by the fatal message's own text. Qt's other messages meanwhile are held back,
// so that these are all a failed start prints; the guard's end passes them on to the handler that was there
// before, in their order.
class DisplayGuard final {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

} // namespace platform
