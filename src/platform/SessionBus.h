// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop session's message bus, kept from holding up the windows where it does not answer.
#pragma once

#include <QByteArray>

#include <chrono>

namespace platform {

// Qt talks to the session bus synchronously on the user-interface thread: the accessibility bridge, started
// by the first window shown or the first accessible text set, asks it whether the accessibility bus runs; the
// notification icon asks it whether a StatusNotifier host is there. A bus that takes connections and never
// answers (its daemon stopped, hung or starved) would hold the first frame and then every window for good.
//
// Made before the application object: connects to the bus Qt would use (DBUS_SESSION_BUS_ADDRESS when it
// names a Unix socket first, else $XDG_RUNTIME_DIR/bus where that is a socket) and sends it the line every
// client opens its conversation with. A bus that answers at all answers that line at once, mostly within
// the time the toolkit takes to start; one that is only slow (a login starting many programs at once) is
// waited for up to kAnswerWithin, so that it is not taken for a silent one.
class SessionBusCheck final {
public:
    SessionBusCheck();
    ~SessionBusCheck();
    SessionBusCheck(const SessionBusCheck &) = delete;
    SessionBusCheck &operator=(const SessionBusCheck &) = delete;

    // Right before the first window, waiting for the answer only until kAnswerWithin after the line was sent:
    // where the bus has sent nothing back by then, sets DBUS_SESSION_BUS_ADDRESS to an address of no bus, so that Qt
    // finds none at once and the run goes on without it (no accessibility through it; the notification icon as XEmbed).
    // Returns whether it did. A bus that refused the connection or closed it needs nothing: Qt finds it gone at once as
    // well.
    bool keepOffUnlessAnswered();

    // The address the check sets: no bus has it, and libdbus refuses it without trying anything.
    static constexpr const char *kNoBus = "disabled:";
    // How long after its first line a bus may take to answer it: a silent one delays the first frame by
    // that much, once.
    static constexpr std::chrono::milliseconds kAnswerWithin{500};

    // The Unix socket of the first address of a D-Bus address list (`unix:path=...` or
    // `unix:abstract=...`, values %-escaped), with a leading NUL for an abstract one; empty where the
    // first address is of another kind or malformed.
    static QByteArray unixSocketOf(const QByteArray &addresses);

private:
    int m_socket = -1;
    std::chrono::steady_clock::time_point m_sent;
};

} // namespace platform
