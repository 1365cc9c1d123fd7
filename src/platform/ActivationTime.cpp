// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ActivationTime.h"

#include <limits>

namespace platform {

// Works out the time a focus request carries. launchTimeOf() reads the launch's time from the
// startup id, and activationTime() weighs it against the latest input by isLater(). An unknown
// time is nullopt throughout.
bool isLater(ServerTime a, ServerTime b)
{
    // The difference taken round the clock: ahead by less than half a round.
    const ServerTime ahead = a - b;
    // Unsigned subtraction wraps: 5 against 4294967291 is 10 ahead, so later. Exactly half a round
    // apart, neither is later.
    return ahead != 0 && ahead < (ServerTime(1) << 31);
}

std::optional<ServerTime> launchTimeOf(const QByteArray &startupId)
{
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0)
        return std::nullopt;
    const QByteArray digits = startupId.mid(at + 5);
    if (digits.isEmpty())
        return std::nullopt;
    // toULongLong() alone would also take a leading plus sign or blanks.
    for (const char ch : digits) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong time = digits.toULongLong(&ok);
    // Parsed in 64 bits, so 4294967296 is refused here rather than cut to 0.
    if (!ok || time == 0 || time > std::numeric_limits<ServerTime>::max())
        return std::nullopt;
    return static_cast<ServerTime>(time);
}

std::optional<ServerTime> activationTime(std::optional<ServerTime> launch, std::optional<ServerTime> latestInput)
{
    if (launch && *launch == 0)
        launch.reset();
    if (latestInput && *latestInput == 0)
        latestInput.reset();
    if (!launch)
        return latestInput;
    if (!latestInput)
        return launch;
    return isLater(*latestInput, *launch) ? latestInput : launch;
}

} // namespace platform
