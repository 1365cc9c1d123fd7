// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The time a request for the keyboard focus carries, by which a window manager that prevents focus stealing
// tells a request made on the user's behalf from one the user has gone on from.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace platform {

// The X server's clock: milliseconds in 32 bits, round again after about 49.7 days. 0 stands for "now"
// (CurrentTime) in requests, so it is never a time of anything here.
using ServerTime = std::uint32_t;

// Whether `a` is later than `b` on that clock, as window managers compare: of two times less than half a
// round apart (24.8 days), the one ahead, also across the clock's wraparound.
bool isLater(ServerTime a, ServerTime b);

// The launch time a startup-notification id carries: the decimal number after its last "_TIME", which ends
// the id. None where there is no such suffix, where it is not a plain number in 32 bits, or where it is 0.
std::optional<ServerTime> launchTimeOf(const QByteArray &startupId);

// The time to send with a request for the focus made on the user's behalf, from the time of the action that
// launched this process (none: unknown) and of the user's latest input to it (none: none yet): the later of
// the two, so that what the user did here last counts, and a launch is judged by its own time until then.
// Never later than both, and never "now": a request that a window manager cannot judge by the user's actions
// could take the focus from wherever the user has gone on to work. Neither known: none, and no request is
// to be made.
std::optional<ServerTime> activationTime(std::optional<ServerTime> launch, std::optional<ServerTime> latestInput);

} // namespace platform
