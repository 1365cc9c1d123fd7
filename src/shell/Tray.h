// SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The notification icon's part of the program: adding it with the tooltip TrayTip, and removing it.
#pragma once

#include <functional>

struct Forms;

// Adds the icon with the tooltip TrayTip. Its mouse events reach `onMessage` as their codes, and a
// notification area that appears or goes away reaches `onAvailabilityChanged`.
void TrayAdd(Forms &forms, std::function<void(int code)> onMessage, std::function<void()> onAvailabilityChanged);
// Removes the icon.
void TrayDelete(Forms &forms);
// Whether a hidden ruler could be brought back: the icon stands in a notification area.
bool TrayCanHide(const Forms &forms);
