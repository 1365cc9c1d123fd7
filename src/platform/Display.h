// Opening the windowing platform: one line and exit status 1 where no display can be opened.
#pragma once

namespace platform {

// Lives across the construction of the application object. Qt reports a windowing platform that cannot be
// opened (DISPLAY unset or served by nobody, an unknown QT_QPA_PLATFORM) with a fatal message, then aborts;
// while the guard lives, that message ends the process instead, with one line on stderr naming the display
// and exit status 1. Qt's other messages meanwhile are held back, so that this line is all a failed start
// prints; the guard's end passes them on to the handler that was there before, in their order.
class DisplayGuard final {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard &) = delete;
    DisplayGuard &operator=(const DisplayGuard &) = delete;
};

} // namespace platform
